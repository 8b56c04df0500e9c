// Stuns, pushes and pulls. The caster's owner asks for them, and the victim's owner carries them out.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/skills/skill.h"
#include "game/skills/traveling_skill.h"
#include "game/units/character.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Sent in place of a puller's id when there is none, as with a push.
constexpr int kNoView = -1;
// A guardian that is catching its breath shrugs off anything shorter.
constexpr float kShortestStunInRecovery = 0.3f;

// Whether the unit is in the middle of a skill that grants this immunity.
bool IsProtected(const Character& unit, bool SkillDefinition::* immunity) {
  // Taking the immunity as a pointer to a member lets one test serve stuns, pushes and pulls. The
  // list may hold empty references, so each is tested first.
  return std::ranges::any_of(unit.isCasting,
                             [&](Ref<Skill> skill) { return skill && (*skill).*immunity; });
}

// Requests reach several clients, and this filter makes only the victim's owner act on them. An
// unknown id, a unit owned elsewhere and a dying unit all give null.
Ref<Character> OwnLivingUnit(int viewId) {
  const Ref<Character> unit = Use<rooms::Client>().Find<Character>(viewId);
  return unit && unit->view->IsMine() && !unit->dying ? unit : nullptr;
}

void HoldBackBlowsOf(const Character& unit, float seconds) {
  // The unit's own are picked out of all the effects in the crowd before any is touched.
  std::vector<Ref<TravelingSkill>> own;
  for (Component* component : World::Current().IndexOf<TravelingSkill>()) {
    auto& blow = static_cast<TravelingSkill&>(*component);
    if (blow.caster == &unit && !blow.IsDying() && blow.IsShown()) own.emplace_back(blow);
  }
  for (const Ref<TravelingSkill>& blow : own) {
    // Only physical blows are held back; a spell on its way carries on, and so does a blow whose
    // skill is immune to stuns.
    if (blow->skill && blow->skill->HasType("physical") && !blow->skill->imuneStun) {
      blow->AddDelay(seconds);
    }
  }
}

// Walking is stopped before the lengths are compared, so even a stun that adds nothing halts the
// victim. A knockback under way continues.
void ApplyStun(Character& victim, float seconds) {
  if (victim.IsLocalPlayer()) victim.ui->RemoveAreaCastable();
  if (victim.IsMoving() && !victim.isCurrentMoveKB) {
    victim.CancelMove();
    victim.Idle();
  }
  const float now = GameTime();
  // The stun that ends later wins. One begun at 10 for 3 seconds ends at 13: at 11, a stun of 1
  // second is dropped, while one of 4 seconds replaces it and ends at 15.
  if (victim.isStunned && victim.currentStunStart + victim.currentStunLength >= now + seconds) {
    return;
  }
  // The call left over from the earlier stun must go, or it would end the longer one too soon.
  victim.CancelCalls("RemoveStun");
  victim.isStunned = true;
  victim.currentStunStart = now;
  victim.currentStunLength = seconds;
  victim.CallLater("RemoveStun", seconds, [&victim] { victim.RemoveStun(); });
  HoldBackBlowsOf(victim, seconds);
}

}  // namespace

// Lengths of zero or less end here, so callers may pass a product such as the one in Wound
// unchecked. The direct call takes effect only if this client owns the victim.
void Skill::Stun(Character& victim, float seconds) {
  if (seconds <= 0) return;
  // A unit that is thrown against a guardian works out that hit on its own client.
  if (!view->IsMine()) return RequestStun(victim.view->Id(), seconds);
  view->Call<&Skill::RequestStun>(rooms::Target::All, victim.view->Id(), seconds);
}

// A recovering guardian ignores 0.2 seconds but not 0.3, as the comparison is strict. The hit
// animation plays even when the stun itself is refused.
void Skill::RequestStun(int targetID, float stunLength) {
  const Ref<Character> victim = OwnLivingUnit(targetID);
  if (!caster || !victim || stunLength <= 0) return;
  const bool shrugs =
      victim->IsGuardian() && victim->isRecovering && stunLength < kShortestStunInRecovery;
  if (!shrugs && !IsProtected(*victim, &SkillDefinition::imuneStun)) ApplyStun(*victim, stunLength);
  victim->PlayLocalAnim(victim->IsDemon() ? "hit" : "hit" + victim->lastCardinal);
}

// Pulls are settled before the push is considered, so KBResist and imuneKB do not stop them; only
// imuneSpecialKB does. A Grapple or Implode refused that way goes on and may still push.
void Skill::Displace(Character& victim, Vec3 skillPosition) {
  const bool canPull = !isComboBreaker() && !IsProtected(victim, &SkillDefinition::imuneSpecialKB);
  if (canPull && skillName == "Grapple") return Throw(victim, caster->Position(), caster);
  if (canPull && skillName == "Implode") return Throw(victim, skillPosition, {});

  // From 100 on, KBResist would make the distance below zero or negative, and a negative one would
  // draw the victim closer.
  if (KBTime <= 0 || victim.KBResist >= 100 || !victim.imuneKBReasons.empty() ||
      IsProtected(victim, &SkillDefinition::imuneKB)) {
    return;
  }
  // A push stops the unit here at once, even when its own client is the one that moves it.
  victim.CancelMove();
  victim.Idle();
  // Melee skills and Sting push away from where the skill began, the others from where it is now.
  const Vec3 source = IsMelee() || skillName == "Sting" ? startPosition : skillPosition;
  const Vec2 away = (victim.Position() - source).XY().Normalized();
  // With KBSpeed 200, KBTime 0.5 and KBResist 25 the victim is sent 200 * 0.5 * 75 / 100 = 75
  // units.
  Throw(victim, victim.Position() + away * (KBSpeed * KBTime * (100 - victim.KBResist) / 100), {});
}

// The victim is moved here if this client owns it; if not, the same order goes out for its owner
// to carry out in RequestMove. A puller turns the move into a pull towards its collider. Implode
// passes none, so its victims move to a fixed point like pushed ones.
void Skill::Throw(Character& victim, Vec3 destination, Ref<Character> puller) {
  if (!victim.view->IsMine()) {
    return view->Call<&Skill::RequestMove>(rooms::Target::Others, victim.view->Id(), destination,
                                           KBSpeed, puller ? puller->view->Id() : kNoView,
                                           view->Id());
  }
  const bool isPull = static_cast<bool>(puller);
  victim.CancelMove();
  victim.Idle();
  victim.StartRoutine(
      victim.MoveTowardsTarget(destination, {.targetCollider = isPull ? puller->myCollider : nullptr,
                                             .isKB = true,
                                             .KBSpeed = KBSpeed,
                                             .kbSkill = this,
                                             .untilReached = isPull,
                                             .imuneKB = isPull}));
}

// The sender's speed comes along as an argument and is used instead of the KBSpeed of the skill on
// this client.
void Skill::RequestMove(int targetID, Vec3 position, float speed, int casterColliderViewId,
                        int skillViewId) {
  const Ref<Character> victim = OwnLivingUnit(targetID);
  if (!caster || !victim) return;
  auto& rooms = GetWorld().Use<rooms::Client>();
  const Ref<Character> puller = rooms.Find<Character>(casterColliderViewId);
  victim->CancelMove();
  victim->StartRoutine(
      victim->MoveTowardsTarget(position, {.targetCollider = puller ? puller->myCollider : nullptr,
                                           .isKB = true,
                                           .KBSpeed = speed,
                                           .kbSkill = rooms.Find<Skill>(skillViewId)}));
}

}  // namespace tharn
