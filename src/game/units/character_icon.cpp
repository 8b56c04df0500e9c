/*
 * Turns contacts between bodies into game effects on the client that owns the unit. A new contact
 * is sorted in a fixed order: a charge hits, a knock-back into a guardian crashes, and what
 * remains is a plain push. A lasting contact can only push. Pushes share one time stamp, which
 * spaces them out, and either steer the move under way or shift a standing unit out of the other's
 * collider.
 */
#include "game/units/character_icon.h"

#include "base/lists.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/skills/skill.h"
#include "game/units/character.h"
#include "game/units/layers.h"

namespace tharn {
namespace {

constexpr float kTimeBetweenPushes = 0.05f;

bool IsFree(const Character& unit) {
  return !unit.isAttacking && unit.isTryingToCast.empty() && unit.isCasting.empty();
}

void Halt(Character& unit) {
  unit.CancelMove();
  unit.Idle();
}

}  // namespace

Ref<Character> CharacterIcon::Obstacle(Collider& collider) const {
  // Only the owner's copy moves and hits.
  if (collider.role != Collider::Role::Body || chara->myCollider->role != Collider::Role::Body ||
      chara->loading || !chara->view->IsMine()) {
    return {};
  }
  const Ref<Character> other = collider.Self().FindInParents<Character>();
  // Players and pets walk through their allies, so for them an ally is no obstacle.
  return other && chara->IsPlayerOrPet() && chara->IsAlly(other) ? nullptr : other;
}

void CharacterIcon::OnContactEnter(Collider& collider) {
  const Ref<Character> other = Obstacle(collider);
  if (!other) return;
  Character& me = *chara;
  const auto isCharge = [](Ref<Skill> skill) { return skill && skill->Name() == "Charge"; };
  // Comes before the filter below, so a charge also hits units that would otherwise not block the
  // way, such as demons.
  if (const Ref<Skill>* charge = FindIf(me.isCasting, isCharge)) {
    ChargeInto(*other, **charge);
    return;
  }
  if (!other->IsGuardian() && !(other->IsPlayer() && me.IsPlayerOrPet())) return;

  const bool duel = me.IsPlayer() && other->IsPlayer();
  // A pet stops only at guardians, whatever it is doing. Guardians, and players meeting players,
  // stop only when free, so that a contact does not break off their cast.
  if (me.IsPet() ? other->IsGuardian() : (duel || me.IsGuardian()) && IsFree(me)) Halt(me);
  if (duel && !me.IsMoving()) return;

  // The guardian that dealt the knock-back does not count as a wall for it.
  if (me.isCurrentMoveKB && other->IsGuardian() && me.currentKBSkill &&
      me.currentKBSkill->caster != other) {
    CrashInto(*other);
  } else if (MayBePushed()) {
    ResolveColliderPush(*other, 0);
  }
}

void CharacterIcon::OnContactStay(Collider& collider) {
  // The cheap tests come first, as this runs for as long as the bodies touch.
  if (chara->IsDemon() || Self().layer == Layer::kUninteractive ||
      Self().layer == Layer::kInteractiveGG || !MayBePushed()) {
    return;
  }
  const Ref<Character> other = Obstacle(collider);
  if (other && (other->IsGuardian() || (other->IsPlayer() && chara->IsPlayer()))) {
    ResolveColliderPush(*other, 0);
  }
}

void CharacterIcon::ChargeInto(Character& other, Skill& charge) {
  Character& me = *chara;
  // Asked once before the loop, so one contact deals all instances of the charge, while a unit
  // already among the victims is not hit again.
  if (me.IsMoving() && !Contains(charge.victims, &other)) {
    const Vec3 impact = ImpactPoint(other);
    for (int index = 0; index < charge.finalNumberOfInstances; ++index) {
      charge.Damage(other,
                    {.impactPosition = impact, .skillPosition = Position(), .instanceIndex = index});
    }
  }
  if (me.IsGuardian()) return;
  me.animator->SetFloat("castAnimSpeed", 1.5f);
  me.PlayLocalAnim(me.IsDemon() ? "attack" : "attack" + me.Cardinal(other.Position()));
  if (me.IsDemon()) me.FlipTowards(me.Position(), other.Position());
}

void CharacterIcon::CrashInto(Character& guardian) {
  Character& me = *chara;
  const Vec3 touch = ImpactPoint(guardian);
  const Vec3 away = (me.Position() - touch).Normalized();
  // The knocked unit is the one that takes the damage, from the skill that threw it. This comes
  // before Halt, which cancels the move that the skill belongs to.
  me.currentKBSkill->Damage(me,
                            {.impactPosition = touch - away * (me.myCollider->Bounds().Height() / 4),
                             .skillPosition = Position(),
                             .extraMod = 0.15f,
                             .forceCrit = true,
                             .ignoreEffects = true,
                             .setStun = 15,
                             .setBonusFromMovedDistance = 3});
  Halt(me);
  // After Halt, so that the unit is normally standing and the extra 2 takes effect.
  ResolveColliderPush(guardian, 2);
}

Vec3 CharacterIcon::ImpactPoint(const Character& other) const {
  return other.myCollider->ClosestPoint(chara->Position().XY());
}

bool CharacterIcon::MayBePushed() const {
  // After a push at 10.00 seconds the next may come only after 10.05. Without an earlier push
  // there is nothing to wait for.
  if (lastPushTime_ && GameTime() <= *lastPushTime_ + kTimeBetweenPushes) return false;
  return !chara->isCurrentMoveSkill && !chara->isCurrentMoveKB &&
         !(chara->IsGuardian() && chara->isAttacking);
}

void CharacterIcon::ResolveColliderPush(Character& other, float extraPush) {
  lastPushTime_ = GameTime();
  if (chara->IsMoving()) {
    // A moving unit is not shifted here; its move learns of the obstacle through this field, and
    // extraPush goes unused.
    chara->gettingPushed = other.myCollider;
  } else {
    chara->GetOutOfCollider(*other.myCollider, 1.1f, extraPush);
  }
}

}  // namespace tharn
