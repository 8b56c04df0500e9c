// The skills that move their caster.
#include <algorithm>

#include "game/skills/rules/skill_row.h"

namespace tharn {

using enum SkillPerk;

// clang-format off

void SkillRow::Teleport() {
  // PlayerSkill has to run before the ladder, because it can raise the mastery that At() reads.
  // The steps add up: at mastery 5 the cooldown is 10 - 1 - 0.5 - 0.5 = 8, and at mastery 10 it is
  // 6.
  PlayerSkill({"movement", "magic", "instant"});
  baseCooldown = 10; projectileToMaxRange = true;
  soundOnStart = "disappear";

  if (At(2))  { baseCooldown -= 1; }
  if (At(3))  { baseCooldown -= 0.5f; breaksKB = true; }
  if (At(4))  { baseCooldown -= 0.5f; breaksSlow = true; }
  if (At(5))  { breaksStun = true; }
  if (At(6))  { baseCooldown -= 0.5f; }
  if (At(7))  { baseCooldown -= 0.5f; }
  if (At(8))  { baseCooldown -= 0.5f; }
  if (At(9))  { baseCooldown -= 0.5f; }
  if (At(10)) { AddType("instinct"); }

  // Plain assignments after the ladder discard its cooldown cuts, while the breaks* flags it has
  // earned stay.
  if (ByGuardian()) { baseCooldown = 14; rangeMod = 3; }
}

void SkillRow::Blink() {
  EnemySkill({"movement", "magic", "instant"});
  // EnemySkill leaves mastery alone, so this uses the value clamped in the constructor: mastery 1
  // gives 8.5 and mastery 4 gives 7.
  baseCooldown = 9 - 0.5f * static_cast<float>(mastery); rangeMod = 3; breaksSlow = true;
  soundOnStart = "disappear";
}

void SkillRow::Dodge() {
  PlayerSkill({"electric", "movement", "magic", "attack", "aerial", "trap", "duration", "instant"});
  baseCooldown = 8; castTimeMod = 0.2f; rangeMod = 1.2f; damageMod = 1.5f; aoeMod = 0.9f;
  durationMod = 0.4f; stunMod = 15; flatMoveSpeed = 200; needsTarget = false; charaAnim = "idle";
  travelingEnd = "explode"; explodesOnAttack = true; explodeRangeMod = 5; explodeDamageMod = 1;
  soundOnStart = "disappear"; soundOnHit = "thunderShort";
  Perk(JumpsAway);

  // The first perk line shows at mastery 2 to 4 and the second from 5 on, so a card never carries
  // both. The speed goes from 200 to 400, then to 600 at step 5.
  if (At(2))  { flatMoveSpeed += 200; PerkUntil(4, BoostOfSpeed); }
  if (At(3))  { baseCooldown -= 1; AddType("instinct"); }
  if (At(4))  { baseCooldown -= 1; stunMod += 5; aoeMod += 0.2f; }
  if (At(5))  { stunMod += 5; flatMoveSpeed += 200; Perk(BoostOfSpeed, "{0} II"); }
  if (At(6))  { stunMod += 5; aoeMod += 0.2f; }
  if (At(7))  { durationMod += 0.3f; baseCooldown -= 1; }
  if (At(8))  { damageMod += 0.2f; }
  if (At(9))  { stunMod += 5; }
  if (At(10)) { breaksStun = true; }
}

void SkillRow::JumpAttack() {
  PlayerSkill({"force", "movement", "physical", "attack", "aerial"});
  baseCooldown = 7; castTimeMod = 0.2f; rangeMod = 1.1f; damageMod = 1.4f; flatMoveSpeed = 200;
  aimingStrategy = "furthest"; charaAnim = "attack";
  soundOnStart = "disappear"; soundOnHit = "fireBoom";

  // This step assigns where the next one adds, so the order matters: 250 at mastery 2, then 300
  // from 3 on. The perk line shows at mastery 2 alone.
  if (At(2))  { flatMoveSpeed = 250; PerkUntil(2, BoostOfSpeed); }
  if (At(3))  { flatMoveSpeed += 50; Perk(BoostOfSpeed, "{0} II"); }
  if (At(4))  { imuneStun = imuneKB = imuneSlow = true; }
  if (At(5))  { Perk(JumpBehindTarget); }
  if (At(6))  { stunMod += 3; }
  if (At(7))  { aoeMod += 0.2f; stunMod += 5; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { stunMod += 3; }
  // The stun starts from the default of 1 and reaches 1 + 3 + 5 + 3 + 3 + 10 = 25 here, or 2.5
  // seconds against an ordinary victim.
  if (At(10)) { stunMod += 10; lifesteal = 0.1f; }

  // Guardians replace the ladder's stun and area with a line through their tiers: tier 4 gives an
  // area factor of 1.2 and a stun of 18. What is not assigned here, such as lifesteal, still comes
  // from mastery.
  if (ByGuardian()) {
    castTimeMod = 1; rangeMod = 3; flatMoveSpeed = 150; aoeMod = PerTier(0.6f, 0.15f);
    stunMod = PerTier(10, 2);
    imuneStun = imuneKB = imuneSpecialKB = breaksSlow = removeSmartAim = true;
  }
}

void SkillRow::JumpCrush() {
  EnemySkill({"movement", "physical", "attack", "force", "aerial"});
  baseCooldown = 12; castTimeMod = 0.2f; damageMod = 1.2f; flatMoveSpeed = 100;
  aimingStrategy = "furthest";
  // The empty cast sound is deliberate silence. Left at "default", ChooseSounds would give this
  // physical attack the sword sound.
  soundOnStart = "disappear"; soundOnHit = "fireBoom"; soundOnCast = "";

  if (At(2))  { flatMoveSpeed = 200; }
  if (At(3))  { imuneStun = imuneKB = true; }
  if (At(4))  { stunMod = 15; }

  if (ByGuardian()) { castTimeMod = 1; rangeMod = 3; flatMoveSpeed = 150; stunMod = 15; }
}

void SkillRow::Charge() {
  PlayerSkill({"cut", "attack", "movement", "physical"});
  baseCooldown = 7; castTimeMod = 0.2f; rangeMod = 1.6f; damageMod = 0.4f; aoeMod = 0;
  flatMoveSpeed = 150; damageModForInstances = -0.35f; bonusFromMovedDistance = 3; imuneStun = true;
  aimingStrategy = "furthest"; charaAnim = "move";

  if (At(2))  { flatRange = 2.5f; Perk(BiggerRange); }
  // Speed climbs 150, 300, 500, 700 at steps 3, 5 and 10, and each perk line ends where the next
  // begins.
  if (At(3))  { flatMoveSpeed += 150; PerkUntil(4, MoveFaster); }
  if (At(4))  { stunMod += 3; }
  if (At(5))  { imuneKB = true; flatMoveSpeed += 200; PerkUntil(9, MoveFaster, "{0} II"); }
  if (At(6))  { stunMod += 3; }
  if (At(7))  { damageMod += 0.15f; }
  if (At(8))  { stunMod += 3; }
  if (At(9))  { stunMod += 3; }
  if (At(10)) { flatMoveSpeed += 200; Perk(MoveFaster, "{0} III"); }

  if (ByPet()) { moveToMaxRange = true; }
  if (ByGuardian()) {
    castTimeMod = 1.3f; rangeMod = 4; damageMod = 0.55f; bonusFromMovedDistance = 1.5f;
    // Raised after the ladder, so the extra mastery unlocks no step in this row; it only stays in
    // the finished definition.
    mastery += 1; flatMoveSpeed = PerTier(200, 50); KBSpeed = 20;
    KBBaseTime = PerTier(0.5f, 0.1f); stunMod = PerTier(20, 2);
    imuneKB = breaksSlow = moveToMaxRange = removeSmartAim = true; imuneSlow = tier > 4;
  }
  // Must follow the general guardian block, whose values it partly replaces. The floor of 0.1 is
  // reached at tier 24; without it the factor would hit zero at tier 26, and SettleCastTime would
  // treat the skill as instant.
  if (By("Glacius")) {
    castTimeMod = std::max(0.1f, PerTier(1.3f, -0.05f)); flatMoveSpeed = PerTier(200, 100);
    stunMod = PerTier(20, 5); imuneSpecialKB = true; imuneSlow = tier > 2;
  }
}

// clang-format on

}  // namespace tharn
