// Registers a game, and issues the loots that it may drop.
#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/game_records.h"
#include "game/data/survivor_stages.h"
#include "server/accounts/unlocks.h"
#include "server/api/call.h"
#include "server/drafts/draft.h"
#include "server/games/bounds.h"
#include "server/games/game.h"
#include "server/games/game_endpoints.h"
#include "server/rules/balance.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

constexpr Seconds kGamesKeptFor = 2 * kDay;
constexpr int kMostUnclaimedLoots = 1000;
constexpr const char* kLocked = "You cannot play this mode without unlocking it.";

struct Mode {
  std::string_view name;
  const char* unlock;  // its key in the unlock tables
  int goldHeaps;
};

// clang-format off
constexpr Mode kModes[] = {
    {"survivor",    nullptr,           balance::kGoldHeapsInARun},
    {"tharn",       nullptr,           balance::kGoldHeapsInAFight},
    {"normal",      nullptr,           balance::kGoldHeapsInAFight},
    {"test",        nullptr,           0},
    {"training",    "TrainingGrounds", 0},
    {"worldboss",   "Worldboss",       0},
    {"arena",       "Arena",           0},
    {"competitive", "Competitive",     balance::kGoldHeapsInAFight},
    {"survival",    "Survival",        balance::kGoldHeapsInARun},
    {"world",       "World",           balance::kGoldHeapsInARun},
    {"draft",       nullptr,           balance::kGoldHeapsInAFight},  // having a draft is enough
};
// clang-format on

// The client shows these sentences to the player.
void Demand(bool condition, const char* sentence) { Require(condition, Status::Ok, sentence); }

void CheckTharn(const CharacterRow& host, int tier) {
  Demand(host.is_old_system, "You cannot play this mode with a new character.");
  Demand(tier <= Cst::LAST_THARN, "You need to unlock this act first.");
  Demand(tier >= 1 && tier <= host.tharn + 1, kLocked);
}

GameRow DescribeGame(Call& call, const Mode& mode) {
  const CharacterRow& host = call.character;
  Demand(!host.IsDead(), "Can't create game with a dead or deleted character.");
  Demand(!mode.unlock || HasUnlocked(host, mode.unlock), kLocked);
  GameRow game{.host_id = call.account.id,
               .room = ParseInt(call.form.TextOrEmpty("room_number")).value_or(0),
               .mode = std::string(mode.name),
               .item_level = ItemLevelOf(host),
               .started_at = call.now};
  if (game.mode == "tharn") {
    game.tier = call.form.Int("tier");
    CheckTharn(host, game.tier);
    game.difficulty = host.difficulty;
    game.item_level = TharnItemLevel(game.tier, game.difficulty);
  } else if (game.mode == "survivor") {
    game.tier = call.form.IntOr("survivor_tier", 0, 0);
    Demand(!host.is_old_system, "You cannot play this new mode with an old character.");
    Demand(game.tier <= host.heat_completed, kLocked);
    game.item_level = SurvivorItemLevel(1, game.tier);
  } else if (game.mode == "survival") {
    game.tier = host.survival_tier;
  } else if (game.mode == "draft") {
    const auto draft = FindDraft(call.db, host.id);
    Demand(draft && draft->IsReadyToPlay(), kLocked);
    game.tier = draft->tier;
  }
  return game;
}

// The caller first, and the others only when the caller is the master of their room. Bots are not
// in any room, and get no seat.
std::vector<CharacterRow> PlayersOf(Call& call, const GameRow& game) {
  std::vector<CharacterRow> players{call.character};
  if (!SpeaksForRoom(call, game.room)) return players;
  for (const int id : call.form.Ints("players", kMostPlayers)) {
    const auto other = FindCharacter(call.db, id);
    if (other && !other->IsDead() && PlaysBesideCaller(call, *other, game.room) &&
        !std::ranges::count(players, other->main_id, &CharacterRow::main_id))
      players.push_back(*other);
  }
  return players;
}

// The attempt is spent when the game begins, or leaving would earn another. A friend who helps in
// survival keeps their own.
bool SpendDailyAttempt(Call& call, const GameRow& game, CharacterRow player) {
  const bool isHost = player.main_id == game.host_id;
  if (game.mode != "worldboss" && !(game.mode == "survival" && isHost)) return false;
  Seconds& last = game.mode == "survival" ? player.last_survival_at : player.last_worldboss_at;
  if (SameDay(last, call.now)) {
    Demand(!isHost, "You can only play this mode once per day.");
    return false;
  }
  last = call.now;
  call.db.Update("characters", player);
  return true;
}

void SeatPlayer(Call& call, const GameRow& game, const CharacterRow& player) {
  Seat seat;
  seat.game_id = game.id;
  seat.account_id = player.main_id;
  seat.character_id = player.id;
  seat.is_daily = SpendDailyAttempt(call, game, player);
  const auto draft = game.mode == "draft" ? FindDraft(call.db, player.id) : std::nullopt;
  if (draft && draft->IsReadyToPlay() && draft->tier == game.tier) seat.draft_id = draft->id;
  call.db.Insert("game_players", seat);
}

LootData Issue(Database& db, const GameRow& game, std::string_view type, int value, int stage = 0,
               const std::string& guardian = "") {
  LootData loot;
  loot.game_id = game.id;
  loot.type = type;
  loot.value = value;
  loot.stage = stage;
  loot.guardian = guardian;
  loot.id = db.Insert("loots", loot);
  return loot;
}

// Heaps drop in their order, so those of a run grow as its stages get harder.
Loots IssueGold(Call& call, const GameRow& game, int heaps) {
  Loots loots;
  for (int i = 0; i < heaps; ++i) {
    const float gold =
        balance::kHeapGold + balance::kHeapGoldPerItemLevel * (game.item_level + i / 5);
    loots.list.push_back(
        Issue(call.db, game, "gold", RoundToInt(gold * call.random.Float(0.6f, 1.4f))));
  }
  return loots;
}

// The guardians that have fallen in one stage of a game (0 for the world), and those of them of one
// name.
struct Falls {
  int falls = 0;
  int again = 0;

  THARN_RECORD(falls, again)
};

// Whether the guardian can fall now, not having fallen before: in a run, only those of a stage that
// the time allows to be reached, and only as many as that stage brings.
bool CanFall(Call& call, const GameRow& game, int stage, const std::string& guardian) {
  const double played = SecondsPlayed(call.db, game, call.account.id, call.now);
  const Falls fallen = *call.db.One<Falls>(
      "SELECT count(*) AS falls, coalesce(sum(guardian = ?), 0) AS again FROM loots "
      "WHERE game_id = ? AND stage = ? AND type IN ('treasure', ?)",
      guardian, game.id, stage, kNoTreasure);
  if (game.mode == "world") return guardian != "Vulpyro" && fallen.falls < MostGuardiansMet(played);
  if (stage > std::min(MostStagesCleared(played) + 1, Cst::LAST_STAGE_SURVIVOR)) return false;
  const SurvivorStage& plan = SurvivorStageNumber(stage);
  return plan.MayHave(guardian) && fallen.falls < plan.MostGuardians() && fallen.again == 0;
}

GameRow CallersRunningGame(Call& call) {
  const GameRow game = LoadGame(call.db, call.form.Int("game_id"));
  Require(CallersSeat(call, game).rewards.empty(), Status::Conflict, "That game is over.");
  Require(*call.db.One<int>("SELECT count(*) FROM loots WHERE game_id = ?", game.id) <
              kMostUnclaimedLoots,
          Status::Conflict, "That game has dropped all it can.");
  return game;
}

}  // namespace

std::string CreateGame(Call& call) {
  const std::string name = call.form.Text("mode");
  const Mode* mode = FindIf(kModes, [&](const Mode& m) { return m.name == name; });
  Require(mode, Status::BadRequest, "There is no such mode.");
  const bool closesQueue =
      !call.form.Has("stop_ladder_queue") || call.form.Flag("stop_ladder_queue");

  call.db.Run("DELETE FROM games WHERE started_at < ?", call.now - kGamesKeptFor);
  GameRow game = DescribeGame(call, *mode);
  game.id = call.db.Insert("games", game);
  const std::vector<CharacterRow> players = PlayersOf(call, game);
  for (const CharacterRow& player : players) SeatPlayer(call, game, player);
  Loots loots = IssueGold(call, game, mode->goldHeaps);
  if (game.mode == "competitive")
    loots.list.push_back(Issue(call.db, game, "treasure", game.item_level));

  for (const CharacterRow& player : players)
    call.services.presence.SetGame(player.main_id, game.id);
  if (closesQueue) call.services.matchmaking.Close(game.room, call.account.id);
  return std::to_string(game.id) + ToJson(loots, Defaults::Omit);
}

// Each fall is written down, with or without a treasure, so that asking again for the same
// guardian brings nothing.
std::string CreateGuardianLoots(Call& call) {
  const GameRow game = CallersRunningGame(call);
  const std::string guardian = call.form.Text("guardian");
  Require(
      Contains(Cst::ALL_GUARDIANS, guardian) && (game.mode == "survivor" || game.mode == "world"),
      Status::BadRequest, "That guardian leaves nothing.");
  const bool isRun = game.mode == "survivor";
  const int stage = isRun ? call.form.Int("survivor_stage", 1, Cst::LAST_STAGE_SURVIVOR + 1) : 0;
  const bool isBoss = Contains(Cst::BOSSES, guardian);
  const int tier = Clamp(call.form.IntOr("tier", 1), 1,
                         isBoss ? Cst::WORLD_BOSS_TIERS : Cst::WORLD_GUARDIAN_TIERS);
  const int itemLevel = isRun ? SurvivorItemLevel(stage, game.tier) : 8 * tier;
  // The master's client asks for the whole room, and drops what the guardian leaves for all to pick
  // up: one who walks into the host's room must not use up the game's falls before it.
  if (game.host_id != call.account.id && !SpeaksForRoom(call, game.room)) return ToJson(Loots{});
  if (!CanFall(call, game, stage, guardian)) return ToJson(Loots{});

  const bool isCertain = Contains(balance::kBossStages, stage) || isBoss ||
                         (stage == 1 && call.character.num_survivor_games == 0);
  Loots loots;
  if (isCertain || call.random.Chance(balance::kTreasureChance)) {
    loots.list.push_back(Issue(call.db, game, "treasure", itemLevel, stage, guardian));
  } else {
    Issue(call.db, game, kNoTreasure, 0, stage, guardian);
  }
  return ToJson(loots);
}

// Extra gold for a game: one fight's heaps beside those of its start, however often it is asked
// for.
std::string CreateDemonLoots(Call& call) {
  const GameRow game = CallersRunningGame(call);
  const int heaps = std::ranges::find(kModes, game.mode, &Mode::name)->goldHeaps;
  const int extra = std::min(heaps, balance::kGoldHeapsInAFight);
  const int issued =
      *call.db.One<int>("SELECT count(*) FROM loots WHERE game_id = ? AND type = 'gold'", game.id);
  return ToJson(IssueGold(call, game, Clamp(heaps + extra - issued, 0, extra)));
}

}  // namespace tharn::server
