/*
 * Plays short fights and measures where units stand and how long their moves take. Send starts a
 * move from the unit's present position; the tests then let game time pass and read the unit's
 * fields. The expected times rest on one rule: a moveSpeed of 0 walks 10 units a second, and
 * moveSpeed adds to that in percent. The Movement tests look at walks, knockbacks, jumps and
 * placements, partly through a second client's copy, and the Bodies tests at units that touch.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "game/units/layers.h"
#include "game/units/map.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr Vec3 kCentre = Skirmish::kCentre;
constexpr float kFrame = TestWorld::kFrame;

// The offset counts from where the unit stands at the call, so a second Send in mid-walk aims from
// the point reached by then.
void Send(Character& unit, Vec3 offset, MoveOptions options = {}) {
  unit.StartRoutine(unit.MoveTowardsTarget(unit.Position() + offset, std::move(options)));
}

TEST(Movement, AWalkTakesItsTimeAndAnotherClientSeesIt) {
  Skirmish fight({.players = 2});
  Player& hero = fight.Hero();
  Player& seen = fight.Copy(hero, 1);
  hero.moveSpeed = 10;
  Send(hero, {22, 0});
  fight.Run(1);
  EXPECT_EQ(seen.animator->Playing(), "moveE");
  EXPECT_NEAR(seen.Position().x, hero.Position().x, 2.5);
  // A moveSpeed of 10 gives 11 units a second, so 22 units take 2 seconds; the leading 1 is the
  // second already run above.
  EXPECT_NEAR(1 + fight.RunUntil([&] { return !hero.IsMoving(); }), 2, 2.1f * kFrame);
  fight.Run(0.3);
  EXPECT_EQ(seen.animator->Playing(), "idleE");
  EXPECT_NEAR(seen.Position().x, kCentre.x + 22, 0.25);

  // The target lies far outside the arena, so the walk has to end within the inner area instead of
  // going on towards it.
  Send(hero, {0, 500});
  fight.RunUntil([&] { return !hero.IsMoving(); });
  EXPECT_TRUE(fight.Stage().map->innerCollider->Contains(hero.Position().XY()));
}

TEST(Movement, AskingAgainAndAgainCostsNoSpeed) {
  Skirmish fight;
  Player& hero = fight.Hero();
  hero.moveSpeed = 0;
  // The unit is a parameter and not a capture, so the coroutine keeps it in its own frame. The
  // loop has no end of its own.
  const auto steer = [](Ref<Player> unit) -> Routine {
    while (true) {
      Send(*unit, {3, 0});
      co_await GameSeconds(0.05f);
    }
  };
  hero.StartRoutine(steer(hero));
  fight.Run(2);
  // Each order covers only 0.5 of its 3 units before the next replaces it. Two seconds at 10 a
  // second make 20, and the tolerance allows just 0.04 seconds of lost walking over some forty
  // orders.
  EXPECT_NEAR(hero.Position().x - kCentre.x, 20, 0.4);
}

TEST(Movement, ASlowInMidWalkStretchesTheRest) {
  Skirmish fight;
  Player& hero = fight.Hero();
  hero.moveSpeed = 0;
  Send(hero, {20, 0});
  fight.Run(1);
  // Ten units are left, which would take 1 second. A slow of 1 doubles that to 2, and it acts on
  // the walk already under way.
  hero.currentSlowMultiplier = 1;
  EXPECT_NEAR(fight.RunUntil([&] { return !hero.IsMoving(); }), 2, 0.1);
}

TEST(Movement, ANewSpeedInMidWalkWaitsForTheNextOne) {
  Skirmish fight;
  Player& hero = fight.Hero();
  hero.moveSpeed = 0;
  Send(hero, {20, 0});
  fight.Run(1);
  // The walk under way keeps its 10 units a second and needs 1 more second for its last 10 units.
  // The next one goes at 20 a second and covers all 20 units in the same time.
  hero.moveSpeed = 100;
  EXPECT_NEAR(fight.RunUntil([&] { return !hero.IsMoving(); }), 1, 0.1);
  Send(hero, {-20, 0});
  EXPECT_NEAR(fight.RunUntil([&] { return !hero.IsMoving(); }), 1, 0.1);
}

TEST(Movement, AKnockbackCannotBeWalkedOutOf) {
  Skirmish fight;
  Player& hero = fight.Hero();
  // Ten units at 20 a second take half a second. The walk asked for meanwhile is dropped, not kept
  // for later, so the hero ends at -10.
  Send(hero, {-10, 0}, {.isKB = true, .KBSpeed = 20});
  Send(hero, {10, 0});
  EXPECT_NEAR(fight.RunUntil([&] { return !hero.isKnocked; }), 0.5, 0.04);
  EXPECT_NEAR(hero.Position().x, kCentre.x - 10, 0.4);

  Send(hero, {5, 0}, {.isKB = true});
  // Checked with no run in between: the move is over by the time Send returns, from -10 to -5.
  EXPECT_NEAR(hero.Position().x, kCentre.x - 5, 0.4) << "without a speed it takes no time";
  EXPECT_FALSE(hero.IsMoving() || hero.isKnocked || hero.isTryingToMove);
}

TEST(Movement, AJumpLeavesTheGroundAndComesBack) {
  Skirmish fight;
  Player& hero = fight.Hero();
  Send(hero, {3, 0}, {.skill = fight.SkillOf(hero, "Jump Attack")});
  fight.RunUntil([&] { return hero.airborne; });
  // Halfway through the half-second leap, where the skin is at its largest and the hero is on the
  // layer that keeps it out of contact.
  fight.Run(0.25);
  EXPECT_EQ(hero.mover->layer, Layer::kUninteractive);
  EXPECT_NEAR(hero.skin->Self().LocalScale().y, 1.4, 0.05);
  EXPECT_NEAR(0.25 + fight.RunUntil([&] { return !hero.airborne; }), 0.5, 2 * kFrame)
      << "a short leap still takes its time";
  EXPECT_EQ(hero.mover->layer, Layer::kGoodGuy);
  EXPECT_EQ(hero.skin->Self().LocalScale(), (Vec2{1, 1}));
}

TEST(Movement, AnotherClientTakesAnInstantPlacementOnlyWhileItIsFresh) {
  Skirmish fight({.players = 2});
  Player& seen = fight.Copy(fight.Hero(), 1);
  // The two ages lie on either side of a tenth of a second. The position is read again for each,
  // because the first placement has already moved the copy.
  for (const auto [age, taken] : {std::pair{0.09, true}, {0.11, false}}) {
    SCOPED_TRACE(age);
    const Vec3 before = seen.Position();
    fight.Do(seen, [&] {
      seen.PerformTeleport(before + Vec3{4, 0}, Use<rooms::Client>().SharedTime() - age);
    });
    EXPECT_EQ(seen.Position() != before, taken);
  }
}

TEST(Bodies, AStandingPlayerIsPushedOutOfAGuardianButNotOfADemon) {
  Skirmish fight;
  Player& hero = fight.Hero();
  Send(hero, {2, 0});
  fight.RunUntil([&] { return !hero.IsMoving(); });
  const Vec3 stand = hero.Position();
  fight.HoldEnemies();
  fight.AddDemon("wasp", stand + Vec3{1, 0});
  fight.Run(0.2);
  // Compared exactly, since overlapping a demon must not shift the hero at all.
  EXPECT_EQ(hero.Position(), stand);

  Guardian& boss = fight.AddGuardian("Minos", 1, stand + Vec3{2, 0});
  fight.Run(0.2);
  EXPECT_LT(hero.Position().x, stand.x);
  EXPECT_FALSE(hero.myCollider->Overlaps(*boss.myCollider));
}

TEST(Bodies, AChargeOnTheRunHitsEachEnemyOnce) {
  Skirmish fight;
  Player& hero = fight.Hero();
  fight.HoldEnemies();
  Demon& first = fight.AddDemon("scorpion", kCentre + Vec3{6, 0});
  Demon& second = fight.AddDemon("scorpion", kCentre + Vec3{10, 0});
  Skill& charge = fight.SkillOf(hero, "Charge");
  charge.instant = charge.autocast = true;
  charge.slotEquipped = 13;
  charge.coolingDown = 0;
  // A short slowed walk is under way when the charge begins, so the charge has to take over from
  // it.
  Send(hero, {0, 0.5f}, {.addSlow = 20});
  hero.StartRoutine(charge.Cast(kCentre + Vec3{12, 0}));
  fight.RunUntil([&] { return first.gotHit; });
  const int firstBlow = first.damageReceived;
  // Switching the collider off and on lets the hero touch the same demon anew during the charge;
  // the damage must stay at the first blow.
  first.myCollider->SetEnabled(false);  // a second contact
  first.myCollider->SetEnabled(true);
  fight.Run(2);
  EXPECT_EQ(first.damageReceived, firstBlow);
  EXPECT_TRUE(second.gotHit);
  EXPECT_EQ(hero.mover->layer, Layer::kGoodGuy);
  EXPECT_TRUE(hero.isCasting.empty());
}

TEST(Bodies, ADemonKnockedIntoAGuardianIsHurtStunnedAndStopped) {
  Skirmish fight;
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("scorpion", kCentre + Vec3{8, 0});
  Guardian& boss = fight.AddGuardian("Minos", 1, kCentre + Vec3{22, 0});
  // The knock aims at 38, beyond the guardian at 22, so only the collision can end it on the near
  // side.
  Send(demon, {30, 0},
       {.isKB = true, .KBSpeed = 30, .kbSkill = fight.SkillOf(fight.Hero(), "Kick")});
  fight.RunUntil([&] { return !demon.isKnocked; });
  EXPECT_GT(demon.damageReceived, 0);
  EXPECT_TRUE(demon.isStunned);
  EXPECT_GT(demon.myCollider->SeparationFrom(*boss.myCollider).distance, 1.5f);
  EXPECT_LT(demon.Position().x, boss.Position().x);
}

TEST(Bodies, AUnitKnockedIntoTheGuardianThatKnockedItGoesOnUnhurt) {
  Skirmish fight;
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("scorpion", kCentre + Vec3{8, 0});
  Guardian& boss = fight.AddGuardian("Minos", 1, kCentre + Vec3{22, 0});
  ASSERT_FALSE(boss.skillList.empty());
  // The same set-up as in the test before except for the skill, which is the guardian's own. The
  // demon then passes through it to the far side.
  Send(demon, {30, 0}, {.isKB = true, .KBSpeed = 30, .kbSkill = boss.skillList.front()});
  fight.RunUntil([&] { return !demon.isKnocked; });
  EXPECT_EQ(demon.damageReceived, 0);
  EXPECT_FALSE(demon.isStunned);
  EXPECT_GT(demon.Position().x, boss.Position().x);
}

}  // namespace
}  // namespace tharn
