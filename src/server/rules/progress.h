// What results are worth: levels, ratings and stars.
#pragma once

#include <optional>

#include "base/record.h"
#include "game/data/reward_records.h"
#include "server/rules/balance.h"

namespace tharn::server {

int LevelForXp(int xp);

balance::Purse SurvivorPurse(int stagesCleared, int heat);
int SurvivorItemLevel(int stage, int heat);
// The fraction by which a whole run of that length improves its loots.
float TimeBonus(float seconds);

enum class TharnPrize { Skill, Mastery, Health };
TharnPrize PrizeOfTharn(int tier);
int TharnItemLevel(int tier, int difficulty);
// How many defeats at a level earn the right to skip it.
std::optional<int> FailsToSkip(int tier);

struct Attempt {
  bool won = false;
  int seconds = 0;
  int healthPercent = 0;
  int earlierFails = 0;
};

// How everybody has done at one level so far. Times and health are those of the successes.
struct LevelHistory {
  int tries = 0, successes = 0;
  std::int64_t total_seconds = 0, total_health = 0;
  int best_seconds = 0;

  THARN_RECORD(tries, successes, total_seconds, total_health, best_seconds)

  void Add(const Attempt& attempt);
};

// Everything but the ranking. A win is rated 1 to 100, a defeat -1.
TharnDetails RateAttempt(const Attempt& attempt, const LevelHistory& history);

// Changes of rating, which never take one below 0.
int PveRatingChange(int rating, bool won, bool wonBrawl);
int PvpRatingChange(int rating, int opponentsRating, int fighters, bool won);
// The stars of all ranks up to a PvE rating.
int TotalStars(int pveRating);

int WorldBossBetterLoots(int rank, int players);

}  // namespace tharn::server
