// Whether a skill reaches, and where a moving enemy will be.
#include "base/log.h"
#include "engine/physics/collider.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/units/character.h"
#include "game/units/map.h"

namespace tharn {
namespace {

// The furthest a melee attack may be aimed to either side of where the enemy stands now.
constexpr float kMeleeLead = 15;  // degrees
constexpr float kApproachLead = 45;

Vec2 HeadingOf(const Character& unit) {
  return (unit.currentDestination - unit.Position()).XY().Normalized();
}

}  // namespace

// Well inside the true reach, so that the target cannot just step out of it.
bool Character::IsWayInRange(Ref<Skill> skill, Ref<Character> victim) const {
  // With nobody to reach, distance is no obstacle, so the caller gets true.
  if (!victim) {
    Log::Debug("{} has no target to reach with {}", Name(), skill->Name());
    return true;
  }
  if (skill->isHelpful() && (victim == this || !skill->needsTarget)) return true;
  const bool allAround = skill->HasType("360");
  // Melee is measured by its area, not its range: an `aoe` of 2.9 asks for a distance of 1.
  if (!allAround && skill->IsMelee()) return IsCloseEnough(*victim->myCollider, skill->aoe / 2.9f);
  const float reach = allAround ? skill->aoe / 2.6f : skill->range / 1.4f;
  const Vec2 here = Position().XY();
  // Measured to the nearest point of the victim's body, so a large one is in reach sooner than its
  // centre.
  return Tools::IsTargetInRange(reach, victim->myCollider->ClosestPoint(here), here);
}

Vec2 Character::SmartAim(Ref<Skill> skill, Ref<Character> enemy, float maxAngle,
                         float setSpeed) const {
  const Vec2 here = Position().XY();
  const Vec2 there = enemy->Position().XY();
  // A `setSpeed` of 0 is a real speed and ends in the plain position below; only -1 or less falls
  // back to the enemy's own.
  const float speed = setSpeed > -1 ? setSpeed : enemy->currentSpeed;
  if (speed == 0) return there;

  const Vec2 velocity = HeadingOf(*enemy) * speed;
  float lead = skill->castTime + skill->finalTimeToActivation + skill->travelingTime;
  // A first estimate, from the delays that do not depend on distance. The steps below use it to
  // measure how far the caster or the projectile has to go.
  Vec2 point = CurrentMap().TargetInsideMap(there + velocity * lead, "", enemy).XY();
  if (skill->HasType("movement")) {
    lead += Distance(here, point) * MoveAnimTime(skill->moveSpeed);
    point = there + velocity * lead;
  }
  // Multiplied by a distance to give time, so this is seconds per unit: 0.1 over 5 units adds half
  // a second of lead.
  if (skill->finalTravelingSpeed > 0) {
    point = there + velocity * (lead + skill->finalTravelingSpeed * Distance(here, point));
  }
  return ApplyMaxAngle(here, there, point, skill->IsMelee() ? kMeleeLead : maxAngle);
}

Vec2 Character::SmartMove(Ref<Character> enemy) const {
  const Vec2 here = Position().XY();
  const Vec2 there = enemy->Position().XY();
  if (enemy->currentSpeed == 0) return there;

  // How far the enemy gets while this unit covers one unit of distance.
  const Vec2 drift = HeadingOf(*enemy) * enemy->currentSpeed * MoveAnimTime(moveSpeed);
  // Two passes: the walk to the enemy's destination gives a rough meeting point, and the walk to
  // that point gives the final one. With a drift of 0.5 and 4 units to the destination, the first
  // guess lies 2 units ahead of the enemy.
  const Vec2 firstGuess = there + drift * Distance(here, enemy->currentDestination.XY());
  return ApplyMaxAngle(here, there, there + drift * Distance(here, firstGuess), kApproachLead);
}

Vec2 Character::ApplyMaxAngle(Vec2 ourPosition, Vec2 enemyPosition, Vec2 targetDestination,
                              float maxAngle) {
  const Vec2 toEnemy = enemyPosition - ourPosition;
  const Vec2 toTarget = targetDestination - ourPosition;
  // Points that all but coincide have no angle between them worth turning for.
  constexpr float kNoAngle = 1e-15f;
  if (toEnemy.Length() * toTarget.Length() < kNoAngle) return targetDestination;
  const float side = Cross(toEnemy, toTarget);
  const float angle = std::atan2(std::abs(side), Dot(toEnemy, toTarget) + 0.f) * kRadToDeg;
  // Up to 90 degrees the turn is simply capped. Beyond that the point lies behind the unit, and
  // the turn shrinks again as it nears straight back: with a limit of 45, 120 degrees gives 45 and
  // 170 gives 10.
  if (angle <= 90 && angle <= maxAngle) return targetDestination;
  const float turn = angle > 90 ? std::min(180 - angle, maxAngle) : maxAngle;
  // A capped aim keeps the enemy's present distance and turns to the side on which the wanted
  // point lies.
  return ourPosition + toEnemy.Rotated(side > 0 ? turn : -turn);
}

}  // namespace tharn
