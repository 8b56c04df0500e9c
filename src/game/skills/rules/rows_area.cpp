// The skills that cover ground: bursts around the caster, drops from above and traps.
#include <algorithm>

#include "game/skills/rules/skill_row.h"

namespace tharn {

using enum SkillPerk;

// clang-format off

void SkillRow::FrostNova() {
  PlayerSkill({"ice", "attack", "magic", "360", "debuff"});
  baseCooldown = 7.5f; castTimeMod = 0; damageMod = 0.8f; aoeMod = 2; timeToActivation = 0.15f;
  stunMod = 0; slowAmount = 1; slowDuration = 5;
  // Fed to InstanceFactor, -0.3 leaves 1, 0.7 and 0.4 of the damage for instances 0 to 2, and the
  // floor of 0.3 from instance 3 on.
  instancesSameSpot = true; timeBetweenInstances = 2; damageModForInstances = -0.3f;
  soundOnCast = "ice"; soundOnHit = "";

  if (At(2))  { numberOfInstances += 1; }
  // Four such steps (3, 6, 8 and 9) bring slowAmount from 1 to 2.6 and slowDuration from 5 to 9.
  if (At(3))  { slowAmount += 0.4f; slowDuration += 1; }
  if (At(4))  { aoeMod += 0.5f; Perk(BiggerArea); }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { slowAmount += 0.4f; slowDuration += 1; }
  if (At(7))  { baseCooldown -= 1; }
  if (At(8))  { slowAmount += 0.4f; slowDuration += 1; }
  if (At(9))  { slowAmount += 0.4f; slowDuration += 1; }
  if (At(10)) { numberOfInstances += 1; }

  // Runs after the mastery steps, so its plain assignments discard their cooldown and slow gains,
  // while the added instances and the wider area stay.
  if (ByGuardian()) { baseCooldown = 12; castTimeMod = 1; slowAmount = 2; slowDuration = 7.5f; }
}

void SkillRow::Detonate() {
  PlayerSkill({"fire", "attack", "magic", "360"});
  baseCooldown = 11; castTimeMod = 2; damageMod = 1.6f; aoeMod = 2.1f;
  soundOnCast = "explode"; soundOnStart = "whoosh2";

  if (At(2))  { baseCooldown -= 1; }
  if (At(3))  { castTimeMod -= 0.1f; }
  if (At(4))  { castTimeMod -= 0.1f; }
  if (At(5))  { baseCooldown -= 1; }
  if (At(6))  { castTimeMod -= 0.1f; }
  if (At(7))  { aoeMod = 2.3f; Perk(BiggerArea); }
  if (At(8))  { castTimeMod -= 0.1f; }
  if (At(9))  { castTimeMod -= 0.1f; }
  if (At(10)) { lifesteal += 0.1f; }

  // Replaces the cast time rather than scaling it, so a pet gains nothing from the cast steps
  // above. It does keep those for cooldown, area and lifesteal.
  if (ByPet())      { castTimeMod = 1.4f; damageMod = 1.2f; }
  if (ByGuardian()) {
    baseCooldown = 12; castTimeMod = PerTier(4, -0.1f); aoeMod = PerTier(1.1f, 0.1f);
    // Cancels the 0.1 that step 10 may have added.
    lifesteal = 0;
  }
}

void SkillRow::StaticField() {
  PlayerSkill({"attack", "magic", "electric", "drop", "duration"});
  baseCooldown = 9; castTimeMod = 0.8f; rangeMod = 1.7f; aoeMod = 2; durationMod = 0.5f;
  timeToActivation = 1; stunMod = 10; timeBetweenInstances = 1; radiusBetweenInstances = 0;
  soundOnCast = "thunder"; soundOnHit = "thunderShort";

  // Assigns where later steps add, so it has to stay above them. durationMod then runs 0.6, 0.7,
  // 0.8, 1.1, 1.3 and 1.5, and stunMod 12, 15, 18 and 21.
  if (At(2))  { stunMod = 12; durationMod = 0.6f; }
  if (At(3))  { rangeMod += 0.4f; durationMod += 0.1f; Perk(BiggerRange); }
  if (At(4))  { stunMod += 3; durationMod += 0.1f; }
  if (At(5))  { canMultiHitSameTarget = true; durationMod += 0.3f; Perk(MultiHit); }
  if (At(6))  { stunMod += 3; }
  if (At(7))  { baseCooldown -= 1; durationMod += 0.2f; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { durationMod += 0.2f; }
  if (At(10)) { aoeMod += 0.6f; baseCooldown -= 1; Perk(BiggerArea); }

  if (ByGuardian()) {
    baseCooldown = 15; rangeMod = 10; aoeMod = PerTier(3, 0.1f); stunMod = PerTier(30, 2);
  }
  // Placed after the guardian block so that these values win where both apply; rangeMod, aoeMod
  // and stunMod are then still the guardian's. Multi-hit no longer depends on step 5.
  if (By("Vulpyro")) {
    baseCooldown = 16; timeToActivation = 1.2f; durationMod = PerTier(11, 1);
    canMultiHitSameTarget = true;
  }
}

void SkillRow::Implode() {
  PlayerSkill({"attack", "magic", "electric", "drop"});
  baseCooldown = 8; castTimeMod = 0.6f; rangeMod = 1.5f; damageMod = 0.6f; aoeMod = 4.7f;
  timeToActivation = 1; stunMod = 0; KBSpeed = 50; timeBetweenInstances = 1.5f;
  radiusBetweenInstances = 0;
  soundOnCast = "thunder"; soundOnHit = "thunderShort";
  Perk(AttractsEnemiesToCenter);

  if (At(2))  { numberOfInstances += 1; }
  if (At(3))  { rangeMod = 2.1f; Perk(BiggerRange); }
  if (At(4))  { aoeMod += 1; Perk(BiggerArea); }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { stunMod += 5; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { timeBetweenInstances -= 0.2f; }
  if (At(9))  { timeBetweenInstances -= 0.2f; }
  if (At(10)) { stunMod += 5; numberOfInstances += 1; baseCooldown -= 1; }

  if (ByGuardian()) {
    baseCooldown = 15; rangeMod = 10; damageMod = PerTier(1, 0.1f); aoeMod = PerTier(4.3f, 0.1f);
    // Assigns the count, so a tier 3 guardian gets 3 instances whatever mastery has added.
    stunMod = PerTier(5, 0.1f); numberOfInstances = tier;
    // One value serves as both delay and gap. The step per tier is negative, and the floor of 0.6
    // keeps high tiers from driving it towards zero.
    timeToActivation = timeBetweenInstances = std::max(0.6f, PerTier(2, -0.1f));
  }
}

void SkillRow::Bolt() {
  PlayerSkill({"attack", "magic", "electric", "drop"});
  baseCooldown = 4.5f; castTimeMod = 0.6f; rangeMod = 1.9f; damageMod = 0.8f; aoeMod = 1.8f;
  timeToActivation = 0.6f; stunMod = 3; timeBetweenInstances = 1;
  soundOnCast = "bolt"; soundOnHit = "thunderShort";

  if (At(2))  { stunMod = 6; }
  if (At(3))  { numberOfInstances += 1; }
  if (At(4))  { timeToActivation -= 0.2f; timeBetweenInstances = 0.8f; }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { timeToActivation -= 0.2f; timeBetweenInstances = 0.6f; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(8))  { stunMod = 9; }
  if (At(9))  { stunMod = 12; }
  if (At(10)) { numberOfInstances += 1; baseCooldown -= 1; }

  if (ByGuardian()) {
    baseCooldown = std::max(2.f, PerTier(8, -0.2f)); recoveryTimeMod = 0.8f; rangeMod = 0.2f;
    damageMod = 1; aoeMod = PerTier(1.9f, 0.1f);
    timeToActivation = std::max(0.5f, PerTier(1.4f, -0.1f)); stunMod = 1.5f;
    // A fixed count: the instances won by mastery do not add to it.
    numberOfInstances = 6; distanceBetweenInstances = 15;
    dropCanAimOutOfMap = castEvenIfOutOfRange = removeSmartAim = true;
  }
  // Trades the many light bolts for a single heavy one. What it leaves alone, such as
  // recoveryTimeMod and removeSmartAim, keeps the guardian's value if that block ran too.
  if (By("Vulpyro")) {
    baseCooldown = 13; rangeMod = 10; damageMod = 2.5f; aoeMod = 2.8f; timeToActivation = 1.4f;
    numberOfInstances = 1; timeBetweenInstances = 1.5f;
  }
}

void SkillRow::Heal() {
  PlayerSkill({"heal", "magic", "drop"});
  baseCooldown = 9; castTimeMod = 0.5f; rangeMod = 1.2f; healMod = 0.75f; flatHeal = 3;
  aoeMod = 2.5f; timeToActivation = 0.8f; radiusBetweenInstances = 8; timeBetweenInstances = 1.5f;

  if (At(2))  { numberOfInstances += 1; }
  if (At(3))  { aoeMod = 3.5f; Perk(BiggerArea); }
  // Steps 4 and 6 together shorten the gap from 1.5 to 1. Steps 8 and 9 have no line, so they
  // change nothing in this row.
  if (At(4))  { timeBetweenInstances -= 0.25f; }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { timeBetweenInstances -= 0.25f; }
  if (At(7))  { numberOfInstances += 1; }
  if (At(10)) { numberOfInstances += 1; baseCooldown -= 1; }

  if (ByGuardian()) {
    baseCooldown = 30; castTimeMod = 1; aoeMod = 3; timeToActivation = 2;
    // Whole-number division, on top of the instances from mastery: tier 4 adds 0, tier 5 adds 1
    // and tier 10 adds 2.
    numberOfInstances += tier / 5;
  }
}

void SkillRow::Meteor() {
  PlayerSkill({"attack", "magic", "fire", "drop"});
  baseCooldown = 8; rangeMod = 1.8f; damageMod = 1.8f; aoeMod = 3; timeToActivation = 2.2f;
  stunMod = 5;
  soundOnCast = "whoosh"; soundOnLand = "boom";

  // Assigns the delay, and steps 7 and 9 then subtract 0.3 each, for 1.6, 1.3 and 1. Placed after
  // them, it would undo their cuts.
  if (At(2))  { timeToActivation = 1.6f; }
  if (At(3))  { rangeMod = 2.6f; Perk(BiggerRange); }
  if (At(4))  { aoeMod = 5; Perk(BiggerArea); }
  if (At(5))  { damageMod += 0.2f; }
  if (At(6))  { stunMod += 4; }
  if (At(7))  { timeToActivation -= 0.3f; }
  if (At(8))  { stunMod += 4; }
  if (At(9))  { timeToActivation -= 0.3f; }
  if (At(10)) { stunMod += 10; baseCooldown -= 1; }

  if (ByGuardian()) {
    baseCooldown = 18; castTimeMod = 1.5f; recoveryTimeMod = 3; rangeMod = 99; damageMod = 2;
    aoeMod = 4.3f; timeToActivation = std::max(0.07f, PerTier(2.05f, -0.05f));
    // The count grows by 3 a tier: 10 at tier 2, 22 at tier 6.
    stunMod = PerTier(10, 1); numberOfInstances = 4 + 3 * tier; timeBetweenInstances = 0.5f;
    noRotate = true; needsTarget = false;
  }
  if (By("Luci")) {
    // A fixed 25 instances, which is what the guardian's formula gives at tier 7 (4 + 3 * 7).
    baseCooldown = 30; aoeMod = 6; stunMod = PerTier(14, 1); numberOfInstances = 25;
  }
}

// What the two showers of many small drops have in common.
void SkillRow::Storm(std::initializer_list<int> instancesByMastery) {
  // A damageModForInstances of 0 makes InstanceFactor give 1 for every drop. At -0.3, the drops
  // from the fourth on would sink to its floor of 0.3.
  baseCooldown = 9; damageMod = 0.3f; damageModForInstances = 0;
  numberOfInstances = ByMastery(instancesByMastery);
  soundOnLand = "softHit"; soundOnHit = soundOnCast = "";

  if (At(10)) { baseCooldown -= 1; }

  if (ByGuardian()) {
    // Gives a guardian's Hellfire a slow too, though its own row sets none.
    castTimeMod = 1; rangeMod = 5; damageMod = 0.6f; slowAmount = 0.5f;
    slowDuration = PerTier(3, 1); timeBetweenInstances = 0.1f; radiusBetweenInstances = 25;
  }
}

void SkillRow::Blizzard() {
  PlayerSkill({"attack", "magic", "ice", "drop", "debuff"});
  castTimeMod = 1.1f; rangeMod = 1.2f; aoeMod = 0.9f; timeToActivation = 0.6f;
  ultiTriggerMod = 0.25f; stunMod = 0; slowAmount = 0.6f; slowDuration = 2;
  radiusBetweenInstances = 16; timeBetweenInstances = 0.25f;
  // For a guardian this overwrites the cast time, range, slow, gap and radius set just above, so
  // those count only for other casters.
  Storm({14, 17, 19, 21, 24, 26, 29, 31, 33, 36});

  // Has to follow Storm, which assigns both fields. Tier 5 gives 32 + 15 = 47 drops at any
  // mastery.
  if (ByGuardian()) { baseCooldown = 8; numberOfInstances = 32 + 3 * tier; }
}

void SkillRow::Hellfire() {
  PlayerSkill({"attack", "magic", "fire", "drop"});
  castTimeMod = 1.4f; rangeMod = 1.4f; aoeMod = 0.75f; timeToActivation = 1; ultiTriggerMod = 0.13f;
  radiusBetweenInstances = 24; timeBetweenInstances = 0.1f;
  Storm({24, 28, 30, 32, 36, 38, 42, 44, 46, 51});

  if (ByGuardian()) { aoeMod = PerTier(0.9f, 0.1f); numberOfInstances = 32 + 5 * tier; }
  if (By("Vulpyro")) {
    baseCooldown = 11; damageMod = 1.4f; aoeMod = 1.3f; timeToActivation = 1.5f;
    // Clears the slow that Storm hands to guardians, and replaces the count above: 85 at tier 4
    // instead of 52.
    stunMod = 3; slowAmount = slowDuration = 0; numberOfInstances = 65 + 5 * tier;
    radiusBetweenInstances = 36;
  }
}

void SkillRow::ArcticMist() {
  PlayerSkill({"attack", "magic", "ice", "drop", "duration"});
  baseCooldown = 8.5f; castTimeMod = 0.8f; rangeMod = 1.3f; damageMod = 0.15f; aoeMod = 4;
  // StartMultiHit takes multiHitResetTime as its interval, after which a unit still inside can be
  // hit again. Steps 5, 7 and 10 bring it from 0.8 to 0.7, 0.6 and 0.4.
  durationMod = 1.4f; timeToActivation = 0.4f; multiHitResetTime = 0.8f; ultiTriggerMod = 0.25f;
  stunMod = 0; slowAmount = 0.75f; slowDuration = 1;
  soundOnLand = "coldWind";

  if (At(2))  { flatDuration += 1; slowAmount = 0.85f; }
  if (At(3))  { flatDuration += 1; slowAmount = 1.2f; }
  // The first two steps assign slowAmount and this one starts adding: 0.85, 1.2, 1.55, then 1.9 at
  // step 9.
  if (At(4))  { flatDuration += 1; slowAmount += 0.35f; }
  if (At(5))  { multiHitResetTime = 0.7f; rangeMod += 0.3f; Perk(BiggerRange); }
  // Ends at 9 because step 10 widens the area again and lists the perk under its "II" name
  // instead.
  if (At(6))  { aoeMod += 0.5f; PerkUntil(9, BiggerArea); }
  if (At(7))  { multiHitResetTime -= 0.1f; }
  if (At(8))  { flatDuration += 1; }
  if (At(9))  { slowAmount += 0.35f; }
  if (At(10)) { aoeMod += 1; multiHitResetTime -= 0.2f; baseCooldown -= 1;
                Perk(BiggerArea, "{0} II"); }

  if (ByGuardian()) { rangeMod = 5; aoeMod = 4; durationMod = 5.5f; }
  // Set when the At lines have already run, so it alters none of the values above.
  if (ByGuardian() && !By("Vulpyro")) { mastery = 5; }
}

void SkillRow::PoisonCloud() {
  EnemySkill({"attack", "magic", "drop", "duration", "poison"});
  baseCooldown = 8; castTimeMod = 0.8f; rangeMod = 1.3f; damageMod = 0.3f; aoeMod = 3;
  durationMod = 1.35f; timeToActivation = 0.4f; multiHitResetTime = 0.7f; ultiTriggerMod = 0.25f;
  stunMod = 0;
  soundOnLand = "poison";

  if (At(2))  { flatDuration += 1; }
  if (At(3))  { flatDuration += 1; }
  if (At(4))  { flatDuration += 1; }
  if (At(5))  { multiHitResetTime = 0.5f; rangeMod += 0.3f; Perk(BiggerRange); }
  if (At(6))  { aoeMod += 0.5f; PerkUntil(9, BiggerArea); }
  if (At(7))  { multiHitResetTime -= 0.1f; }
  if (At(8))  { flatDuration += 1; }
  if (At(9))  { multiHitResetTime -= 0.1f; }
  if (At(10)) { aoeMod += 1; Perk(BiggerArea, "{0} II"); }

  // Adds rather than assigns, so a pet keeps the gain from mastery: with all steps in, 0.3 becomes
  // 0.6.
  if (ByPet()) { multiHitResetTime += 0.3f; }
  if (ByGuardian()) {
    rangeMod = 5; aoeMod = 4; durationMod = PerTier(4.5f, 0.1f); timeToActivation = 0.8f;
    multiHitResetTime = 0.8f;
  }
  if (ByGuardian() && !By("Vulpyro")) { mastery = 5; }
}

void SkillRow::FireTrap() {
  PlayerSkill({"attack", "magic", "fire", "trap", "duration"});
  baseCooldown = 6.5f; castTimeMod = 0.6f; rangeMod = 0.35f; damageMod = 1.1f; flatDamage = 1;
  durationMod = 3; timeToActivation = 1; angleBetweenInstances = 80; timeBetweenInstances = 0;
  // SpawnExplosion arms the blast only if explodeDamageMod is above 0 and the skill is not
  // multi-hit. With explodeRangeMod at 2 the scale of the burst equals the width passed in, since
  // 2 * width / 2 = width.
  travelingEnd = "explode"; explodeRangeMod = 2; explodeDamageMod = 1;

  if (At(2))  { durationMod = 3.5f; }
  if (At(3))  { numberOfInstances += 1; }
  if (At(4))  { durationMod = 4; }
  if (At(5))  { numberOfInstances += 1; }
  if (At(6))  { durationMod = 4.5f; }
  if (At(7))  { timeToActivation = 0.5f; Perk(ActivatesFaster); }
  if (At(8))  { durationMod += 0.5f; }
  if (At(9))  { durationMod += 0.5f; }
  if (At(10)) { numberOfInstances += 1; baseCooldown -= 1; }

  if (ByGuardian()) { castEvenIfOutOfRange = true; }
}

void SkillRow::LightningWall() {
  PlayerSkill({"attack", "magic", "electric", "trap", "duration"});
  baseCooldown = 8; castTimeMod = 0.7f; rangeMod = 1.2f; aoeMod = 1.3f; timeToActivation = 0.8f;
  stunMod = 15; KBBaseTime = 0.3f; KBSpeed = 20; maxPierce = 2; canMultiHitSameTarget = true;
  angleBetweenInstances = 40; timeBetweenInstances = 0;
  soundOnStart = "thunder";

  if (At(2))  { durationMod = 1.2f; maxPierce = 3; }
  if (At(3))  { durationMod = 1.4f; maxPierce = 4; rangeMod = 1.4f; baseCooldown -= 1; }
  if (At(4))  { durationMod = 1.6f; maxPierce = 5; }
  if (At(5))  { rangeMod = 1.6f; numberOfInstances += 2; }
  if (At(6))  { durationMod = 1.8f; maxPierce = 6; }
  if (At(7))  { rangeMod = 2.1f; }
  if (At(8))  { maxPierce = 7; }
  if (At(9))  { maxPierce = 8; }
  if (At(10)) { maxPierce = kUnlimitedPierce; baseCooldown -= 1; }

  if (ByGuardian()) {
    rangeMod = 2; aoeMod = 2; durationMod = PerTier(1.5f, 0.1f); timeToActivation = 1;
    // The count follows the tier alone and drops the two instances of step 5.
    stunMod = PerTier(0, 1); numberOfInstances = tier;
    castBehind = castEvenIfOutOfRange = removeSmartAim = true;
  }
}

// clang-format on

}  // namespace tharn
