// The words on a skill's card: its special properties as rich-text lines, and what an upgrade or a
// mod would change.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {

struct TextKeys;

struct CardStyle {
  bool showsMod = false;       // The card offers a mod for the skill.
  bool isSkillChoice = false;  // The card offers the skill or compares it.
  bool completelyHideDetails = false;
  bool detailed = false;  // The player's "DetailedSkills" preference.
};

// The lines for a skill whose definition and final values are up to date.
std::vector<std::string> BuildDescription(const SkillRules& skill, const TextKeys& texts,
                                          const CardStyle& style = {});

struct ValueChange {
  std::string before, after;
};

namespace Tools {

// What the skill gained with its last mastery or, given `modData`, would gain with that mod. The
// keys are the names of the values that differ, and "description" with its number for a new line.
OrderedMap<std::string, ValueChange> BeforeAfterLevelup(const SkillRules& skill,
                                                        const UserData& user,
                                                        const ModData* modData,
                                                        const TextKeys& texts, bool detailed,
                                                        const SkillContext& context);

}  // namespace Tools
}  // namespace tharn
