// The skills that fly.
#include <algorithm>

#include "game/skills/rules/skill_row.h"

namespace tharn {

using enum SkillPerk;

// clang-format off

void SkillRow::Surge() {
  PlayerSkill({"attack", "magic", "electric", "projectile"});
  baseCooldown = 8; rangeMod = 2; aoeMod = 1.2f; travelingSpeed = 0.025f;
  angleBetweenInstances = 40; stunMod = 3; KBBaseTime = 0.3f; KBSpeed = 45; maxPierce = 2;
  canMultiHitSameTarget = true;
  soundOnCast = "thunder"; soundOnHit = "thunderShort";
  Perk(MultiHit);

  // By mastery 10 the seven pierce steps bring maxPierce from 2 to 9, the knockback time reaches
  // 0.8 and the stun 11. Steps 7 and 10 leave those alone and add an instance each.
  if (At(2))  { maxPierce += 1; KBBaseTime += 0.1f; }
  if (At(3))  { maxPierce += 1; baseCooldown -= 1; }
  if (At(4))  { maxPierce += 1; KBBaseTime += 0.1f; stunMod += 2; }
  if (At(5))  { maxPierce += 1; rangeMod += 1; Perk(BiggerRange); }
  if (At(6))  { maxPierce += 1; KBBaseTime += 0.1f; stunMod += 2; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { maxPierce += 1; KBBaseTime += 0.1f; stunMod += 2; }
  if (At(9))  { maxPierce += 1; KBBaseTime += 0.1f; stunMod += 2; }
  if (At(10)) { numberOfInstances += 1; }
}

void SkillRow::Vortex() {
  PlayerSkill({"attack", "magic", "electric", "projectile"});
  baseCooldown = 7; castTimeMod = 0.55f; rangeMod = 1.2f; aoeMod = 1.1f; stunMod = 3;
  // The default end is "contact", so it has to be cleared for the vortex to fly on through its
  // targets; step 3 then gives it an explosion at the end.
  travelingSpeed = 0.08f; travelingEnd = ""; angleBetweenInstances = 45;
  soundOnCast = "thunder"; soundOnHit = "thunderShort";

  if (At(2))  { stunMod = 8; rangeMod = 1.4f; }
  // The 150% in the perk text is written out by hand and has to be kept equal to explodeDamageMod.
  if (At(3))  { travelingEnd = "explode"; explodeRangeMod = 2; explodeDamageMod = 1.5f;
                Perk(ExplodesAtTheEnd, "{0} (150% {1})"); }
  if (At(4))  { baseCooldown -= 1; rangeMod += 0.5f; PerkUntil(7, BiggerRange); }
  if (At(5))  { backToCaster = backToCasterCanHitAgain = true; Perk(BackToYou, "<b>{0}</b>"); }
  // A lower value means a faster flight: 0.08 becomes 0.06 here and 0.04 at step 8, which is twice
  // the starting speed.
  if (At(6))  { travelingSpeed = 0.06f; PerkUntil(7, TravelsFaster, "<b>{0}</b>"); }
  if (At(7))  { baseCooldown -= 1; }
  if (At(8))  { travelingSpeed = 0.04f; Perk(TravelsFaster, "<b>{0} II</b>"); }
  if (At(9))  { rangeMod += 0.2f; Perk(BiggerRange, "{0} II"); }
  if (At(10)) { numberOfInstances += 1; }

  // Undoes the return flight that step 5 may have switched on, and takes the number of vortices
  // from the tier instead of from mastery, so tier 3 throws four.
  if (ByGuardian()) {
    baseCooldown = 15; rangeMod = 10; numberOfInstances = tier + 1; angleBetweenInstances = 35;
    backToCaster = false;
  }
}

void SkillRow::Fireball() {
  PlayerSkill({"attack", "magic", "fire", "projectile"});
  baseCooldown = 4; castTimeMod = 0.55f; rangeMod = 1.4f; flatDamage = 1; aoeMod = 0.7f;
  // Each further fireball loses 0.3 of the damage factor instead of the usual 0.2. Complete sets
  // this to 0 for guardians, so their volleys lose nothing.
  travelingSpeed = 0.025f; damageModForInstances = -0.3f;
  soundOnCast = "fire"; soundOnHit = "fireBoom";

  if (At(2))  { maxPierce += 1; rangeMod += 0.4f; PerkUntil(3, BiggerRange); }
  if (At(3))  { maxPierce += 2; }
  if (At(4))  { maxPierce += 1; rangeMod += 0.4f; PerkUntil(5, BiggerRange, "{0} II"); }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { maxPierce += 1; rangeMod += 0.4f; PerkUntil(7, BiggerRange, "{0} III"); }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { maxPierce += 1; }
  if (At(9))  { maxPierce += 1; }
  if (At(10)) { numberOfInstances += 1; rangeMod += 0.4f; Perk(BiggerRange, "{0} IV"); }

  // The tier line runs far past the tiers where these values still make sense, hence the limits:
  // the activation time stops falling at tier 17, the flight time per unit at tier 14 and the
  // count grows up to 8. Piercing is not assigned and still comes from the ladder.
  if (ByGuardian()) {
    baseCooldown = 6; rangeMod = 2.5f; damageMod = 1.5f; aoeMod = PerTier(0.5f, 0.03f);
    timeToActivation = std::max(0.05f, PerTier(0.22f, -0.01f));
    travelingSpeed = std::max(0.02f, PerTier(0.06f, -0.003f));
    numberOfInstances = std::min(tier, 8); timeBetweenInstances = 0.22f; angleBetweenInstances = 25;
  }
  // Runs on top of the general guardian values and keeps the ones it does not name, such as the
  // range of 2.5 and the angle of 25.
  if (By("Luci")) {
    baseCooldown = 12; castTimeMod = 2; damageMod = 1.25f; aoeMod = 0.65f; travelingSpeed = 0.04f;
    // Whole-number division, so a fireball is gained every second tier: tiers 4 and 5 both throw
    // 10.
    numberOfInstances = tier / 2 + 8;
    timeBetweenInstances = std::max(0.05f, PerTier(0.15f, -0.01f)); imuneStun = true;
    charaAnim = "attack";
  }
  // A cast time factor of 0 makes SettleCastTime mark the skill instant, but too late for the
  // short recovery that guardians get for skills tagged "instant" from the start.
  if (By("Vulpyro")) {
    baseCooldown = 12; castTimeMod = 0; rangeMod = 6; damageMod = 2.5f; aoeMod = 2.6f;
    stunMod = PerTier(10, 1); timeToActivation = 1; travelingSpeed = 0.02f;
    maxPierce = kUnlimitedPierce; moveToMaxRange = true; numberOfInstances = 1;
    timeBetweenInstances = 0.1f;
  }
}

// A guardian throws its pikes and hooks in a stunning fan.
void SkillRow::GuardianVolley() {
  // Called at the end of a row, after its ladder, and overrides range, stun, speed and count.
  // Damage, piercing, slow and knockback time remain those of the calling row. Tier 3 throws three
  // projectiles with a stun of 23, and the flight time per unit stops falling at tier 23.
  baseCooldown = 12; castTimeMod = 1.1f; recoveryTimeMod = 0.3f; rangeMod = 5;
  stunMod = PerTier(20, 1); KBSpeed = 50;
  travelingSpeed = std::max(0.015f, PerTier(0.038f, -0.001f)); numberOfInstances = tier;
  angleBetweenInstances = 22; projectileStartFromCenter = removeSmartAim = true;
}

void SkillRow::IcePike() {
  PlayerSkill({"attack", "magic", "ice", "projectile"});
  baseCooldown = 5.5f; castTimeMod = 0.75f; rangeMod = 2.6f; damageMod = 0.45f; aoeMod = 0.8f;
  travelingSpeed = 0.01f; bonusFromMovedDistance = 3; slowAmount = 0.5f; slowDuration = 2.5f;
  aimingStrategy = "furthest";
  soundOnCast = "throw"; soundOnHit = "fireBoom";

  if (At(2))  { maxPierce += 1; }
  if (At(3))  { numberOfInstances += 1; }
  if (At(4))  { maxPierce += 1; rangeMod += 1; Perk(BiggerRange); }
  // Knockback starts here, since the default KBBaseTime is 0. Steps 6 and 10 assign longer times
  // rather than adding to this one.
  if (At(5))  { numberOfInstances += 1; KBBaseTime = 0.2f; KBSpeed = 30; }
  if (At(6))  { maxPierce += 1; KBBaseTime = 0.4f; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { maxPierce += 1; slowAmount += 0.3f; }
  if (At(9))  { maxPierce += 1; slowDuration += 2; }
  if (At(10)) { numberOfInstances += 1; KBBaseTime = 0.6f; baseCooldown -= 1; }

  if (ByGuardian()) { GuardianVolley(); }
  // Has to come after GuardianVolley, which would otherwise overwrite the speed, the angle and the
  // count of tier + 1.
  if (By("Vulpyro")) {
    timeToActivation = PerTier(0.6f, -0.05f); travelingSpeed = PerTier(0.02f, -0.001f);
    numberOfInstances = tier + 1; angleBetweenInstances = 10; timeBetweenInstances = 0.15f;
  }
}

void SkillRow::Grapple() {
  PlayerSkill({"attack", "physical", "force", "projectile"});
  baseCooldown = 8; castTimeMod = 0.3f; rangeMod = 2; travelingSpeed = 0.02f;
  stunMod = 10; KBSpeed = 22; canPierceDemons = true;
  soundOnCast = "rope"; soundOnHit = "softMetalHit";
  Perk(CatchesEnemies);

  if (At(2))  { rangeMod += 1; Perk(BiggerRange); }
  if (At(3))  { numberOfInstances += 1; }
  if (At(4))  { travelingSpeed -= 0.005f; PerkUntil(9, TravelsFaster, "<b>{0}</b> x1.5"); }
  if (At(5))  { stunMod += 5; numberOfInstances += 1; }
  if (At(6))  { stunMod += 3; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { stunMod += 3; }
  // Two cuts of 0.005 bring 0.02 down to 0.01, the doubled speed that the perk text announces.
  if (At(10)) { numberOfInstances += 1; maxPierce += 1; travelingSpeed -= 0.005f;
                Perk(TravelsFaster, "<b>{0}</b> x2"); }

  if (ByGuardian()) { GuardianVolley(); }
}

void SkillRow::DarkMatter() {
  // For other casters the definition keeps its defaults, without types or sounds of its own.
  if (!ByGuardian() && !ByPet()) return;
  EnemySkill({"attack", "magic", "projectile", "electric"});
  baseCooldown = 8; recoveryTimeMod = 1.5f; rangeMod = 5; damageMod = 1.3f; aoeMod = 1.1f;
  needsTarget = false; imuneStun = true; timeToActivation = PerTier(1, -0.01f);
  travelingEnd = "explode"; projectileToMaxRange = true;
  // The floors are reached at tier 12 for the speed and tier 18 for the travel time. A pet's tier
  // stays at 1, because the constructor reads the tier for guardians only, so a pet gets 0.026 and
  // 1.55.
  travelingSpeed = std::max(0.015f, PerTier(0.027f, -0.001f));
  travelingTime = std::max(0.7f, PerTier(1.6f, -0.05f)); backToStart = true;
  backToStartCanHitAgain = tier > 4; waitUntilBack = PerTier(1, -0.1f);
  soundOnStart = "thunder"; soundOnHit = "thunderShort";

  if (ByPet()) { aoeMod = 0.9f; }
  if (By("Luci")) {
    baseCooldown = 20; castTimeMod = 1.3f; recoveryTimeMod = 2; timeToActivation = 1;
    charaAnim = "attack"; travelingSpeed = std::max(0.01f, PerTier(0.03f, -0.005f));
    travelingTime = PerTier(1.7f, -0.2f); backToStartCanHitAgain = true;
  }
  if (By("Vulpyro")) { baseCooldown = 12; }
}

void SkillRow::Spiral() {
  EnemySkill({"attack", "magic", "projectile", "electric"});
  // The cooldown falls by a quarter per tier until it rests at 6 from tier 24 on. Casters other
  // than guardians count as tier 1 and get 11.75.
  baseCooldown = std::max(6.f, PerTier(12, -0.25f)); castTimeMod = 1.8f; recoveryTimeMod = 2;
  // Damage grows with mastery without a ladder: 1.25 at mastery 1, 1.45 at mastery 3.
  rangeMod = 5; damageMod = 1.25f + 0.1f * static_cast<float>(mastery - 1); aoeMod = 0.7f;
  // Naming the movement here keeps SettleAim from filling in "straight".
  needsTarget = false; timeToActivation = 1; projectileMovement = "spiral";
  projectileToMaxRange = true; travelingSpeed = PerTier(2, 0.1f); travelingTime = 50;
  // Whole-number division: one projectile below tier 5, two from 5 to 9, three from 10.
  numberOfInstances = tier / 5 + 1; timeBetweenInstances = 2.1f;
  soundOnCast = "thunder"; soundOnHit = "thunderShort";

  if (ByPet()) { travelingEnd = ""; }
  if (By("Luci")) {
    baseCooldown = 20; damageMod = 1.3f; travelingSpeed = PerTier(1.4f, 0.3f);
    numberOfInstances = tier + 1; timeBetweenInstances = 3;
  }
}

void SkillRow::Sting() {
  EnemySkill({"attack", "magic", "projectile"});
  // Guardians replace this below, so in effect it is 5.7 for everyone else, and 7.7 for a pet.
  baseCooldown = PerTier(5, 0.7f); castTimeMod = 1.7f; rangeMod = 2.1f; damageMod = 0.85f;
  // A hit stuns by default, so the stun has to be set to 0 explicitly.
  aoeMod = 0.65f; stunMod = 0; travelingSpeed = 0.028f; timeBetweenInstances = 0.7f;
  aimingStrategy = "furthest";
  soundOnCast = "throw"; soundOnHit = "fireBoom";

  if (ByPet()) { baseCooldown += 2; }
  if (ByGuardian()) {
    baseCooldown = 5.5f; castTimeMod = 2; rangeMod = 2.5f; damageMod = 1.1f; travelingSpeed = 0.03f;
    stunMod = 1; KBSpeed = 30; KBBaseTime = 0.3f; maxPierce = kUnlimitedPierce;
    removeSmartAim = true; imuneStun = tier > 2; charaAnim = "attack";
  }
  if (By("Vulpyro")) { baseCooldown = 12; }
}

// clang-format on

}  // namespace tharn
