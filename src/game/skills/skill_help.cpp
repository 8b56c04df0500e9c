// The hits that do good: heals, buffs and stolen life.
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/heal_done.h"
#include "game/skills/hit_maths.h"
#include "game/skills/skill.h"
#include "game/stage/stage_manager.h"
#include "game/units/character.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

using rooms::Target;

constexpr float kCriticalHeal = 1.5f;

// A pet that helps its own owner is counted as helping itself, while an owner who helps the pet
// falls under "Others".
const char* TargetKind(const Character& caster, const Character& helped) {
  return &helped == &caster || (caster.IsPet() && caster.owner == &helped) ? "Self" : "Others";
}

void ShowNumber(const Character& helped, int points, Vec3 place, bool isCrit) {
  Object& number = Use<rooms::Client>().Create("Heal", place);
  number.FindInChildren<HealDone>()->text->SetNominalSize((helped.IsGuardian() ? 21.f : 15.f) +
                                                 (isCrit ? 4.f : 0.f));
  number.FindInChildren<rooms::View>()->Call<&HealDone::UpdateValue>(Target::All,
                                                                     std::to_string(points));
}

}  // namespace

void Skill::Help(Character& victim, const SkillHit& hit) {
  if (!HitsCharacters(victim)) return;

  if (HasType("heal")) {
    // The critical bonus is applied and rounded before the instance factor comes in: a roll of 10
    // becomes 15, and a factor of 0.8 then makes it 12.
    auto amount = static_cast<float>(RandomRange(heal * hit.extraMod));
    if (hit.isCrit) amount = Round(kCriticalHeal * amount);
    const Vec3 overhead = hit.impactPosition + Vec3{0, victim.myCollider->Bounds().Height() / 2};
    RestoreHealth(victim,
                  RoundToInt(amount * InstanceFactor(damageModForInstances, hit.instanceIndex)),
                  overhead, hit.isCrit);
  }
  if (HasType("buff")) {
    if (!isMuted) victim.audioSource->PlayOneShot(soundEffectOnHit);
    victim.BuffEffect(this);
    if (caster != &victim && caster->IsPlayer() && victim.IsPlayer()) {
      caster->view->Call<&Character::SetUtilityDone>(Target::All, skillName, "Others", 1);
    }
  }
}

void Skill::StealLife(Character& victim, int dealt) {
  // Rounding up makes even a small share worth a point: 0.1 of 3 damage is 0.3 and gives 1. A
  // share of zero stays zero and is dropped by RestoreHealth.
  RestoreHealth(*caster, CeilToInt(finalLifesteal * static_cast<float>(dealt)),
                caster->myCollider->ClosestPoint(victim.Position().XY()), false);
}

// Heals and stolen life both end here. The sound goes by the points passed in, ahead of the
// friendly-fire cut, so a heal that the cut brings to nothing is still heard. The halving is a
// whole-number division: 7 points become 3, and 1 becomes 0 and goes no further.
void Skill::RestoreHealth(Character& victim, int points, Vec3 shownAt, bool isCrit) {
  if (points > 0 && !isMuted) victim.audioSource->PlayOneShot(soundEffectOnHit);
  if (caster->stageManager && caster->stageManager->friendlyFire) {
    points = RoundToInt(FlattenForPlayers(static_cast<float>(points), healMod, isUltimate())) / 2;
  }
  if (points <= 0) return;

  // Read before the call, because the statistic takes the rise in health and not the points sent:
  // 20 points that lift 95 to 100 count as 5.
  const int before = victim.health;
  victim.view->Call<&Character::ReceiveHealing>(Target::AllBuffered, points, true);
  ShowNumber(victim, points, shownAt, isCrit);
  if (caster->IsPlayer() && victim.IsPlayer()) {
    caster->view->Call<&Character::SetHealingDone>(
        Target::All, skillName, TargetKind(*caster, victim), victim.health - before);
  }
}

}  // namespace tharn
