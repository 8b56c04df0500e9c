// What a skill is, before its caster's stats come into it: the result of its row, its mastery and
// its mods.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"

namespace tharn {

// A gain that a card announces in words, because no number on it would show it.
enum class SkillPerk {
  ActivatesFaster,
  AttractsEnemiesToCenter,
  BackToYou,
  BiggerArea,
  BiggerRange,
  BoostOfSpeed,
  CatchesEnemies,
  ExplodesAtTheEnd,
  Invisibility,
  JumpBehindTarget,
  JumpsAway,
  MoveFaster,
  MultiHit,
  TravelsFaster,
};

struct PerkLine {
  SkillPerk perk;
  std::string_view format;  // {0} is the perk in the player's language, {1} the word for power.
};

// The part of a definition that the final values go on to change: the combo breaker slot, the
// spacing of several instances and a cast time that comes to nothing.
struct SkillTuning {
  static constexpr float kUnset = -1;
  static constexpr float kUsualInstanceFalloff = -0.2f;

  float angleBetweenInstances = kUnset;
  float radiusBetweenInstances = kUnset;
  float distanceBetweenInstances = kUnset;
  float timeBetweenInstances = kUnset;
  float damageModForInstances =
      kUsualInstanceFalloff;    // Added to the damage factor for each further instance.
  float multiHitResetTime = 0;  // Seconds until a lasting effect hits the same unit again.
  float KBSpeed = 10;
  bool instant = false;   // Cast without a cast time.
  bool instinct = false;  // Usable during other casts.
  bool breaksKB = false, breaksStun = false, breaksSlow = false;
};

struct SkillDefinition : SkillTuning {
  static constexpr int kUnlimitedPierce = -1;

  std::vector<std::string> types;  // Tags such as "attack", "fire" and "projectile".
  std::vector<PerkLine> perks;
  int mastery = 1;  // With the account's bonuses.
  int level = 1;
  int tier = 1;  // That of a casting guardian.

  float baseCooldown = 0;
  float flatDamage = 0, flatHeal = 0, flatRange = 0, flatAoe = 0, flatDuration = 0;
  float flatCastSpeed = 0, flatMoveSpeed = 0, flatBuffAmount = 0;
  float damageMod = 1, healMod = 1, rangeMod = 1, aoeMod = 1, durationMod = 1;
  float castTimeMod = 1, moveSpeedMod = 1, recoveryTimeMod = 1;

  // Casting and aiming.
  bool needsTarget = true;
  bool smartAim = false, removeSmartAim = false;
  std::string aimingStrategy;  // "furthest" or empty.
  bool castBehind = false, castEvenIfOutOfRange = false, dropCanAimOutOfMap = false;
  bool moveToMaxRange = false, noRotate = false, removeMeleeOffset = false;
  bool imuneStun = false, imuneKB = false, imuneSpecialKB = false,
       imuneSlow = false;  // While it is in use.
  std::string charaAnim;
  float animSpeed = 1;

  // The effects that a cast makes.
  int numberOfInstances = 1;
  bool instancesSameSpot = false;
  float timeToActivation = 0;
  std::string projectileMovement;  // "straight" or "spiral".
  float travelingSpeed = 0;        // Seconds per map unit: smaller is faster.
  float travelingTime = 0;
  std::string travelingEnd = "contact";  // Or "explode"; empty flies through everything.
  bool projectileStartFromCenter = false, projectileToMaxRange = false;
  bool backToCaster = false, backToCasterCanHitAgain = false;
  bool backToStart = false, backToStartCanHitAgain = false;
  float waitUntilBack = 0;
  int maxPierce = 0;
  bool canMultiHitSameTarget = false, canPierceDemons = false, explodesOnAttack = false;
  float explodeRangeMod = 1, explodeDamageMod = 0;

  // What a hit does besides its damage.
  float stunMod = 1;  // Tenths of a second against an ordinary victim.
  float KBBaseTime = 0;
  float slowAmount = 0, slowDuration = 0;
  float lifesteal = 0;
  float bonusFromMovedDistance = 0;
  float selfInflictedDamagePercent = 0;
  float ultiTriggerMod = 1;  // How much one hit charges the ultimate.

  // A name that is empty, or still "default" when the definition is complete, plays nothing.
  std::string soundOnHit = "default", soundOnCast = "default", soundOnLand = "default";
  std::string soundOnStart = "default", soundOnBlocked = "default";

  bool HasType(std::string_view type) const;
  void AddType(std::string_view type);

  // The sum of an account's bonuses for the skill's types and for "all".
  template <class Amount>
  double SumForTypes(const OrderedMap<std::string, Amount>& bonuses) const {
    double sum = 0;
    for (const auto& [type, amount] : bonuses) {
      if (type == "all" || HasType(type)) sum += amount;
    }
    return sum;
  }

  bool IsMelee() const;
  bool isHelpful() const { return HasType("buff") || HasType("heal"); }
  bool isJump() const { return HasType("movement") && HasType("aerial"); }
  // Whether an effect that follows its caster stays in front of it rather than around it.
  bool hasOffset() const { return HasType("physical") && !HasType("360"); }
};

}  // namespace tharn
