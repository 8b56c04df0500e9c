// Owned skills, their mods and the offers of new ones, as the web API sends them.
#pragma once

#include <string>
#include <vector>

#include "base/record.h"

namespace tharn {

// One modifier of a skill, or a roll of three waiting for the player's choice.
struct ModData {
  bool fromItem = false;
  int id = 0;
  int mod_index = 0;
  int tier = 0;
  float amount = 0;
  std::string chosen;  // The value that the mod changes: "power", "cooldown", "aoe", ...
  int skill_id = 0;
  std::string choice1, choice2, choice3;
  float amount1 = 0, amount2 = 0, amount3 = 0;
  std::string skill_name;

  THARN_RECORD(fromItem, id, mod_index, tier, amount, chosen, skill_id, choice1, choice2, choice3,
               amount1, amount2, amount3, skill_name)
};

struct SkillData {
  int id = 0;
  int user_id = 0;
  int slotEquipped = 0;
  int mastery = 0;
  std::string skillName;
  bool autocast = false;
  bool is_starter = false;
  std::vector<ModData> mods;
  std::string mainType;

  THARN_RECORD(id, user_id, slotEquipped, mastery, skillName, autocast, is_starter, mods, mainType)
};

// A level-up offer of up to three new skills, or of three mastery upgrades.
struct NewSkillChoice {
  int id = 0;
  int user_id = 0;
  int level = 0;
  std::string chosen;
  std::string choice1, choice2, choice3;
  int mastery_skill_1 = 0, mastery_skill_2 = 0, mastery_skill_3 = 0;
  bool reshaped = false;
  bool is_mastery = false;

  THARN_RECORD(id, user_id, level, chosen, choice1, choice2, choice3, mastery_skill_1,
               mastery_skill_2, mastery_skill_3, reshaped, is_mastery)
};

}  // namespace tharn
