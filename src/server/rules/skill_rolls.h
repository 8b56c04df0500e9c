// Rolls the skills and the mods that a player is offered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/skill_records.h"

namespace tharn {
class Random;
}

namespace tharn::server {

struct SkillCard {
  std::string name;
  int mastery = 1;
};

// Up to three cards each, and none when nothing is left to learn or to upgrade. Skills of the
// affinity of `skin` come up more often.
std::vector<SkillCard> RollNewSkills(Random& random, const std::vector<SkillData>& owned,
                                     std::string_view skin, int mastery);
std::vector<SkillCard> RollUpgrades(Random& random, const std::vector<SkillData>& owned,
                                    std::string_view skin);

// Three different mods of one tier to choose from, all of which do something for the skill.
ModData RollModChoices(Random& random, std::string_view skill);
// One mod of that tier (1 to 3), already chosen.
ModData RollMod(Random& random, std::string_view skill, int tier);

}  // namespace tharn::server
