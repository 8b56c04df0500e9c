// The modes that have no levels.
#include "base/lists.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/tharns.h"
#include "server/api/call.h"
#include "server/games/results.h"
#include "server/ranks/boards.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

balance::Purse Times(const balance::Purse& purse, float factor) {
  return {RoundToInt(purse.xp * factor), RoundToInt(purse.gold * factor),
          RoundToInt(purse.meals * factor)};
}

void RecordRun(Payout& payout, const Outcome& outcome) {
  Database& db = payout.call.db;
  const Report& report = outcome.report;
  const int id = payout.character.id;
  SurvivorRun run;
  run.user_id = id;
  run.game_id = outcome.game.id;
  run.heat = outcome.game.tier;
  run.stage = report.stagesCleared;
  // With isSolo set, one more player is counted than the report lists, because the game went on
  // after this one left. A report of one player is then stored as a run of two, in line with
  // IsAlone, which is false for it.
  run.num_players = Count(report.players) + report.isSolo;
  run.total_time = report.seconds;
  db.Insert("survivor_runs", run, {{"end_date", payout.call.now}});
  // Runs with others keep their row but never touch the board.
  if (!outcome.IsAlone()) return;

  const std::string board = SurvivorBoard(run.heat);
  const int score = SurvivorScore{report.stagesCleared, report.seconds}.Pack();
  // A character with no score yet stands at -1, so a first run that packs to 0 still counts as a
  // best.
  const int best = ScoreOf(db, board, id).value_or(-1);
  payout.rewards.wasBestSurvivor = score > best;
  // This has to come before RankOf, so that the rank takes the new score into account.
  if (score > best) SetScore(db, board, id, score);
  // The time shown belongs to the better of the two runs, which need not be the one just played.
  payout.rewards.bestSurvivorTime = SurvivorScore::Unpack(std::max(score, best)).seconds;
  payout.rewards.survivorRanking = RankOf(db, board, id);
}

}  // namespace

// Leaving a run also reports success, so only the stages count.
void SettleSurvivor(Payout& payout, const Outcome& outcome) {
  CharacterRow& character = payout.character;
  const int stages = outcome.report.stagesCleared;
  const int heat = outcome.game.tier;
  // The report holds stagesCleared between 0 and the last stage, so equality is enough to tell a
  // whole run.
  const bool isWhole = stages == Cst::LAST_STAGE_SURVIVOR;
  ++character.num_survivor_games;
  character.survivor_stage = std::max(character.survivor_stage, stages);
  payout.Give(SurvivorPurse(stages, heat));
  // So that even a run that ends in its first stage moves the bar.
  payout.Give({std::min(outcome.player.stats.demons, balance::kStageXp.base), 0, 0});
  // A run that cleared nothing still adds to num_survivor_games and pays its purses, but leaves no
  // row and no score.
  if (stages > 0) RecordRun(payout, outcome);

  if (isWhole) {
    payout.rewards.betterLootsTimeBonus = TimeBonus(outcome.report.seconds);
    // The bool adds 0 or 1. With heat_completed at 3, a whole run at heat 3 raises it to 4, while
    // one at heat 2 leaves it alone.
    payout.rewards.unlockedHeat = heat >= character.heat_completed;
    character.heat_completed += payout.rewards.unlockedHeat;
  }
  // Short of a whole run the comparison itself is the number: one item from kStagesForAnItem
  // stages on, otherwise none.
  const int items = isWhole ? balance::kItemsForAWholeRun : stages >= balance::kStagesForAnItem;
  for (int i = 0; i < items; ++i) {
    payout.GiveItem(SurvivorItemLevel(stages, heat),
                    RoundToInt(100 * payout.rewards.betterLootsTimeBonus));
  }
}

void SettleSurvival(Payout& payout, const Outcome& outcome) {
  CharacterRow& character = payout.character;
  UserRewards& rewards = payout.rewards;
  const GameRow& game = outcome.game;
  // The clock of a game that starts at a checkpoint starts where that checkpoint was reached.
  const Tharn& preset = Tharns::BuiltIn().survival;
  // With a timer of 60 seconds, 4 guardians and tier 2, the clock starts at 480, so a reported 100
  // seconds become 580.
  const int headStart =
      RoundToInt(preset.guardian_spawn_timer) * Count(preset.guardians) * game.tier;
  rewards.survival_time = headStart + outcome.report.seconds;
  // A seat that spent no daily attempt gets a flat purse and nothing else. The survival time is
  // set before this, so the rewards carry it for helpers too.
  if (!outcome.seat.is_daily) return payout.Give(balance::kHelperPurse);

  // Never below the checkpoint the game began at, even when the report leaves the field out.
  const int checkpoint = std::max(outcome.report.survivalCheckpoint, game.tier);
  // The head start is paid for as well, but time past surviveTime is not.
  const float minutes = std::min<float>(rewards.survival_time, preset.surviveTime) / kMinute;
  payout.Give(Times(balance::kSurvivalMinutePurse, minutes));
  // The bound is inclusive: checkpoint 0 gives one item, and 5 or more give six. Only the number
  // is capped, so checkpoint 7 gives six items with 175 extra better loots each.
  for (int i = 0; i <= std::min(checkpoint, 5); ++i)
    payout.GiveItem(game.item_level, 25 * checkpoint);
  if (!outcome.IsAlone()) return;

  // The next game starts one checkpoint below the one reached, and this may go down: a game begun
  // at 3 that gets no further stores 2.
  character.survival_tier = std::max(checkpoint - 1, 0);
  if (rewards.survival_time <= character.survival_best_time) return;
  rewards.survivalBest = 1;
  character.survival_best_time = rewards.survival_time;
  SetScore(payout.call.db, kSurvivalBoard, character.id, rewards.survival_time);
}

void SettleCompetitive(Payout& payout, const Outcome& outcome) {
  const bool won = outcome.Won();
  // Winning the brawl counts only as part of a won game.
  const bool wonBrawl = won && outcome.report.brawlWinner == payout.character.id;
  payout.Give(won ? balance::kHuntWonPurse : balance::kLostPurse);
  payout.ChangePveRating(PveRatingChange(payout.character.pve_elo, won, wonBrawl));
  const auto& killed = outcome.report.guardiansKilled;
  if (won) payout.GiveItem(outcome.game.item_level, 0, killed.empty() ? "" : killed.front());
}

// The report's success is that of the master alone.
void SettleArena(Payout& payout, const Outcome& outcome) {
  CharacterRow& character = payout.character;
  const auto& fighters = outcome.report.players;
  const auto standing = std::ranges::count_if(fighters, [](auto& f) { return !f.stats.isShade; });
  // The one fighter who is not a shade must be this player. If two are left standing, nobody wins.
  const bool won = standing == 1 && !outcome.player.stats.isShade && !outcome.seat.abandoned &&
                   !outcome.report.isSolo;
  // Worked out from the rating before the game. The rewards get the change, while the board gets
  // the new total.
  const int change =
      PvpRatingChange(character.pvp_elo, outcome.opponentsRating, Count(fighters), won);
  character.pvp_elo += change;
  payout.rewards.pvp_elo = change;
  SetScore(payout.call.db, kPvpBoard, character.id, character.pvp_elo);
  payout.Give(won ? balance::kArenaWonPurse : balance::kLostPurse);
  if (won) payout.GiveItem(outcome.game.item_level);
}

void SettleWorld(Payout& payout, const Outcome& outcome) {
  // Paid by the kill, whether or not the game was a success.
  payout.Give(Times(balance::kWorldGuardianPurse, outcome.report.guardianKills));
}

}  // namespace tharn::server
