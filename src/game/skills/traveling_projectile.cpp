/*
 * Carries a projectile along its path or arms a trap, strikes whom it touches and makes it go off.
 * SetSkill places the effect and starts its course, which opens the collider after the time to
 * activation. Contacts and the end of the course both lead to Explode or Remove. The parent holds
 * position and scale and outlives this object, which holds the rotation and the collider. Only the
 * client that owns the caster strikes and decides on explosions by contact; it then tells the
 * others.
 */
#include "game/skills/traveling_projectile.h"

#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "game/data/tools.h"
#include "game/skills/effect_steps.h"
#include "game/skills/skill.h"
#include "game/units/character.h"
#include "game/units/layers.h"

namespace tharn {
namespace {

constexpr float kAftermath = 3;  // Seconds for the sound and the trails to fade.
constexpr float kUnarmedOpacity = 0.4f;
constexpr float kSpiralGrowth = 10;
constexpr float kSpiralFlattening = 1.5f;
constexpr float kWidestSpiral = 100;

}  // namespace

void TravelingProjectile::OnCreate() {
  if (!parent) parent = Self().Parent();
  if (!myCollider) myCollider = Get<Collider>();
  myCollider->SetEnabled(false);
}

// The flag spares an effect that is still waiting for SetSkill and so has no skill yet.
void TravelingProjectile::OnFrame() {
  // Everything else relies on this: an effect does not outlive its skill by a single step.
  if (isSetUp_ && (!skill || !caster)) parent->Destroy();
}

void TravelingProjectile::SetSkill(Skill& castSkill, Vec3 from, Vec3 to, int index) {
  // This must come first, since everything below reads the fields of the cast. A trap is put
  // straight at the target but turned along the line from its caster; a projectile starts at its
  // starting point.
  TakeCast(castSkill, from, to, index);
  const bool isTrap = skill->HasType("trap");
  parent->SetPosition(isTrap ? target : startingPos);
  parent->SetLocalScale(skill->aoe);
  Self().SetLocalRotation((target - (isTrap ? caster->Position() : startingPos)).XY().Angle());

  if (muzzlePrefab && useMuzzle) {
    SpawnBurst(muzzlePrefab, *skill, startingPos, skill->aoe / 2, Self().LocalRotation());
  }
  PlayEffectSound(*skill, Self().FindInParents<SoundSource>(), skill->soundEffectOnCast);
  if (skill->HasType("attack") && IsHostileToViewer(*caster)) ShowDanger();
  course_ = StartRoutine(isTrap ? TrapAnim() : ProjectileAnim());
}

void TravelingProjectile::ShowDanger() {
  if (dangerRim) dangerRim->SetActive(true);
  // Each part keeps its own opacity and takes only the hue.
  for (const Ref<Drawable>& part : partsToColor) part->color = kDangerColor.WithAlpha(part->color.a);
}

void TravelingProjectile::ActivateCollider() {
  StartMultiHit(*this, *skill, *myCollider, hasCollided);
  myCollider->SetEnabled(true);
}

Routine TravelingProjectile::ProjectileAnim() {
  // The target has to be settled before StraightMovement, which in this case takes the full range
  // as the length of the flight.
  if (!skill->projectileToMaxRange) {
    target = Tools::CalculateTargetInRange(skill->range, target.XY(), startingPos.XY(), true);
  }
  if (skill->finalTimeToActivation > 0) co_await GameSeconds(skill->finalTimeToActivation);
  ActivateCollider();
  if (skill->projectileMovement == "spiral") {
    co_await SpiralMovement();
  } else if (skill->projectileMovement == "straight") {
    co_await StraightMovement();
  } else {
    // It has no path of its own: it waits where it is for a blow, a call or its removal.
    co_return;
  }
  Explode();
}

// The "speed" is seconds per unit of distance, so a larger value is slower: 0.05 over 10 units
// takes half a second. A positive travelling time overrides it whatever the distance.
float TravelingProjectile::FlightTime(float distance) const {
  return skill->travelingTime > 0 ? skill->travelingTime : skill->finalTravelingSpeed * distance;
}

Routine TravelingProjectile::StraightMovement() {
  const float length = skill->projectileToMaxRange
                           ? std::min(skill->range, Distance(startingPos, target))
                           : skill->range;
  co_await Fly(startingPos, [this] { return target; }, FlightTime(length));
  // If both returns are set, the one to the start wins.
  if (skill->backToStart || skill->backToCaster) co_await ComeBack(!skill->backToStart);
}

Routine TravelingProjectile::ComeBack(bool toCaster) {
  // Clearing the record of victims lets those hit on the way out be hit again on the way back.
  if (toCaster ? skill->backToCasterCanHitAgain : skill->backToStartCanHitAgain) {
    ResetCollider(*myCollider, hasCollided);
  }
  if (skill->waitUntilBack > 0) co_await GameSeconds(skill->waitUntilBack);

  // A caster who goes meanwhile is met where it was last seen.
  Vec3 lastSeen = caster ? caster->Position() : parent->Position();
  auto home = [this, toCaster, lastSeen]() mutable {
    if (toCaster && caster) lastSeen = caster->Position();
    return toCaster ? lastSeen : startingPos;
  };
  // The time is fixed when the return begins. If the caster walks off, the projectile still
  // arrives on time and simply flies faster. Dark Matter stretches 2 seconds to 3 towards the
  // caster and to 2.8 towards the start.
  float seconds = FlightTime(Distance(parent->Position(), home()));
  if (skill->skillName == "Dark Matter") seconds *= toCaster ? 1.5f : 1.4f;
  co_await Fly(parent->Position(), home, seconds);
}

// The end point is asked for anew each frame, so it may move during the flight. A time of zero
// skips the loop, and with it the division, and jumps to the end. The last line is needed because
// the final frame usually falls short of it.
Routine TravelingProjectile::Fly(Vec3 from, std::function<Vec3()> to, float seconds) {
  for (float elapsed = 0; elapsed < seconds; elapsed += DeltaTime()) {
    parent->SetPosition(Lerp(from, to(), elapsed / seconds));
    co_await NextFrame();
  }
  parent->SetPosition(to());
}

// Here the skill's travelling speed is in radians a second.
Routine TravelingProjectile::SpiralMovement() {
  // The radius grows by 10 a second and the height is divided by 1.5: after 2 seconds the path is
  // 20 wide of its start along x but only 13.3 along y. The limit of 100 is measured from the
  // caster, not from the start, and is the only end if no travelling time is set.
  for (float elapsed = DeltaTime();; elapsed += DeltaTime()) {
    const Vec2 turned = Vec2::FromAngle(skill->finalTravelingSpeed * elapsed * kRadToDeg) *
                        (kSpiralGrowth * elapsed);
    parent->SetPosition(startingPos + Vec3{turned.x, turned.y / kSpiralFlattening});
    if (skill->travelingTime > 0 && elapsed >= skill->travelingTime) co_return;
    if (Distance(parent->Position(), caster->Position()) > kWidestSpiral) co_return;
    co_await NextFrame();
  }
}

Routine TravelingProjectile::TrapAnim() {
  // It is faint until it is armed.
  const Ref<DrawGroup> look = Get<DrawGroup>();
  if (look) look->opacity = kUnarmedOpacity;
  if (skill->finalTimeToActivation > 0) co_await GameSeconds(skill->finalTimeToActivation);
  if (look) look->opacity = 1;

  // The layer is set before the collider opens, so that its first contacts already meet a trap.
  Self().layer = Layer::kTrap;
  ActivateCollider();
  co_await GameSeconds(skill->duration);
  if (skill->travelingEnd == "explode") {
    Explode();
  } else {
    Remove();
  }
}

void TravelingProjectile::OnContactEnter(Collider& other) {
  const Ref<Character> victim = UnitOf(other);
  if (!skill || !caster || !victim || !skill->HitsCharacters(*victim)) return;
  if (Contains(hasCollided, victim) && !skill->canMultiHitSameTarget) return;

  if (caster->view->IsMine()) {
    // A trap that explodes does all its damage that way.
    const bool blowsUp = skill->HasType("trap") && skill->travelingEnd == "explode";
    if (!blowsUp) Strike(*skill, *victim, Position(), IsBlastedBy(*victim), instanceIndex);
    if (blowsUp || IsSpentOn(*victim)) ExplodeMulti();
  }
  // Every client keeps this record, not just the caster's. The count goes up after IsSpentOn has
  // looked at it, so that it holds only earlier contacts.
  hasCollided.push_back(victim);
  ++targetPierced;
}

// What is still caught in it once it has gone off is hit the harder at its very middle, unless it
// is a blow or a missile.
bool TravelingProjectile::IsBlastedBy(const Character& victim) const {
  if (!hasExploded || skill->HasType("physical") || skill->HasType("projectile") ||
      !IsAtTheHeart(Position(), victim)) {
    return false;
  }
  const Vec2 here = Position().XY(), there = victim.Position().XY();
  Log::Info("{} crit cos close to center of explosion (trav proj) ({}, {}) ({}, {}) {}",
            skill->skillName, here.x, here.y, there.x, there.y, Distance(here, there));
  return true;
}

bool TravelingProjectile::IsSpentOn(const Character& victim) const {
  const int pierce = skill->finalMaxPierce;
  // With a pierce of 2 the first two victims find 0 and 1 and let it pass, and the third finds 2.
  // A demon or a pet may still fail to stop it below.
  if (pierce == SkillDefinition::kUnlimitedPierce || targetPierced < pierce) return false;
  if (victim.IsDemon() && skill->canPierceDemons) return false;
  if (skill->HasType("trap")) return skill->travelingEnd.empty();
  return skill->travelingEnd == "contact" && !victim.IsPet();
}

// The collider closes even if it has gone off already, but the others are told only once. They
// find their own copy by the unique id.
void TravelingProjectile::ExplodeMulti() {
  myCollider->SetEnabled(false);
  if (hasExploded) return;
  Explode();
  caster->view->Call<&Character::ExplodeTargetProjectile>(rooms::Target::Others, uniqueId);
}

void TravelingProjectile::Explode() {
  if (hasExploded || !skill || !caster) return;
  // Set first, since contacts in the one frame left before removal are judged as part of the blast
  // by IsBlastedBy.
  hasExploded = true;
  course_.Stop();
  SpawnExplosion(hitPrefab, *skill, myCollider->Bounds().Center(), parent->LocalScale().x,
                 Self().LocalRotation(), instanceIndex);
  Remove();
}

// The trails move to the parent because this object goes after a frame, while the parent stays 3
// seconds for them to fade.
void TravelingProjectile::Remove() {
  for (const Ref<Particles>& trail : trails) {
    trail->Stop();
    trail->Self().MoveUnder(parent);
  }
  parent->DestroyAfter(kAftermath);
  StartRoutine(DestroySkill());
}

// One more frame lets it hit whatever stands on the last stretch of its way.
Routine TravelingProjectile::DestroySkill() {
  co_await NextFrame();
  Self().Destroy();
}

}  // namespace tharn
