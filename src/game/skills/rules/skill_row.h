// The skill table: a function for each skill, which fills in a fresh definition. Only the rules
// include this.
//
// A row gives the base values, then the mastery ladder with one line a step, then what differs for
// demons, pets and guardians. The rows are laid out by hand, so that they read as the tables they
// are.
#pragma once

#include <initializer_list>
#include <string_view>

#include "game/skills/rules/skill_definition.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {

class SkillRow : public SkillDefinition {
 public:
  // `owner` gives the mastery bonuses for skill types, and may be null.
  SkillRow(int baseMastery, const CasterSnapshot& caster, const UserData* owner);

  // A name that has no row keeps the defaults.
  void Fill(std::string_view name);

 private:
  // Sets the types of a skill that players can own, and adds the owner's mastery bonuses for them.
  // Types that the ladder adds later earn none.
  void PlayerSkill(std::initializer_list<std::string_view> tags);
  void EnemySkill(std::initializer_list<std::string_view> tags);

  bool At(int step) const { return mastery >= step; }
  // Announces a perk: for good, or up to mastery `last`, after which a stronger line takes its
  // place.
  void Perk(SkillPerk perk, std::string_view format = "{0}");
  void PerkUntil(int last, SkillPerk perk, std::string_view format = "{0}");

  bool ByDemon() const { return caster_.kind == CasterKind::Demon; }
  bool ByPet() const { return caster_.kind == CasterKind::Pet; }
  bool ByGuardian() const { return caster_.kind == CasterKind::Guardian; }
  bool By(std::string_view guardian) const { return ByGuardian() && caster_.type == guardian; }
  // A straight line through the guardian tiers.
  float PerTier(float base, float step) const { return base + step * static_cast<float>(tier); }

  // rows_movement.cpp
  void Teleport();
  void Blink();
  void Dodge();
  void JumpAttack();
  void JumpCrush();
  void Charge();

  // rows_melee.cpp
  void Slash();
  void Kick();
  void Crush();
  void BloodyBite();
  void Cleave();

  // rows_area.cpp
  void FrostNova();
  void Detonate();
  void StaticField();
  void Implode();
  void Bolt();
  void Heal();
  void Meteor();
  void Blizzard();
  void Hellfire();
  void ArcticMist();
  void PoisonCloud();
  void FireTrap();
  void LightningWall();
  void Storm(std::initializer_list<int> instancesByMastery);

  // rows_projectile.cpp
  void Surge();
  void Vortex();
  void Fireball();
  void IcePike();
  void Grapple();
  void DarkMatter();
  void Spiral();
  void Sting();
  void GuardianVolley();

  // rows_buff.cpp
  void Smoke();
  void Shield();
  void ElectricShield();
  void WildfireRush();
  void GuardianShield();
  void TakeTimeToCast(float timeMod);

  // The entry for the mastery in a list that starts at mastery 1; the last entry holds from there
  // on.
  int ByMastery(std::initializer_list<int> values) const;

  const CasterSnapshot& caster_;
  const UserData* owner_;
};

}  // namespace tharn
