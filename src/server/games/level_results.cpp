// The modes whose levels are rated against everybody's attempts: the Tharns and drafts.
#include "base/date.h"
#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/tharns.h"
#include "server/api/call.h"
#include "server/drafts/draft.h"
#include "server/games/game_endpoints.h"
#include "server/games/results.h"
#include "server/ranks/boards.h"
#include "server/rules/progress.h"
#include "server/storage/schema.h"

namespace tharn::server {
namespace {

// Rates the attempt, and then adds it to the level's history.
TharnDetails Rate(Database& db, const Outcome& outcome, int earlierFails) {
  const GameRow& game = outcome.game;
  // The history is read before this attempt joins it, so an attempt is measured against earlier
  // ones only.
  const Attempt attempt{outcome.Won(), outcome.report.seconds, outcome.player.healthPercent,
                        earlierFails};
  LevelHistory history;
  db.ReadInto(history, "SELECT * FROM level_history WHERE mode = ? AND tier = ? AND difficulty = ?",
              game.mode, game.tier, game.difficulty);
  TharnDetails details = RateAttempt(attempt, history);
  details.gotHit = outcome.player.stats.gotHit;
  details.multiplayer = !outcome.IsAlone();

  history.Add(attempt);
  // The values go in by position, so they must keep the order of the table's columns.
  db.Run("INSERT OR REPLACE INTO level_history VALUES (?, ?, ?, ?, ?, ?, ?, ?)", game.mode,
         game.tier, game.difficulty, history.tries, history.successes, history.total_seconds,
         history.total_health, history.best_seconds);
  return details;
}

int FailsAtNextLevel(Database& db, const CharacterRow& character) {
  // Failures are partly rows and partly a folded count: 3 rows and 5 folded make 8. Without a
  // folded row the inner SELECT is null, which would turn the whole sum null but for ifnull.
  return *db.One<int>(
      "SELECT (SELECT count(*) FROM tharn_results WHERE user_id = ?1 AND tier = ?2 AND NOT result) "
      "+ ifnull((SELECT failures FROM tharn_folded_failures WHERE user_id = ?1 AND tier = ?2), 0)",
      character.id, character.tharn + 1);
}

// Every login sends a character's results, and a character can fail a level as often as it likes.
// The client shows only wins, and the rules read no more of failures than how many there were at a
// level.
void FoldOldFailures(Database& db, int characterId) {
  // LIMIT -1 means no limit, so this takes everything after the newest kTharnFailuresKept
  // failures, of all levels together. It returns one tier for each row deleted.
  for (const int tier : db.All<int>("DELETE FROM tharn_results WHERE id IN (SELECT id FROM "
                                    "tharn_results WHERE user_id = ? AND NOT result ORDER BY id "
                                    "DESC LIMIT -1 OFFSET ?) RETURNING tier",
                                    characterId, kTharnFailuresKept)) {
    // Adds one for each deleted row, so the sum in FailsAtNextLevel is the same before and after
    // folding.
    db.Run(
        "INSERT INTO tharn_folded_failures VALUES (?, ?, 1) "
        "ON CONFLICT DO UPDATE SET failures = failures + 1",
        characterId, tier);
  }
}

// An attempt at the character's next level.
TharnResult NewResult(const Payout& payout, Seconds start) {
  // Reads the level from the character, so it has to run before ClearNextLevel raises it.
  TharnResult result;
  result.user_id = payout.character.id;
  result.tier = payout.character.tharn + 1;
  result.user_level = payout.character.level;
  result.start = DateToText(start);
  result.end = DateToText(payout.call.now);
  return result;
}

void GivePrize(Payout& payout, int tier) {
  const TharnPrize prize = PrizeOfTharn(tier);
  if (prize == TharnPrize::Health) return payout.GiveHealth();
  payout.rewards.reward = prize == TharnPrize::Skill ? "skill" : "mastery";
  payout.GiveOffer(prize == TharnPrize::Skill ? OfferKind::NewSkill : OfferKind::Upgrade);
}

// The act's mean rating becomes the character's first rank.
void FinishAct(Payout& payout) {
  Database& db = payout.call.db;
  CharacterRow& character = payout.character;
  // max keeps a higher difficulty that the account has already opened with another character.
  db.Run(
      "UPDATE accounts SET has_finished_act1 = 1, "
      "available_difficulty = max(available_difficulty, ?) WHERE id = ?",
      character.difficulty + 1, character.main_id);
  // A skipped level added nothing to the total but still counts in the divisor, so skipping lowers
  // the rank.
  const int earned =
      balance::kPveRatingPerActPercent * character.total_tharn_rating / Cst::LAST_THARN;
  character.pve_elo = std::max(character.pve_elo, earned);
  character.max_stars_reached =
      std::max(character.max_stars_reached, TotalStars(character.pve_elo));
  SetScore(db, kPveBoard, character.id, character.pve_elo);
  SetScore(db, kActBoard, character.id, character.total_tharn_rating);
}

// Shared by a win and a skip, which comes with a rating of 0. It expects a character who has not
// yet been moved up.
void ClearNextLevel(Payout& payout, int rating) {
  Database& db = payout.call.db;
  CharacterRow& character = payout.character;
  // From here on the character stands at the level just cleared: one at 4 becomes 5, and the
  // boards, gold and prizes below are those of 5.
  const int tier = ++character.tharn;
  character.total_tharn_rating += rating;
  SetScore(db, TharnBoard(character.difficulty, character.hardcore), character.id,
           TharnScore(character));

  const std::string board = TharnLevelBoard(tier, character.difficulty);
  // The score is set before the rank is read, so the rank and the number of players include this
  // result.
  SetScore(db, board, character.id, rating);
  payout.rewards.tharnDetails.tharn_ranking = RankOf(db, board, character.id);
  payout.rewards.tharnDetails.tharn_ranking_total_players = PlayersOn(db, board);

  payout.Give({0, balance::kTharnGold.At(tier) * character.difficulty, 1});
  payout.GiveBetterLoots(balance::kBetterLootsPerTharn);
  GivePrize(payout, tier);
  const auto& guardians = Tharns::BuiltIn().Level(tier)->guardians;
  // A level ends its lair when the next one starts another: were 6 in startTharns, level 5 would
  // give the better loot.
  const bool endsLair = Contains(Cst::startTharns, tier + 1);
  payout.GiveItem(TharnItemLevel(tier, character.difficulty),
                  endsLair ? balance::kLairBossBetterLoots : 0,
                  guardians.empty() ? "" : guardians.front().begin()->first);
  if (Contains(balance::kTharnsWithToken, tier)) AddSkinTokens(db, character.main_id, 1);
  if (tier == balance::kTharnWithPotion) payout.GiveConsumable("Skill Reset Potion");
  // Comes after the rating was added above, since the act's mean needs the last level too.
  if (tier == Cst::LAST_THARN) FinishAct(payout);
}

bool CanSkip(const CharacterRow& character) {
  return character.is_old_system && character.difficulty == 1 && !character.hardcore;
}

// Leaves level_history alone, so a skip does not shift the ratings of those who fight the level.
UserRewards Skip(Call& call, const CharacterRow& character) {
  Payout payout(call, character);
  payout.rewards.mode = "tharn";
  TharnResult result = NewResult(payout, call.now);
  result.result = 1;
  result.skipped = true;
  call.db.Insert("tharn_results", result);
  ClearNextLevel(payout, 0);
  return payout.Finish();
}

// Raises the level first, so the healing and the new cards go by the level to come.
void AdvanceDraft(Payout& payout, const Outcome& outcome, DraftRow& draft) {
  ++draft.tier;
  draft.picks_left = balance::kDraftPicksPerLevel;
  const int full = FullHealth(DraftRecord(payout.call, draft));
  // One who fell while the partner won goes on, barely.
  const int left = outcome.player.stats.isShade ? full / 10 : outcome.player.health;
  // Reported health is held between 1 and full, so a winner never starts the next level dead or
  // above their maximum. A fallen one with 300 at full starts with 30.
  draft.health = draft.tier == balance::kDraftHealLevel ? full : Clamp(left, 1, full);
  // A level without a hit earns one reroll; the bool counts as 1 or 0.
  payout.rewards.extra_rerolls = !outcome.player.stats.gotHit;
  draft.rerolls += payout.rewards.extra_rerolls;
  DealCards(payout.call, draft);
  payout.rewards.draftChoices = CardsOnOffer(payout.call.db, draft);
}

void CloseDraft(Payout& payout, const Outcome& outcome, DraftRow& draft) {
  CharacterRow& character = payout.character;
  draft.is_over = true;
  payout.call.db.Update("drafts", draft);
  payout.rewards.mf = draft.score;
  // Levels count from 0: a loss at tier 3 has cleared three levels, a win there four.
  const int cleared = draft.tier + outcome.Won();
  // Gives an item for each group of levels begun. Were a group 2 levels, three cleared would give
  // two items, and none cleared gives none.
  for (int level = 0; level < cleared; level += balance::kDraftLevelsPerItem)
    payout.GiveItem(outcome.game.item_level, draft.score);
  // A won draft is closed only after its last level, so this prize is for finishing the whole
  // draft.
  if (outcome.Won()) {
    payout.rewards.reward = "mastery";
    payout.GiveOffer(OfferKind::Upgrade);
  }
  if (draft.score <= character.highest_draft_score) return;
  character.highest_draft_score = draft.score;
  SetScore(payout.call.db, kDraftBoard, character.id, draft.score);
}

}  // namespace

void SettleTharn(Payout& payout, const Outcome& outcome) {
  Database& db = payout.call.db;
  CharacterRow& character = payout.character;
  const GameRow& game = outcome.game;
  // Stands before the test for the own level, because a hardcore character who falls while helping
  // at another level dies as well.
  if (!outcome.Won() && IsFatal(game, character)) character.hardcore_death = true;

  const bool isOwnLevel = character.is_old_system && character.tharn + 1 == game.tier &&
                          character.difficulty == game.difficulty;
  if (!isOwnLevel) {
    // A helper gets a fixed purse for a win; the attempt is neither rated nor added to the level's
    // history.
    if (outcome.Won()) payout.Give(balance::kHelperPurse);
    return;
  }
  // The failures are counted before this attempt is inserted, so a first loss does not count
  // itself as an earlier one.
  const TharnDetails details = Rate(db, outcome, FailsAtNextLevel(db, character));
  payout.rewards.tharnDetails = details;

  TharnResult result = NewResult(payout, game.started_at);
  result.result = outcome.Won();
  result.rating = details.rating;
  result.retry = details.num_fails > 0;
  std::vector<std::string> ids;
  for (const PlayerReport& player : outcome.report.players) ids.push_back(ToText(player.stats.id));
  result.all_user_ids = Join(ids, ",");
  db.Insert("tharn_results", result);
  if (outcome.Won()) return ClearNextLevel(payout, details.rating);
  // Only a loss adds a failure, so a win has nothing to fold.
  FoldOldFailures(db, character.id);
}

// No XP: after a won level the client does not refresh the account that its XP bar is drawn from.
void SettleDraft(Payout& payout, const Outcome& outcome) {
  auto draft = FindDraft(payout.call.db, payout.character.id);
  // The report must fit the draft as it stands now. One for an earlier draft or for a level
  // already settled changes nothing here.
  if (!draft || draft->id != outcome.seat.draft_id || draft->tier != outcome.game.tier ||
      !draft->IsReadyToPlay())
    return;
  payout.rewards.tharnDetails = Rate(payout.call.db, outcome, 0);
  if (outcome.Won()) {
    payout.Give({0, balance::kDraftGold.At(draft->tier), 1});
    const int rating = payout.rewards.tharnDetails.rating;
    // The rating is a percentage of the level's bonus, rounded up: a bonus of 10 at a rating of 75
    // adds 8.
    draft->score += CeilToInt(balance::kDraftBetterLoots.At(draft->tier) * rating / 100.f);
  }
  const bool goesOn = outcome.Won() && draft->tier + 1 < balance::kDraftLevels;
  (goesOn ? AdvanceDraft : CloseDraft)(payout, outcome, *draft);
}

std::string SkipTharn(Call& call) {
  const CharacterRow& own = call.character;
  const auto needed = FailsToSkip(own.tharn + 1);
  // A level for which FailsToSkip gives no number cannot be skipped, however often it was failed.
  Require(CanSkip(own) && needed && FailsAtNextLevel(call.db, own) >= *needed, Status::Forbidden,
          "This Tharn cannot be skipped.");
  // The client shows the skip to a partner who is stuck at the same level.
  const int room = call.services.presence.RoomOf(call.account.id, call.now);
  for (const int accountId : call.services.presence.Lobby(call.account.id, call.now)) {
    if (accountId == call.account.id) continue;
    const CharacterRow partner =
        LoadCharacter(call.db, LoadAccount(call.db, accountId).selected_chara_id);
    // One failure is enough for the partner, while the caller needs the full number. The partner
    // must be at the same level and seated in the caller's room with that character.
    if (CanSkip(partner) && partner.tharn == own.tharn && FailsAtNextLevel(call.db, partner) > 0 &&
        PlaysBesideCaller(call, partner, room))
      Skip(call, partner);
  }
  // The answer holds the caller's rewards only; those of a partner are granted above but not sent
  // here.
  return ToJson(Skip(call, own));
}

}  // namespace tharn::server
