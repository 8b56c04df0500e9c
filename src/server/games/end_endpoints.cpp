// Ends a game. Each seat is paid once; a report that comes again gets the same answer.
#include <algorithm>

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/games/bounds.h"
#include "server/games/game_endpoints.h"
#include "server/games/results.h"
#include "server/pets/kennel.h"

namespace tharn::server {
namespace {

// What a mode pays beyond its loots, found by the name that the game was registered with.
struct Settlement {
  std::string_view mode;
  void (*settle)(Payout&, const Outcome&);
  // Whether the pets earn XP for the time played.
  bool withPets;
};

// A mode that is not here is practice, and pays only what was picked up.
// clang-format off
constexpr Settlement kSettlements[] = {
    {"survivor",    SettleSurvivor,    true},
    {"tharn",       SettleTharn,       true},
    {"survival",    SettleSurvival,    true},
    {"worldboss",   SettleWorldBoss,   true},
    {"competitive", SettleCompetitive, true},
    {"arena",       SettleArena,       true},
    {"world",       SettleWorld,       true},
    {"draft",       SettleDraft,       false},
};
// clang-format on

// Of a reported loot only the id and the no-hit marks are believed. One statement claims all that
// the game still holds; they pay in the order reported, and a loot reported twice pays once.
void PayLoots(Payout& payout, const Outcome& outcome) {
  const std::vector<LootData>& reports = outcome.player.loots;
  if (reports.empty()) return;
  std::vector<int> ids;
  for (const LootData& reported : reports) ids.push_back(reported.id);
  // Deleting and reading in one statement leaves nothing for a second report to claim. The ids
  // travel as one JSON list, so the statement is the same for any number of them.
  std::vector<LootData> claimed = payout.call.db.All<LootData>(
      "DELETE FROM loots WHERE game_id = ? AND id IN (SELECT value FROM json_each(?)) RETURNING *",
      outcome.game.id, ToJson(ids));
  // RETURNING promises no order, and the binary search below needs the ids ascending.
  std::ranges::sort(claimed, {}, &LootData::id);
  std::vector<bool> paid(claimed.size());
  for (const LootData& reported : reports) {
    const auto loot = std::ranges::lower_bound(claimed, reported.id, {}, &LootData::id);
    const size_t at = loot - claimed.begin();
    // Skips an id that the game did not hold, and one already paid. Reported as 7, 9, 7, the loots
    // 7 and 9 pay once each and the last 7 is passed over.
    if (loot == claimed.end() || loot->id != reported.id || paid[at]) continue;
    paid[at] = true;
    if (loot->type == kNoTreasure) continue;
    if (loot->type == "gold") {
      payout.Give({0, loot->value, 0});
      continue;
    }
    // A brawl has one fixed bonus; elsewhere the reported no-hit marks add up. For a loot that is
    // not gold, the value is the item's level.
    const int bonus = outcome.game.mode == "competitive"
                          ? balance::kBrawlBetterLoots
                          : reported.noHitStageBonus * balance::kNoHitStageBetterLoots +
                                reported.noHitBonus * balance::kNoHitBetterLoots;
    payout.GiveItem(loot->value, bonus, loot->guardian);
  }
}

// Goes through the bosses and not through the report, so a boss named twice still gets one roll.
// Bound has already struck out the guardians that this game cannot have.
void RollBossEggs(Payout& payout, const Report& report) {
  for (const std::string_view boss : Cst::BOSSES) {
    if (Contains(report.guardiansKilled, boss) &&
        payout.call.random.Chance(balance::kBossEggChance))
      payout.GiveEgg(boss);
  }
}

UserRewards Pay(Call& call, const CharacterRow& character, const Outcome& outcome) {
  Payout payout(call, character);
  payout.rewards.mode = outcome.game.mode;
  payout.rewards.multiplayer = !outcome.IsAlone();
  // Comes before the search for a settlement, so that a practice game pays its loots too.
  PayLoots(payout, outcome);
  const Settlement* settlement =
      FindIf(kSettlements, [&](const Settlement& s) { return s.mode == outcome.game.mode; });
  if (!settlement) return payout.Finish();

  if (settlement->withPets) {
    // The seconds are those that Bound has cut down. However short the game, the pets get at least
    // 1 XP.
    const int xp = balance::kPetXpPerMinute * outcome.report.seconds / kMinute;
    payout.rewards.pets =
        RewardPets(call, character.main_id, Clamp(xp, 1, balance::kMaxPetXpPerGame));
  }
  settlement->settle(payout, outcome);
  RollBossEggs(payout, outcome.report);
  return payout.Finish();
}

// A reported player who exists, as they were before the game.
struct Fighter {
  CharacterRow character;
  // Points into the report's list of players, so the report must outlive the fighter and its list
  // must not change.
  const PlayerReport* report;

  // The fight's numbers come from the report, but name, looks and difficulty from the stored
  // character, whatever the client wrote there.
  PlayerStats PodiumLine() const {
    PlayerStats line = report->stats;
    line.username = character.username;
    line.skin = character.skin;
    line.aura = character.aura;
    line.hardcore = character.hardcore;
    line.difficulty = character.difficulty;
    return line;
  }
};

// The character must be among the fighters, since its own rating is taken off the sum. For 1000
// among 1000, 1200 and 1400 the mean is 2600 / 2 = 1300; one who is alone gets their own rating
// back.
int MeanRatingOfOthers(const std::vector<Fighter>& fighters, const CharacterRow& own) {
  if (fighters.size() < 2) return own.pvp_elo;
  double sum = -own.pvp_elo;
  for (const Fighter& fighter : fighters) sum += fighter.character.pvp_elo;
  return RoundToInt(sum / (fighters.size() - 1));
}

void LeaveGame(Call& call, int accountId, int gameId) {
  // A report may come after the player has begun another game, whose presence must then stay.
  const Presence::Whereabouts* where = call.services.presence.Find(accountId, call.now);
  if (where && where->gameId == gameId) call.services.presence.SetGame(accountId, 0);
}

}  // namespace

std::string EndGame(Call& call) {
  Database& db = call.db;
  const GameRow game = LoadGame(db, call.form.Int("gameid"));
  // Called for its refusal: a caller without a seat gets no further. One who joined late is given
  // a seat here.
  CallersSeat(call, game);
  Report report(call.form);
  Bound(report, db, game, call.account.id, call.now);
  // Everybody is loaded before anybody is paid, so the mean ratings are those from before the
  // game, in whatever order the seats are settled.
  std::vector<Fighter> fighters;
  for (const PlayerReport& player : report.players) {
    if (auto character = FindCharacter(db, player.stats.id))
      fighters.push_back({*std::move(character), &player});
  }

  ListUserRewards answer;
  std::vector<int> finished;
  for (const auto& [character, player] : fighters) {
    const auto seat = SeatOf(call, game, character);
    // A solo report pays its sender alone, even when it names others.
    if (!seat || (report.isSolo && character.id != call.character.id)) continue;
    finished.push_back(seat->account_id);
    // Stored rewards mark a seat as paid. As the seat is read anew for each fighter, this also
    // catches a character that the report lists twice.
    if (auto paid = FromJson<UserRewards>(seat->rewards)) {
      answer.rewards.push_back(*std::move(paid));
      continue;
    }
    const Outcome outcome{game, *seat, report, *player, MeanRatingOfOthers(fighters, character)};
    answer.rewards.push_back(Pay(call, character, outcome));
    db.Run("UPDATE game_players SET rewards = ? WHERE game_id = ? AND account_id = ?",
           ToJson(answer.rewards.back(), Defaults::Omit), game.id, seat->account_id);
  }
  Require(!answer.rewards.empty(), Status::BadRequest, "The report names no player of the game.");
  // Added after the rewards were stored, so the podium is not part of them and is built again for
  // a repeated report. It shows every fighter, also those who were not paid.
  for (const Fighter& fighter : fighters)
    answer.rewards.front().players.push_back(fighter.PodiumLine());

  for (const int accountId : finished) LeaveGame(call, accountId, game.id);
  return ToJson(answer, Defaults::Omit);
}

// The report may still follow, and is paid for.
std::string AbandonGame(Call& call) {
  const int gameId = call.form.Int("gameid");
  // No game has such an id, and LoadGame would refuse the request instead of answering it.
  if (gameId <= 0) return "The game had not begun.";
  const GameRow game = LoadGame(call.db, gameId);
  // Checked before anything is written: a game that has been paid can no longer cost a hardcore
  // life.
  if (!CallersSeat(call, game).rewards.empty()) return "The game is over.";
  call.db.Run("UPDATE game_players SET abandoned = 1 WHERE game_id = ? AND account_id = ?", game.id,
              call.account.id);
  if (IsFatal(game, call.character))
    call.db.Run("UPDATE characters SET hardcore_death = 1 WHERE id = ?", call.character.id);
  LeaveGame(call, call.account.id, game.id);
  return "Game abandoned.";
}

}  // namespace tharn::server
