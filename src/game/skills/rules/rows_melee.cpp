// The skills that strike what stands next to their caster.
#include <algorithm>

#include "game/skills/rules/skill_row.h"

namespace tharn {

using enum SkillPerk;

// clang-format off

void SkillRow::Slash() {
  PlayerSkill({"cut", "attack", "physical"});
  baseCooldown = 5; castTimeMod = 0.3f; damageMod = 0.7f; flatDamage = 2; aoeMod = 0.9f;

  if (At(2))  { numberOfInstances += 1; }
  if (At(3))  { lifesteal = 0.1f; }
  if (At(5))  { numberOfInstances += 1; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(10)) { numberOfInstances += 1; lifesteal = 0.3f; }

  if (ByDemon()) { castTimeMod = 1.8f; damageMod = 1; stunMod = 0; }
  if (ByGuardian()) {
    baseCooldown = PerTier(2, -0.1f); castTimeMod = 1.6f; damageMod = 1; angleBetweenInstances = 30;
    // The recovery shortens with the tier but stops at 0.2.
    recoveryTimeMod = std::max(0.2f, PerTier(1.3f, -0.1f));
  }
  // Adds to the instances from mastery instead of replacing them. The division drops the
  // remainder, so tier 5 adds 2.
  if (By("Laminex")) { numberOfInstances += tier / 2; timeBetweenInstances = 0.45f; }
  if (By("Vulpyro")) { baseCooldown = 11; numberOfInstances += 2; }
  if (By("Glacius")) {
    castTimeMod = 1.48f; damageMod = 1.4f; stunMod = PerTier(0, 3);
    // Below tier 3 the quotient would be 0 anyway; the test also leaves the gap as it was. Tier 3
    // adds 1 instance and tier 8 adds 2.
    if (tier > 2) { numberOfInstances += tier / 3; timeBetweenInstances = 0.5f; }
  }
}

void SkillRow::Kick() {
  PlayerSkill({"attack", "physical", "force"});
  baseCooldown = 7; castTimeMod = 0.2f; aoeMod = 0.85f; stunMod = 3; KBSpeed = 18; KBBaseTime = 1;

  if (At(2))  { stunMod = 8; }
  if (At(3))  { KBBaseTime = 1.3f; KBSpeed = 21; }
  if (At(4))  { KBSpeed = 28; stunMod = 11; }
  // The new type comes with an area more than twice as large, up from 0.85.
  if (At(5))  { AddType("360"); aoeMod = 2.2f; }
  if (At(6))  { stunMod += 3; }
  if (At(7))  { KBBaseTime += 0.5f; stunMod += 5; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { stunMod += 3; }
  // With all steps in, stunMod stands at 30 and KBBaseTime at 2.3.
  if (At(10)) { KBBaseTime += 0.5f; stunMod += 5; baseCooldown -= 1; }

  if (ByGuardian()) { baseCooldown = 12; castTimeMod = 1.3f; }
}

void SkillRow::Crush() {
  PlayerSkill({"attack", "physical", "force"});
  baseCooldown = 8.5f; castTimeMod = 0.8f; damageMod = 1.4f;
  soundOnCast = "rocks"; soundOnHit = "fireBoom";

  // The "debuff" type arrives together with the slow, so before this step the row has neither.
  if (At(2))  { slowAmount = 0.5f; slowDuration = 5; AddType("debuff"); }
  if (At(3))  { stunMod += 5; }
  if (At(4))  { stunMod += 4; }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { stunMod += 4; }
  if (At(7))  { damageMod += 0.3f; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { stunMod += 3; }
  if (At(10)) { numberOfInstances += 1; }

  if (ByDemon())    { castTimeMod = 1.8f; damageMod = 2; }
  // Sets damageMod to 1.7, the value that step 7 reaches, so mastery makes no difference to it for
  // a guardian.
  if (ByGuardian()) { castTimeMod = 1.8f; damageMod = 1.7f; recoveryTimeMod = 1.2f; }
}

void SkillRow::BloodyBite() {
  PlayerSkill({"attack", "physical", "force", "lifesteal"});
  baseCooldown = 8; castTimeMod = 0.7f; aoeMod = 0.75f; lifesteal = 0.5f;
  damageModForInstances = -0.3f;

  // Assigned first, then raised by 0.1 at steps 4, 6, 8 and 9, which brings lifesteal to 1.
  if (At(2))  { lifesteal = 0.6f; }
  if (At(3))  { aoeMod = 1; Perk(BiggerArea); }
  if (At(4))  { lifesteal += 0.1f; }
  if (At(5))  { damageMod += 0.1f; baseCooldown -= 1; }
  if (At(6))  { lifesteal += 0.1f; }
  if (At(7))  { damageMod += 0.1f; }
  if (At(8))  { lifesteal += 0.1f; }
  if (At(9))  { lifesteal += 0.1f; }
  if (At(10)) { stunMod += 10; baseCooldown -= 1; }

  // Twice what full mastery gives, and the same at any mastery.
  if (ByGuardian()) { lifesteal = 2; }
}

void SkillRow::Cleave() {
  PlayerSkill({"attack", "physical", "360", "cut"});
  baseCooldown = 8; castTimeMod = 1.1f; damageMod = 1.2f; aoeMod = 2;
  soundOnStart = "tripleSlash";

  if (At(2))  { aoeMod = 2.2f; Perk(BiggerArea); }
  if (At(3))  { baseCooldown -= 0.5f; }
  if (At(4))  { stunMod += 2; }
  if (At(5))  { lifesteal = 0.05f; }
  if (At(6))  { stunMod += 1; }
  // Together with step 3 this takes the cooldown from 8 to 7; stunMod has gained 5 by now and
  // gains 7 by step 9.
  if (At(7))  { baseCooldown -= 0.5f; stunMod += 2; }
  if (At(8))  { stunMod += 1; }
  if (At(9))  { stunMod += 1; }
  if (At(10)) { numberOfInstances += 1; }

  if (ByGuardian()) {
    baseCooldown = 14; castTimeMod = 1.7f; recoveryTimeMod = 1.1f; damageMod = 1.65f; aoeMod = 2.5f;
    soundOnStart = "5slash";
  }
  // Has to stay below the guardian block, whose cast, recovery and damage values it overrides when
  // both apply. The cooldown, area and sound of that block remain.
  if (By("Nimrod")) {
    castTimeMod = 2.7f; recoveryTimeMod = 1.5f; damageMod = 2.1f; KBBaseTime = 2; KBSpeed = 30;
    charaAnim = "cast";
  }
  if (By("Vulpyro")) { castTimeMod = 2.2f; }
}

// clang-format on

}  // namespace tharn
