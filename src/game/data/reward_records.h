// The server's answer to a finished game: what each player has earned.
#pragma once

#include <string>
#include <vector>

#include "base/record.h"
#include "game/data/draft_records.h"
#include "game/data/game_records.h"
#include "game/data/item.h"
#include "game/data/pet_data.h"
#include "game/data/skill_records.h"

namespace tharn {

// How a finished Tharn level was rated, against everyone else's attempts at it.
struct TharnDetails {
  // The fields from here down stand again in the THARN_RECORD list, in the same order, so adding,
  // renaming or removing one means changing both places.
  int rating = 0;
  int game_length = 0;
  int num_fails = 0, total_tries = 0, total_successes = 0;
  int average_time = 0;
  int health_percent = 0, average_health_percent = 0;
  int multiplayer = 0;
  int rating_success = 0, rating_time = 0, rating_health = 0;
  int tharn_ranking = 0, tharn_ranking_total_players = 0;
  int pool_success = 0, pool_time = 0;
  std::string rating_reason;
  bool is_first = false;
  bool gotHit = false;

  THARN_RECORD(rating, game_length, num_fails, total_tries, total_successes, average_time,
               health_percent, average_health_percent, multiplayer, rating_success, rating_time,
               rating_health, tharn_ranking, tharn_ranking_total_players, pool_success, pool_time,
               rating_reason, is_first, gotHit)
};

// Holds one player's share, with the records of other headers nested in it by value. Numbers start
// at 0, flags at false and lists empty, so a record that nothing has filled reads as no gain at
// all.
struct UserRewards {
  int id = 0;
  int gold = 0;
  float pve_elo = 0, pvp_elo = 0;  // Changes, not totals.
  float mf = 0;
  float xp = 0;
  std::string mode;
  std::string reward;  // "skill", "mastery" or "slot".
  int survival_time = 0;
  int multiplayer = 0;
  int extra_rerolls = 0;
  int gainedStars = 0;
  int feedGain = 0;
  int survivalBest = 0;
  int levelup = 0;
  int maxHealthGain = 0;
  int mfGain = 0;
  float betterLootsTimeBonus = 0;
  float bestSurvivorTime = 0;
  int survivorRanking = 0;
  bool wasBestSurvivor = false;
  bool unlockedHeat = false;
  // One ModData despite the plural name: a single one can carry a whole roll of three, in choice1
  // to choice3 with amount1 to amount3.
  ModData newMods;
  std::vector<PetData> pets;
  std::vector<Item> loots;
  std::vector<PlayerStats> players;
  std::vector<PlayerQuest> quests;
  // A plain member and not a pointer, so there is no null to test for. When nothing fills it, its
  // numbers stay 0 and its reason empty.
  TharnDetails tharnDetails;
  DraftChoices draftChoices;

  THARN_RECORD(id, gold, pve_elo, pvp_elo, mf, xp, mode, reward, survival_time, multiplayer,
               extra_rerolls, gainedStars, feedGain, survivalBest, levelup, maxHealthGain, mfGain,
               betterLootsTimeBonus, bestSurvivorTime, survivorRanking, wasBestSurvivor,
               unlockedHeat, newMods, pets, loots, players, quests, tharnDetails, draftChoices)
};

// Wraps the list in a record of its own, with `rewards` as the one named field. The list may be
// empty.
struct ListUserRewards {
  std::vector<UserRewards> rewards;

  THARN_RECORD(rewards)
};

}  // namespace tharn
