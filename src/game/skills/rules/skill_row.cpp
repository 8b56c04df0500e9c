/*
 * Turns a skill's name into a filled definition. The constructor fixes the starting mastery and
 * tier, then Fill finds the row and runs it. The row sets its types first, which may raise the
 * mastery through the owner's bonuses, and only then reads mastery, tier and caster to pick its
 * values.
 */
#include "game/skills/rules/skill_row.h"

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

// Far beyond anything that is played, and small enough for the rows to multiply freely.
constexpr int kHighestStep = 9999;

}  // namespace

// The caster is held by reference, so the snapshot must outlive the row.
SkillRow::SkillRow(int baseMastery, const CasterSnapshot& caster, const UserData* owner)
    : caster_(caster), owner_(owner) {
  mastery = Clamp(baseMastery, 0, kHighestStep);
  // Other casters keep tier 1, so PerTier adds its step exactly once for them.
  if (ByGuardian()) tier = Clamp(caster.tier, 0, kHighestStep);
  smartAim = caster.kind == CasterKind::Player || ByPet();
}

void SkillRow::Fill(std::string_view name) {
  static constexpr std::pair<std::string_view, void (SkillRow::*)()> kRows[] = {
      {"Teleport", &SkillRow::Teleport},
      {"Blink", &SkillRow::Blink},
      {"Dodge", &SkillRow::Dodge},
      {"Jump Attack", &SkillRow::JumpAttack},
      {"Jump Crush", &SkillRow::JumpCrush},
      {"Charge", &SkillRow::Charge},
      {"Slash", &SkillRow::Slash},
      {"Kick", &SkillRow::Kick},
      {"Crush", &SkillRow::Crush},
      {"Bloody Bite", &SkillRow::BloodyBite},
      {"Cleave", &SkillRow::Cleave},
      {"Frost Nova", &SkillRow::FrostNova},
      {"Detonate", &SkillRow::Detonate},
      {"Static Field", &SkillRow::StaticField},
      {"Implode", &SkillRow::Implode},
      {"Bolt", &SkillRow::Bolt},
      {"Heal", &SkillRow::Heal},
      {"Meteor", &SkillRow::Meteor},
      {"Blizzard", &SkillRow::Blizzard},
      {"Hellfire", &SkillRow::Hellfire},
      {"Arctic Mist", &SkillRow::ArcticMist},
      {"Poison Cloud", &SkillRow::PoisonCloud},
      {"Fire Trap", &SkillRow::FireTrap},
      {"Lightning Wall", &SkillRow::LightningWall},
      {"Surge", &SkillRow::Surge},
      {"Vortex", &SkillRow::Vortex},
      {"Fireball", &SkillRow::Fireball},
      {"Ice Pike", &SkillRow::IcePike},
      {"Grapple", &SkillRow::Grapple},
      {"Dark Matter", &SkillRow::DarkMatter},
      {"Spiral", &SkillRow::Spiral},
      {"Sting", &SkillRow::Sting},
      {"Smoke", &SkillRow::Smoke},
      {"Shield", &SkillRow::Shield},
      {"Electric Shield", &SkillRow::ElectricShield},
      {"Wildfire Rush", &SkillRow::WildfireRush},
  };
  for (const auto& [rowName, row] : kRows) {
    if (rowName == name) return (this->*row)();
  }
}

void SkillRow::EnemySkill(std::initializer_list<std::string_view> tags) {
  types.assign(tags.begin(), tags.end());
}

void SkillRow::PlayerSkill(std::initializer_list<std::string_view> tags) {
  EnemySkill(tags);
  if (!owner_) return;
  // Tagged before the sum below, so that bonuses for "electric" count too.
  if (owner_->thunderFury && HasType("cut")) AddType("electric");
  // Base mastery 4 with +1 for "attack" and +2 for "magic" makes 7 for a skill with both types.
  mastery = Clamp(ToInt(mastery + SumForTypes(owner_->typesThatHavePlus1Mastery)), 0, kHighestStep);
}

void SkillRow::Perk(SkillPerk perk, std::string_view format) { perks.push_back({perk, format}); }

void SkillRow::PerkUntil(int last, SkillPerk perk, std::string_view format) {
  // Called inside an At() step, which sets the lower end of the range.
  if (mastery <= last) Perk(perk, format);
}

int SkillRow::ByMastery(std::initializer_list<int> values) const {
  // In a list of 3, 5, 9, mastery 0 and 1 give 3 and mastery 7 gives 9. The list needs at least
  // one entry.
  return values.begin()[Clamp(mastery, 1, Count(values)) - 1];
}

}  // namespace tharn
