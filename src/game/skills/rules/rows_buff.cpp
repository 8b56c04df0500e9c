// The skills that strengthen their caster and the allies around it.
#include "game/skills/rules/skill_row.h"

namespace tharn {

using enum SkillPerk;

// clang-format off

// A guardian's buff can be seen coming.
void SkillRow::TakeTimeToCast(float timeMod) {
  // Works on the types that PlayerSkill lists, so it has to be called after it.
  std::erase(types, "instant");
  castTimeMod = timeMod;
}

void SkillRow::GuardianShield() {
  TakeTimeToCast(0.8f);
  // The division is on whole numbers, so the duration rises in jumps: 0.5 up to tier 4, 1.5 from
  // tier 5 and 2.5 from tier 10.
  flatBuffAmount = 50; durationMod = static_cast<float>(tier / 5) + 0.5f;
}

void SkillRow::Smoke() {
  PlayerSkill({"buff", "duration", "instant", "360"});
  baseCooldown = static_cast<float>(ByMastery({20, 18, 16, 14, 11, 10, 8, 7, 6}));
  soundOnStart = "disappear";
  Perk(Invisibility, "<b>{0}</b>");

  if (At(10)) { durationMod = 1.2f; }

  // Unlike GuardianShield, this divides as a float, so each tier counts: tier 5 gives 2.6 and tier
  // 6 gives 3.
  if (ByGuardian()) { baseCooldown = 13; durationMod = static_cast<float>(tier) / 2.5f + 0.6f; }
}

void SkillRow::Shield() {
  PlayerSkill({"physical", "force", "buff", "duration", "instant", "360"});
  baseCooldown = 12; durationMod = 2.4f; charaAnim = "cast";
  flatBuffAmount = static_cast<float>(ByMastery({4, 6, 7, 9, 9, 11, 14, 16, 18, 23}));

  if (At(3))  { breaksKB = true; }
  if (At(5))  { breaksStun = true; }
  if (At(7))  { baseCooldown -= 1; }
  if (At(10)) { baseCooldown -= 1; }

  // GuardianShield replaces the amount and the duration, and the cooldown assigned here discards
  // the cuts of steps 7 and 10. What the shield breaks still depends on mastery.
  if (ByGuardian()) { GuardianShield(); baseCooldown = 12; }
}

void SkillRow::ElectricShield() {
  PlayerSkill({"magic", "electric", "buff", "duration", "instant", "360"});
  baseCooldown = 11; durationMod = 2.4f; charaAnim = "cast";
  flatBuffAmount = static_cast<float>(ByMastery({4, 6, 8, 10, 11, 13, 16, 18, 20, 25}));
  soundOnStart = "magicBlock";

  if (At(5))  { baseCooldown -= 1; breaksSlow = true; }
  if (At(7))  { baseCooldown -= 1; }
  if (At(10)) { baseCooldown -= 1; }

  if (ByGuardian()) { GuardianShield(); baseCooldown = 15; }
}

void SkillRow::WildfireRush() {
  PlayerSkill({"magic", "fire", "buff", "duration", "instant", "360"});
  baseCooldown = 11; durationMod = 2; charaAnim = "cast";
  flatBuffAmount = static_cast<float>(ByMastery({20, 20, 30, 40, 50, 60, 70, 80, 90}));
  soundOnStart = "disappear";

  if (At(5))  { baseCooldown -= 1; }
  if (At(7))  { baseCooldown -= 1; }
  if (At(10)) { baseCooldown -= 1; durationMod = 2.3f; }

  if (ByGuardian()) {
    TakeTimeToCast(0.5f);
    // Whole-number division again: tiers 4 and 5 both give a duration of 5.
    flatBuffAmount = PerTier(20, 5); durationMod = static_cast<float>(tier / 2 + 3);
  }
  // Overrides the amount per tier just set. The At lines have run by now, so the new mastery does
  // not touch the cooldown.
  if (ByGuardian() && !By("Vulpyro")) { flatBuffAmount = 100; mastery = 2; }
}

// clang-format on

}  // namespace tharn
