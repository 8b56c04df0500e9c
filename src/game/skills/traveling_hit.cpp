/*
 * Strikes each character that touches an explosion once, and closes its collider 0.2 seconds after
 * the first contact. SetSkill has to come first, as it supplies the skill and opens the collider.
 */
#include "game/skills/traveling_hit.h"

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "game/skills/effect_steps.h"
#include "game/skills/skill.h"
#include "game/units/character.h"

namespace tharn {
namespace {

constexpr float kOpenAfterContact = 0.2f;

}  // namespace

void TravelingHit::SetSkill(Skill& exploding, int index) {
  skill = exploding;
  instanceIndex = index;
  Get<Collider>()->SetEnabled(true);
}

void TravelingHit::DeactivateCollider() { Get<Collider>()->SetEnabled(false); }

void TravelingHit::OnContactEnter(Collider& other) {
  if (!skill) return;
  const Ref<Character> victim = UnitOf(other);
  if (victim && !Contains(hasCollided, victim)) {
    const bool isCrit = !skill->HasType("physical") && IsAtTheHeart(Position(), *victim);
    Strike(*skill, *victim, Position(), isCrit, instanceIndex, skill->explodeDamageMod);
    hasCollided.push_back(victim);
  }
  // Any contact starts the clock, even with something that is no character. Later ones find the
  // call pending and do not prolong it.
  if (!IsCallPending("DeactivateCollider")) {
    CallLater("DeactivateCollider", kOpenAfterContact, [this] { DeactivateCollider(); });
  }
}

}  // namespace tharn
