// An owned pet, with the arithmetic of its growth and breeding that the client shows and the server
// rolls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/record.h"

namespace tharn {

struct PetData {
  int id = -1;  // -1: no pet.
  int user_id = 0;
  int tier = 0;
  int xp = 0;
  int gender = 0;
  int feed_left = 0;  // 0: hungry.
  int breeds_left = 0;
  int mastery_skill1 = 0, mastery_skill2 = 0, mastery_skill3 = 0, mastery_skill4 = 0;
  int parent1 = 0,
      parent2 = 0;  // The server sends -1 for a pet that was not bred.
  int subslot = 0;
  float color_r = 0, color_g = 0, color_b = 0;
  std::string type;
  std::string last_checked;
  std::string name;
  std::string skill1, skill2, skill3, skill4;
  std::string looted_when;
  bool deleted = false;
  bool equipped = false;
  int level = 0;  // The level it fights at; screens use GetLevel.
  int worth = 0;

  // What the last game brought it.
  int levelup = 0, xp_gained = 0, breed_gained = 0;
  std::string newSkill, upgradedSkill;
  int upgradedSkillMastery = 0;

  THARN_RECORD(id, user_id, tier, xp, gender, feed_left, breeds_left, mastery_skill1,
               mastery_skill2, mastery_skill3, mastery_skill4, parent1, parent2, subslot, color_r,
               color_g, color_b, type, last_checked, name, skill1, skill2, skill3, skill4,
               looted_when, deleted, equipped, level, worth, levelup, xp_gained, breed_gained,
               newSkill, upgradedSkill, upgradedSkillMastery)

  // The level that `xp` has earned; 0 is an egg.
  int GetLevel() const;
  // The total XP at which a level begins. Levels below 2 give the XP of hatching.
  static int GetXpForLevel(int level);
};

struct Pets {
  std::vector<PetData> list;

  THARN_RECORD(list)
};

// The chances, in percent, that an egg is 0, 1, 2 or 3 tiers above its lower parent.
std::array<float, 4> BreedingOdds(int levelPet1, int levelPet2, int tierPet1, int tierPet2);

// The chances, in percent, of what a pet learns at its next level.
struct LearningPercentages {
  float newSkill = 0;
  float parentSkill = 0;
};
LearningPercentages CalculateLearningPercentages(const PetData& pet);

}  // namespace tharn
