/*
 * Keeps a skill's type tags free of duplicates when adding to them, and derives melee as an attack
 * with none of four excluding tags.
 */
#include "game/skills/rules/skill_definition.h"

#include "base/lists.h"

namespace tharn {

bool SkillDefinition::HasType(std::string_view type) const { return Contains(types, type); }

void SkillDefinition::AddType(std::string_view type) {
  if (!HasType(type)) types.emplace_back(type);
}

bool SkillDefinition::IsMelee() const {
  return HasType("attack") && !HasType("movement") && !HasType("projectile") && !HasType("drop") &&
         !HasType("trap");
}

}  // namespace tharn
