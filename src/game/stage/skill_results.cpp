/*
 * Turns a unit's damage and healing tallies into a flat list of rows. FormatSkillResults takes the
 * damage entries first and pairs each with its healing, then goes through the healing for names
 * that have no damage. AddRows looks up the skill or the pets behind a name. Without a user or one
 * of the tallies, the list stays empty.
 */
#include "game/stage/skill_results.h"

#include "base/lists.h"
#include "base/strings.h"
#include "game/data/user_data.h"
#include "game/skills/skill.h"
#include "game/units/character.h"

namespace tharn {
namespace {

bool IsPetKey(std::string_view key) { return HasText(key, "pet"); }

float SumOfMods(const Skill& skill, std::string_view kind) {
  float sum = 0;
  for (const ModData& mod : skill.mods) sum += mod.chosen == kind ? mod.amount : 0;
  return sum;
}

// Adds a row for each pet, or one for the skill. False when the unit has no skill of that name.
bool AddRows(const Character& unit, SkillResults row, std::vector<SkillResults>& rows) {
  if (IsPetKey(row.name)) {
    // Each pet's row repeats the same totals: 300 damage with two pets equipped gives two rows of
    // 300. With no pets there is no row, yet the result is true.
    for (const PetData& pet : unit.user->equippedPets) {
      row.mastery = pet.tier;
      row.num_uses = pet.id;
      row.level = pet.GetLevel();
      row.slot = pet.type;
      rows.push_back(row);
    }
    return true;
  }
  const Ref<Skill>* found = FindIf(
      unit.skillList, [&](const Ref<Skill>& skill) { return skill && skill->skillName == row.name; });
  if (!found) return false;
  const Skill& skill = **found;
  row.mastery = skill.mastery;
  row.num_uses = skill.numberOfUses;
  row.level = skill.level;
  // The sum is a fraction, reported in percent: chosen "power" mods of 0.1 and 0.15 give 25.
  row.plusPower = RoundToInt(100 * SumOfMods(skill, "power"));
  row.plusInstances = RoundToInt(SumOfMods(skill, "instances"));
  row.totalMods = Count(skill.mods);
  row.slot = skill.SlotToString();
  rows.push_back(std::move(row));
  return true;
}

}  // namespace

std::vector<SkillResults> FormatSkillResults(const Character& unit) {
  std::vector<SkillResults> rows;
  if (!unit.user || !unit.skillResults || !unit.skillResultsHealing) return rows;

  for (const auto& [key, damage] : *unit.skillResults) {
    AddRows(unit, {.name = key, .damage = damage, .healing = unit.skillResultsHealing->Get(key)}, rows);
  }
  for (const auto& [key, healing] : *unit.skillResultsHealing) {
    // A pet that healed is listed a second time.
    if (unit.skillResults->Contains(key) && !(IsPetKey(key) && healing != 0)) continue;
    if (AddRows(unit, {.name = key, .healing = healing}, rows)) continue;
    // Healing under a name that is not among the unit's skills still gets a row.
    rows.push_back({.name = key, .healing = healing, .mastery = 1, .num_uses = -1, .level = -1,
                    .slot = "other player"});
  }
  return rows;
}

}  // namespace tharn
