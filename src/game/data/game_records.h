// What a game can drop, what the clients report about it when it ends, and what the server
// remembers of it.
#pragma once

#include <string>
#include <vector>

#include "base/record.h"

namespace tharn {

// One pick-up that the server allows a game to drop.
struct LootData {
  int id = -1;
  int master_id = 0;
  int game_id = 0;
  int value = 0;
  int looted_by = 0;
  int dropped_when = -1;  // Seconds into the stage; -1 until it drops.
  int index_per_game = 0;
  int stage = 0;
  std::string type;
  std::string hash;
  std::string guardian;
  bool noHitBonus = false;
  bool noHitStageBonus = false;

  THARN_RECORD(id, master_id, game_id, value, looted_by, dropped_when, index_per_game, stage, type,
               hash, guardian, noHitBonus, noHitStageBonus)
};

struct Loots {
  std::vector<LootData> list;

  THARN_RECORD(list)
};

// An achievement reached in battle.
struct PlayerQuest {
  std::string title;
  std::string description;
  int num_quests = 0;
  float accomplished_time = 0;

  THARN_RECORD(title, description, num_quests, accomplished_time)
};

// One player's line on the podiums.
struct PlayerStats {
  int id = 0;
  int damage = 0, heal = 0, demons = 0;
  int difficulty = 0;
  std::string username, skin, aura;
  bool isShade = false, gotHit = false, hardcore = false;

  THARN_RECORD(id, damage, heal, demons, difficulty, username, skin, aura, isShade, gotHit,
               hardcore)
};

struct PlayerDamage {
  int id = 0;
  int damage = 0;

  THARN_RECORD(id, damage)
};

struct PlayerDamageList {
  std::vector<PlayerDamage> list;

  THARN_RECORD(list)
};

// What one skill achieved in a game.
struct SkillResults {
  std::string name;
  int damage = 0, healing = 0;
  int mastery = 0;
  int num_uses = 0;
  int level = 0;
  int plusPower = 0, plusInstances = 0, totalMods = 0;
  std::string slot;

  THARN_RECORD(name, damage, healing, mastery, num_uses, level, plusPower, plusInstances, totalMods,
               slot)
};

struct SkillResultsList {
  std::vector<SkillResults> skillResults;

  THARN_RECORD(skillResults)
};

// One finished stage of a survivor run; times are seconds.
struct StageResultData {
  int stage = 0;
  float totalTime = 0;
  float thisTime = 0;
  bool gotHit = false;

  THARN_RECORD(stage, totalTime, thisTime, gotHit)
};

struct SurvivorRun {
  int id = 0;
  int user_id = 0;
  int game_id = 0;
  int heat = 0;
  int stage = 0;
  int num_players = 0;
  int end_date = 0;
  float total_time = 0;
  std::string json;

  THARN_RECORD(id, user_id, game_id, heat, stage, num_players, end_date, total_time, json)
};

struct SurvivorRuns {
  std::vector<SurvivorRun> list;

  THARN_RECORD(list)
};

// One attempt at a Tharn level.
struct TharnResult {
  int id = 0;
  int user_id = 0;
  int tier = 0;
  int result = 0;
  int rating = 0;
  int user_level = 0;
  std::string all_user_ids;
  std::string start, end;  // "yyyy-MM-dd HH:mm:ss"
  bool skipped = false;
  bool retry = false;

  THARN_RECORD(id, user_id, tier, result, rating, user_level, all_user_ids, start, end, skipped,
               retry)
};

struct TharnResults {
  std::vector<TharnResult> list;

  THARN_RECORD(list)
};

}  // namespace tharn
