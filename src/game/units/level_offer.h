// What a level gained within a run costs, and what it offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/skill_records.h"

namespace tharn {

class Random;

// The XP that it takes to leave a level.
int XpForNextLevel(int level);

struct HeldSkill {
  std::string name;
  int mastery = 1;
  bool isComboBreaker = false;
};

// New skills at every third level, otherwise masteries. Choices for which there is no candidate
// stay empty.
NewSkillChoice MakeLevelOffer(int level, const std::vector<HeldSkill>& held, std::string_view skin,
                              int accountLevel, Random& random);

}  // namespace tharn
