// From a definition to final values: stats and account bonuses, then shades, slots and spacing.
#include <algorithm>
#include <cmath>

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

constexpr float kUnset = SkillTuning::kUnset;
constexpr int kUnlimitedPierce = SkillDefinition::kUnlimitedPierce;

// The factor for that many percent more.
float More(float percent) { return percent / 100 + 1; }

// An account stands in for the unit that it would be in battle.
CasterSnapshot WithStatsOf(const UserData& user, CasterSnapshot caster) {
  constexpr float kUsualBodySize = 3.5f;
  caster.power = user.power;
  caster.range = user.range;
  caster.aoe = user.aoe;
  caster.cdreduc = user.cdreduc;
  caster.recoverySpeed = user.hitRecovery;
  caster.castSpeed = user.castSpeed;
  caster.moveSpeed = user.moveSpeed;
  caster.bodySize = kUsualBodySize * More(std::abs(user.skinSizeBonus));
  caster.user = &user;
  return caster;
}

// What mastery and level add to the base numbers; which of them grow depends on the skill's kind.
struct Growth {
  float damage = 0, heal = 0, range = 0, duration = 0;
};

Growth GrowthOf(const SkillDefinition& skill) {
  const float fromLevel = SkillRules::LevelBonus(skill.level);
  const float aboveFirst = static_cast<float>(skill.mastery) - 1;
  const float steps = std::max(aboveFirst, 0.f);
  const float fast = aboveFirst / 5 + 1, slow = aboveFirst / 10 + 1;
  // A share is taken of the level bonus and of the mastery each on its own: in floats that is not
  // the same as a share of their sum.
  const auto share = [&](float part, float perStep) {
    return part * fromLevel + part * perStep * steps;
  };

  if (skill.HasType("heal")) return {.heal = fromLevel + fast * steps};
  if (skill.HasType("buff")) return {.duration = share(0.3f, slow)};
  if (skill.HasType("movement")) {
    return skill.HasType("attack") ? Growth{.damage = share(0.7f, fast), .range = share(1.5f, slow)}
                                   : Growth{.range = share(2.1f, slow)};
  }
  return skill.HasType("attack") ? Growth{.damage = fromLevel + fast * steps} : Growth{};
}

// One pass over one skill.
class ValuePass {
 public:
  ValuePass(SkillRules& skill, const CasterSnapshot& stats) : skill_(skill), stats_(stats) {}

  void SetStrengthAndReach();
  void SetTimes();
  void SetCounts();
  void SetHitEffects();
  void WeakenForShade();
  void EmpowerUltimate();
  void TurnIntoBreaker();
  void SpaceInstances();

 private:
  template <class Bonuses>
  float Bonus(Bonuses AccountTotals::* bonuses) const {
    return stats_.user ? static_cast<float>(skill_.SumForTypes(stats_.user->*bonuses)) : 0;
  }
  bool Has(std::string_view type) const { return skill_.HasType(type); }
  bool LastsInsteadOfAmount() const {
    return Contains(Cst::BUFFS_WITH_NO_AMOUNT, skill_.skillName);
  }

  void SpreadBreaker();
  void AddBreakerInstances();
  void SpaceStrikes();

  SkillRules& skill_;
  const CasterSnapshot& stats_;
};

void ValuePass::SetStrengthAndReach() {
  SkillRules& s = skill_;
  const Growth growth = GrowthOf(s);
  const float power = More(stats_.power);
  s.damage = std::max(s.damageMod * (power * (growth.damage + 5 + s.flatDamage)), 1.f);
  s.heal = s.healMod * (power * (growth.heal + 5 + s.flatHeal));
  s.range = s.rangeMod * (More(stats_.range) * (growth.range + 12 + s.flatRange));
  s.moveSpeed = (stats_.moveSpeed + s.flatMoveSpeed) * s.moveSpeedMod;

  // A strike has to reach out of its caster's own body.
  const float body = s.followsCaster() ? std::sqrt(stats_.bodySize) + 1 : 1;
  s.aoe = More(Bonus(&AccountTotals::globalArea)) * body *
          (s.aoeMod * (stats_.aoe / 100 + (s.flatAoe + 4)));

  const float longer = More(Bonus(&AccountTotals::globalDuration));
  const float stronger = More(Bonus(&AccountTotals::globalBuffAmount));
  s.duration = s.durationMod * (longer * (growth.duration + 2.5f + s.flatDuration));
  s.buffAmount = stronger * s.flatBuffAmount;
  if (LastsInsteadOfAmount()) s.duration *= stronger;
}

void ValuePass::SetTimes() {
  SkillRules& s = skill_;
  s.cdreduc = 1 - stats_.cdreduc / (100 * Cst::CDREDUC_DIVIDER);
  s.cooldown = std::max(s.cdreduc * s.baseCooldown, 1.f);
  if (stats_.user)
    s.cooldown -= static_cast<float>(stats_.user->targettedCDReduce.Get(s.skillName));

  const float haste = std::max(0.1f, (stats_.castSpeed + s.flatCastSpeed) / 100 + 1.5f);
  s.castTime = More(-Bonus(&AccountTotals::globalCastSpeed)) * s.castTimeMod / haste;
  if (stats_.kind == CasterKind::Player) s.castTime /= 2;
  if (s.castTime <= 0) {
    s.instant = true;
    s.castTime = 0;
  }

  s.recoveryTime = 2 / More(stats_.recoverySpeed) * s.recoveryTimeMod;
  s.finalTravelingSpeed = s.travelingSpeed / More(Bonus(&AccountTotals::globalFasterProjectiles));
  s.finalTimeToActivation = s.timeToActivation / More(Bonus(&AccountTotals::globalFasterDrops));
}

void ValuePass::SetCounts() {
  // Each instance becomes an object on every client, so no record may ask for millions.
  constexpr int kMostInstances = 500;
  SkillRules& s = skill_;
  s.finalNumberOfInstances =
      Clamp(SaturatingAdd(s.numberOfInstances, ToInt(Bonus(&AccountTotals::globalPlusInstances))),
            0, kMostInstances);
  s.finalMaxPierce = s.maxPierce;
  if (Has("projectile") && s.maxPierce != kUnlimitedPierce) {
    s.finalMaxPierce =
        SaturatingAdd(s.maxPierce, ToInt(Bonus(&AccountTotals::globalProjectilePierce)));
  }
}

void ValuePass::SetHitEffects() {
  SkillRules& s = skill_;
  const float debuff = More(Bonus(&AccountTotals::globalDebuffAmount));
  s.finalSlowAmount = s.slowAmount * debuff;
  s.finalSlowDuration = s.slowDuration * debuff;
  s.KBTime = Bonus(&AccountTotals::globalKnockback) + s.KBBaseTime;
  s.stunTime = More(Bonus(&AccountTotals::globalStunInflicted)) * s.stunMod;
  s.finalLifesteal = Bonus(&AccountTotals::globalLifesteal) / 100 + s.lifesteal;
}

void ValuePass::WeakenForShade() {
  SkillRules& s = skill_;
  s.damage *= Cst::SHADE_MULTIPLIER;
  s.heal *= Cst::SHADE_MULTIPLIER;
  s.stunTime = 0;
  s.aoe *= 0.5f;
  s.castTime *= 2;
}

void ValuePass::EmpowerUltimate() {
  SkillRules& s = skill_;
  if (Has("buff")) {
    s.aoe *= 1.8f;
    s.duration *= LastsInsteadOfAmount() ? 2.5f : 2;
    s.buffAmount *= 2;
  } else {
    s.aoe *= Has("360") ? 1.4f : 1.8f;
    s.duration *= 1.5f;
  }
  s.cooldown *= 2;
  s.damage *= 2.4f;
  s.heal *= 2;
  s.range *= 1.7f;
  s.castTime *= 1.25f;
  s.finalMaxPierce = kUnlimitedPierce;
}

void ValuePass::AddBreakerInstances() {
  skill_.finalNumberOfInstances = std::min(skill_.finalNumberOfInstances + 2, 10);
  skill_.radiusBetweenInstances = 50;
}

void ValuePass::SpreadBreaker() {
  SkillRules& s = skill_;
  if (s.followsCaster()) {
    s.aoe *= 1.5f;
  } else if (Has("projectile")) {
    s.angleBetweenInstances = 45;
    s.finalNumberOfInstances += 7;
    s.range *= 1.4f;
  } else if (Has("drop")) {
    AddBreakerInstances();
    s.timeBetweenInstances = 0.25f;
    s.finalTimeToActivation = Has("heal") ? 0 : 0.2f;
    s.range *= 2;
    s.aoe *= 1.5f;
  } else if (Has("movement")) {
    s.range *= 10;
  }
}

// A combo breaker does little harm: it goes off at once and all around, to win its caster room.
void ValuePass::TurnIntoBreaker() {
  SkillRules& s = skill_;
  SpreadBreaker();
  if (Has("buff")) {
    s.buffAmount *= 2.6f;
    s.duration *= 0.4f;
  }
  if (Has("trap")) {
    s.duration = std::min(s.duration, 3.f);
    AddBreakerInstances();
  }
  if (Has("heal")) {
    s.finalNumberOfInstances = 1;
    // It must not give back more than half the damage that charged it.
    if (stats_.user)
      s.heal = std::min(s.heal, stats_.user->damageReceivedNeededForComboBreaker / 2.f);
  }
  if (s.multiHitResetTime > 0) {
    s.multiHitResetTime = 0;
    s.duration = std::min(s.duration, 1.5f);
    s.finalNumberOfInstances = std::max(s.finalNumberOfInstances, 4);
  }
  if (s.KBTime == 0) s.KBSpeed = 4;
  if (Has("attack")) {
    s.stunTime += 20;
    s.KBTime += 1.2f;
  }
  s.damage = s.damage * (Has("projectile") ? 0.25f : 0.65f) * 0.3f;
  s.damageModForInstances = 0;
  s.castTime = 0;
  s.instant = s.instinct = s.breaksKB = s.breaksStun = s.breaksSlow = true;
}

void SetIfUnset(float& spacing, float value) {
  if (spacing == kUnset) spacing = value;
}

bool IsUnspaced(const SkillTuning& s) {
  return s.distanceBetweenInstances == kUnset && s.angleBetweenInstances == kUnset &&
         s.radiusBetweenInstances == kUnset;
}

// Blows march forward, bites come again on the same spot, and cuts fan out.
void ValuePass::SpaceStrikes() {
  SkillRules& s = skill_;
  if (Has("force") && IsUnspaced(s)) {
    if (s.skillName == "Bloody Bite") {
      s.timeBetweenInstances = 0.7f;
    } else {
      s.distanceBetweenInstances = s.aoe;
      SetIfUnset(s.timeBetweenInstances, 0.35f);
    }
  }
  if (Has("cut") && IsUnspaced(s)) {
    s.angleBetweenInstances = 45;
    SetIfUnset(s.timeBetweenInstances, 0.2f);
  }
}

void ValuePass::SpaceInstances() {
  SkillRules& s = skill_;
  if (!Has("attack") && !Has("heal")) s.finalNumberOfInstances = 1;
  if (s.finalNumberOfInstances < 2) return;

  if (Has("drop") && s.distanceBetweenInstances == kUnset && s.radiusBetweenInstances == kUnset) {
    s.radiusBetweenInstances = s.aoe;
  } else if (Has("projectile")) {
    SetIfUnset(s.angleBetweenInstances, 15);
  }
  if (!Has("360")) {
    SpaceStrikes();
  } else if (s.damageModForInstances == SkillTuning::kUsualInstanceFalloff) {
    s.damageModForInstances = -0.3f;
  }
  SetIfUnset(s.timeBetweenInstances,
             s.IsMelee() || Has("movement") ? 0.6f : s.finalTimeToActivation);
  // A buff is spaced as if it had them all, but comes once.
  if (Has("buff")) s.finalNumberOfInstances = 1;
}

}  // namespace

void SkillRules::UpdateValues(const UserData* user, bool isSkillChoice,
                              const CasterSnapshot& caster) {
  if (skillName.empty()) return;
  static_cast<SkillTuning&>(*this) = definedTuning_;
  if (caster.kind == CasterKind::Guardian) tier = caster.tier;

  const CasterSnapshot stats = user ? WithStatsOf(*user, caster) : caster;
  ValuePass pass(*this, stats);
  pass.SetStrengthAndReach();
  pass.SetTimes();
  pass.SetCounts();
  pass.SetHitEffects();
  if (caster.isShade) pass.WeakenForShade();
  if (!isSkillChoice && isUltimate()) pass.EmpowerUltimate();
  if (!isSkillChoice && isComboBreaker()) pass.TurnIntoBreaker();
  pass.SpaceInstances();
}

}  // namespace tharn
