/*
 * Derives display values from an item's stored fields and changes none of them. The frame colour
 * comes from a step on the mastery colour ladder, chosen by the kind of item first and by the
 * rarity of its gear_power last. The numbered mastery and mod fields are gathered into arrays by
 * position, unused ones included.
 */
#include "game/data/item.h"

#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst_looks.h"

namespace tharn {
namespace {

// Steps of the mastery colours.
constexpr int kUncommonStep = 2;
constexpr int kEpicStep = 4;
constexpr int kLegendaryStep = 5;
constexpr int kUniqueStep = 7;

// The order of the tests matters: artifacts have names too, so they must be caught before the test
// that makes any named item unique. A special item of another slot falls through to the tests for
// equipment.
int ColorStep(const Item& item) {
  if (item.special) {
    if (item.slot == "Mastery Reset Scroll" || item.slot == "Skill Reset Potion")
      return kLegendaryStep;
    if (item.slot == "Skill Reward") return kEpicStep;
    if (item.slot == "Feed") return kUncommonStep;
  }
  if (!item.name.empty() && item.IsArtifact()) return item.level > 4 ? kUniqueStep : kEpicStep;
  if (!item.set_name.empty()) return kLegendaryStep;
  if (!item.name.empty()) return kUniqueStep;
  // Rarity -1 is raised to 0, so plain and uncommon items share a colour; 3 gives step 5,
  // legendary.
  return kUncommonStep + std::max(item.Rarity(), 0);
}

ModData ItemMod(const std::string& skill, const std::string& type, float amount, int tier) {
  ModData mod;
  mod.fromItem = true;
  mod.skill_name = skill;
  mod.chosen = type;
  mod.amount = amount;
  mod.tier = tier;
  return mod;
}

}  // namespace

std::array<Item::SkillBonus, 3> Item::Masteries() const {
  return {{{skill_mastery1, mastery1}, {skill_mastery2, mastery2}, {skill_mastery3, mastery3}}};
}

std::array<ModData, 3> Item::Mods() const {
  return {ItemMod(mod_skill1, mod_type1, mod_amount1, mod_tier1),
          ItemMod(mod_skill2, mod_type2, mod_amount2, mod_tier2),
          ItemMod(mod_skill3, mod_type3, mod_amount3, mod_tier3)};
}

std::optional<int> Item::IconNumber() const {
  const std::optional<int> number = ParseInt(icon);
  // An empty optional compares as less than any number, so unreadable text also ends up as
  // nullopt.
  return number >= 0 ? number : std::nullopt;
}

int Item::GetTotalStats() const {
  return RoundToInt(moveSpeed * 1.8f + power * 1.4f + range + aoe + castSpeed + health);
}

int Item::Rarity() const {
  constexpr std::array kLeastWorth{11, 27, 50, 100};
  int rarity = -1;
  // Each threshold reached adds one: a gear_power of 27 passes 11 and 27, giving -1 + 2 = 1.
  for (const int least : kLeastWorth) rarity += gear_power >= least;
  return rarity;
}

Color Item::GetColor() const { return Cst::MASTERY_COLOR_RGBA[ColorStep(*this)]; }

}  // namespace tharn
