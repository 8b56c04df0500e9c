/*
 * Turns results into numbers: levels from XP, purses and item levels from runs, ratings from
 * fights, and stars from ratings. The functions keep no state of their own; the only one that
 * changes anything is LevelHistory::Add, whose sums RateAttempt reads as averages. Much of the
 * arithmetic is on integers and rounds down.
 */
#include "server/rules/progress.h"

#include <algorithm>
#include <cmath>

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/user_data.h"

namespace tharn::server {

// Stops at the first level that still needs XP, or at kMaxLevel. The result is at least 1.
int LevelForXp(int xp) {
  int level = 1;
  while (level < balance::kMaxLevel && UserData::XPToReachLevel(level + 1, xp) == 0) ++level;
  return level;
}

balance::Purse SurvivorPurse(int stagesCleared, int heat) {
  int xp = 0, gold = 0;
  for (int stage = 1; stage <= stagesCleared; ++stage) {
    xp += balance::kStageXp.At(stage);
    gold += balance::kStageGold.At(stage);
  }
  // Heat scales the finished sums, so rounding happens once and not at each stage. The third
  // amount ignores heat: 7 stages give 3.
  const float factor = 1 + balance::kGainPerHeat * heat;
  return {RoundToInt(xp * factor), RoundToInt(gold * factor), stagesCleared / 2};
}

int SurvivorItemLevel(int stage, int heat) { return 2 * stage + 12 * heat; }

// Half the par time or less gives the full 0.5, three quarters of it gives 0.25, and par or slower
// gives 0.
float TimeBonus(float seconds) {
  return RoundTo(Clamp(1 - seconds / balance::kParRunSeconds, 0, 0.5f), 2);
}

// Skills come at 2, 7 and 12 and at the multiples of five up to 30. Level 17 or 35 gives a mastery
// instead.
TharnPrize PrizeOfTharn(int tier) {
  // In every five levels; skills come early, while there are slots to fill.
  switch (tier % 5) {
    case 0:
      return tier <= 30 ? TharnPrize::Skill : TharnPrize::Mastery;
    case 2:
      return tier <= 12 ? TharnPrize::Skill : TharnPrize::Mastery;
    case 3:
      return TharnPrize::Mastery;
    default:
      return TharnPrize::Health;
  }
}

int TharnItemLevel(int tier, int difficulty) { return tier + 25 * (difficulty - 1); }

// The first rule that reaches the tier wins, so the rules must stand in rising order of upToLevel.
// Beyond the last one there is no skipping.
std::optional<int> FailsToSkip(int tier) {
  const auto* rule = FindIf(balance::kSkipRules, [&](auto& r) { return tier <= r.upToLevel; });
  return rule ? std::optional(rule->fails) : std::nullopt;
}

void LevelHistory::Add(const Attempt& attempt) {
  ++tries;
  if (!attempt.won) return;
  // The first success has to replace the initial 0, which would otherwise remain the minimum for
  // good. That is why `successes` is raised only afterwards.
  best_seconds = successes == 0 ? attempt.seconds : std::min(best_seconds, attempt.seconds);
  ++successes;
  total_seconds += attempt.seconds;
  total_health += attempt.healthPercent;
}

// The history must not contain this attempt yet: a first win is recognised by there being no
// successes, and a record by beating the old best time.
TharnDetails RateAttempt(const Attempt& attempt, const LevelHistory& history) {
  TharnDetails details;
  details.game_length = attempt.seconds;
  details.health_percent = attempt.healthPercent;
  details.num_fails = attempt.earlierFails;
  details.total_tries = history.tries;
  details.total_successes = history.successes;
  const bool isUnbeaten = history.successes == 0;
  details.average_time = isUnbeaten ? attempt.seconds : history.total_seconds / history.successes;
  details.average_health_percent =
      isUnbeaten ? attempt.healthPercent : history.total_health / history.successes;

  // A hundred points, shared between attempts and time. The more players fail, the more it counts
  // to have won at all.
  const float failShare = history.tries ? 1 - 1.f * history.successes / history.tries : 0;
  // With 2 successes in 10 tries the share of failures is 0.8, which gives 82 points for winning
  // and 18 for time. Without any tries it is 50 and 50.
  details.pool_success = RoundToInt(50 + 40 * failShare);
  details.pool_time = 100 - details.pool_success;
  if (!attempt.won) {
    details.rating = -1;
    return details;
  }

  // Full points for time need three quarters of the average or less: against an average of 100
  // seconds, 75 earn them all and 150 earn half. The lower bound of 1 prevents a division by zero.
  const float pace = 0.75f * details.average_time / std::max(attempt.seconds, 1);
  details.rating_success = RoundToInt(details.pool_success * std::pow(0.75f, attempt.earlierFails));
  details.rating_time = RoundToInt(details.pool_time * (isUnbeaten ? 0.9f : Clamp01(pace)));
  details.rating_health = attempt.healthPercent - details.average_health_percent;
  details.rating =
      Clamp(details.rating_success + details.rating_time + details.rating_health / 5, 1, 100);
  details.is_first = isUnbeaten;
  if (isUnbeaten) details.rating_reason = "first";
  if (!isUnbeaten && attempt.seconds < history.best_seconds) details.rating_reason = "quickest";
  return details;
}

// At a rating of 1500 a defeat costs 20 and a win brings 20. The gain shrinks to 8 from 3300 on,
// and a loss is capped at the rating itself.
int PveRatingChange(int rating, bool won, bool wonBrawl) {
  if (!won) return -std::min(rating, 5 + rating / 100);
  return std::max(8, 30 - rating / 150) + (wonBrawl ? 10 : 0);
}

int PvpRatingChange(int rating, int opponentsRating, int fighters, bool won) {
  const float odds = std::pow(10.f, Clamp((opponentsRating - rating) / 400.f, -10, 10));
  // Equal ratings give an expected score of one in the number of fighters: 0.5 for two, 0.25 for
  // four. The clamp above keeps the power finite.
  const float expected = 1 / (1 + std::max(fighters - 1, 1) * odds);
  const int change = RoundToInt(balance::kArenaRatingSwing * (won - expected));
  return won ? std::max(change, 1) : std::max(change, -rating);
}

int TotalStars(int pveRating) {
  constexpr int kRanks[] = {0, 100, 300, 600, 1000, 2000, 3500};
  constexpr int kStarsPerRank = 6, kTopRankStep = 400;
  int rank = 0;
  for (; rank + 1 < Count(kRanks); ++rank) {
    if (pveRating >= kRanks[rank + 1]) continue;
    // The step is rounded down, so the last points of a rank can already show its sixth star.
    // Ratings 96 to 99 give 6 stars, as does 100, and the count never drops at a new rank.
    const int step = (kRanks[rank + 1] - kRanks[rank]) / kStarsPerRank;
    return rank * kStarsPerRank + (pveRating - kRanks[rank]) / step;
  }
  return rank * kStarsPerRank + (pveRating - kRanks[rank]) / kTopRankStep;
}

int WorldBossBetterLoots(int rank, int players) {
  // The first player gets the full bonus and the last a quarter of it. A lone player counts as
  // first, which also avoids dividing by zero.
  const float behind = players > 1 ? (rank - 1.f) / (players - 1) : 0;
  return RoundToInt(balance::kWorldBossBetterLoots * (1 - 0.75f * behind));
}

}  // namespace tharn::server
