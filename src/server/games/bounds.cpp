#include "server/games/bounds.h"

#include <algorithm>
#include <cmath>

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/survivor_stages.h"
#include "game/data/tharns.h"
#include "server/games/game.h"
#include "server/games/report.h"
#include "server/storage/database.h"

namespace tharn::server {
namespace {

// The server's clock counts whole seconds, and a client may start its clock as it asks for the
// game rather than when the answer comes.
constexpr double kAllowance = 5;

// Five waves, each of which has to come out of its spirals, then the pause before the guardians,
// and theirs.
constexpr double kFastestStage = Cst::WAVES_PER_SURVIVOR_STAGE * Cst::DEMON_SPIRAL_TIME +
                                 Cst::BEFORE_SURVIVOR_GUARDIANS + Cst::GUARDIAN_SPIRAL_TIME;
// The next one is due once the last has fallen at the soonest, and still has to come out of its
// spiral.
constexpr double kFastestGuardian = Cst::BEFORE_NEXT_GUARDIAN + Cst::GUARDIAN_SPIRAL_TIME;

int Within(double seconds, double each) {
  return static_cast<int>(std::floor(std::max(seconds, 0.0) / each));
}

// The guardians that can fall in a game of that mode. Survival has the table of its own preset.
bool MayFall(const GameRow& game, std::string_view guardian) {
  if (game.mode == "tharn") {
    const Tharn* level = Tharns::BuiltIn().Level(game.tier);
    return level && std::ranges::any_of(level->guardians, [&](const GuardianGroup& group) {
             return group.Contains(std::string(guardian));
           });
  }
  if (game.mode == "survival") {
    return std::ranges::any_of(Tharns::BuiltIn().survival.guardians, [&](const GuardianGroup& g) {
      return g.Contains(std::string(guardian));
    });
  }
  if (game.mode == "survivor") {
    for (int stage = 1; stage <= Cst::LAST_STAGE_SURVIVOR; ++stage) {
      if (SurvivorStageNumber(stage).MayHave(guardian)) return true;
    }
    return false;
  }
  if (game.mode == "worldboss") return guardian == "Vulpyro";
  if (game.mode == "world") return Contains(Cst::ALL_GUARDIANS, guardian) && guardian != "Vulpyro";
  return Contains(Cst::ALL_GUARDIANS, guardian);
}

}  // namespace

double SecondsPlayed(Database& db, const GameRow& game, int accountId, Seconds now) {
  const auto next = db.One<Seconds>(
      "SELECT games.started_at FROM game_players JOIN games ON games.id = game_id "
      "WHERE account_id = ?3 AND game_id > ?2 AND started_at >= ?1 ORDER BY game_id LIMIT 1",
      game.started_at, game.id, accountId);
  const Seconds until = next ? std::min(now, *next) : now;
  return static_cast<double>(until - game.started_at) + kAllowance;
}

int MostStagesCleared(double seconds) {
  return std::min(Within(seconds, kFastestStage), Cst::LAST_STAGE_SURVIVOR);
}

int MostGuardiansMet(double seconds) {
  return Within(seconds - Cst::GUARDIAN_SPIRAL_TIME, kFastestGuardian) +
         (seconds >= Cst::GUARDIAN_SPIRAL_TIME);
}

int MostCheckpoints(const GameRow& game, double seconds) {
  const Tharn& preset = Tharns::BuiltIn().survival;
  return game.tier + Within(seconds, preset.guardian_spawn_timer * Count(preset.guardians));
}

void Bound(Report& report, Database& db, const GameRow& game, int callerId, Seconds now) {
  const double played = SecondsPlayed(db, game, callerId, now);
  report.seconds = std::min(report.seconds, RoundToInt(std::floor(played)));
  report.stagesCleared = std::min(report.stagesCleared, MostStagesCleared(played));
  // Nor are the stages cleared quicker than they can be, on the run's own clock.
  if (game.mode == "survivor")
    report.seconds = std::max(report.seconds, FloorToInt(report.stagesCleared * kFastestStage));
  report.guardianKills = std::min(report.guardianKills, MostGuardiansMet(played));
  report.survivalCheckpoint = std::min(report.survivalCheckpoint, MostCheckpoints(game, played));
  std::erase_if(report.guardiansKilled,
                [&](const std::string& guardian) { return !MayFall(game, guardian); });
}

}  // namespace tharn::server
