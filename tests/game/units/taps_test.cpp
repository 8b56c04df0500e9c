// The local player's taps on the arena and on the skill bar.
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/battle_ui/joystick_direction.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/traveling_skill.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

constexpr Vec2 kOnTheArena = (Skirmish::kCentre + Vec3{14, 8}).XY();

TEST(Taps, TwoQuickTapsOnTheArenaCastTheDefenceUnlessASkillWasTappedBetween) {
  Skirmish fight;
  fight.HoldEnemies();
  fight.Disarm();
  Player& hero = fight.Hero();
  Skill& defence = fight.Learn(hero, "Dodge", 1, Cst::DEFENSE_SLOT);
  const Skill& bolt = fight.Learn(hero, "Bolt", 1, 1);
  Gamer& player = *fight.gamers[0];
  player.WaitUntil([&] { return static_cast<bool>(bolt.icon); });

  player.TapAt(kOnTheArena).Tap(bolt.icon).TapAt(kOnTheArena);
  player.Wait(0.5f);
  EXPECT_EQ(defence.numberOfUses, 0);

  player.TapAt(kOnTheArena).TapAt(kOnTheArena);
  player.Wait(0.1f);
  EXPECT_EQ(defence.numberOfUses, 1);
  // Every tap within the time of the first one counts, not only the second.
  const auto cool = [&] { player.Do([&] { defence.coolingDown = 0; }); };
  player.Wait(1);
  cool();
  player.TapAt(kOnTheArena).TapAt(kOnTheArena);
  cool();
  player.TapAt(kOnTheArena).Wait(0.1f);
  EXPECT_EQ(defence.numberOfUses, 3);
}

// A second finger on the joystick while the first steers casts the defence.
TEST(Taps, TwoFingersOnTheJoystickCastTheDefence) {
  Skirmish fight{{.scheme = "joystick"}};
  fight.HoldEnemies();
  fight.Disarm();
  Player& hero = fight.Hero();
  const Skill& defence = fight.Learn(hero, "Dodge", 1, Cst::DEFENSE_SLOT);
  Gamer& player = *fight.gamers[0];
  Input& input = player.world.Use<Input>();
  const Vec2 middle = player.Do([&] {
    return Camera::Main()->WorldToScreen(hero.ui->uiSkills->joystickCenter->Position().XY());
  });

  input.PutFinger(1, middle);
  player.Wait(0.2f);
  EXPECT_EQ(defence.numberOfUses, 0);
  input.PutFinger(2, middle + Vec2{4, 0});
  player.Wait(0.2f);
  EXPECT_EQ(defence.numberOfUses, 1);
}

// In the vector scheme a tap without a drag stops the unit.
TEST(Taps, InTheVectorSchemeATapStopsTheWalk) {
  Skirmish fight{{.scheme = "vector"}};
  fight.HoldEnemies();
  Player& hero = fight.Hero();
  Gamer& player = *fight.gamers[0];
  Input& input = player.world.Use<Input>();
  const auto screenPoint = [&](Vec3 point) {
    return player.Do([&] { return Camera::Main()->WorldToScreen(point.XY()); });
  };
  const Vec3 start = hero.Position();
  input.PutFinger(1, screenPoint(start - Vec3{10, 0}));
  player.Wait(0.1f);
  input.PutFinger(1, screenPoint(start - Vec3{6, 0}));
  player.Wait(0.1f);
  input.LiftFinger(1);
  player.Wait(0.3f);
  ASSERT_TRUE(hero.IsMoving());

  input.PutFinger(2, screenPoint(start + Vec3{0, 10}));
  player.Wait(0.1f);
  input.LiftFinger(2);
  player.Wait(0.1f);
  EXPECT_FALSE(hero.IsMoving());
}

// A click of the mouse on the arena walks the unit there whatever the scheme, and so does a held
// button; only fingers drag in the vector scheme.
TEST(Taps, TheMouseWalksTheUnitInEveryScheme) {
  for (const char* scheme : {"pointer", "joystick", "vector"}) {
    SCOPED_TRACE(scheme);
    Skirmish fight{{.scheme = scheme}};
    fight.HoldEnemies();
    fight.Disarm();
    Player& hero = fight.Hero();
    Gamer& player = *fight.gamers[0];
    const Vec3 start = hero.Position();
    player.TapAt((start + Vec3{16, 0}).XY()).Wait(1);
    const Vec3 moved = hero.Position() - start;
    EXPECT_GT(moved.x, 3);
    EXPECT_LT(std::abs(moved.y), moved.x / 4);

    const Vec3 from = hero.Position();
    player.MoveTo((from - Vec3{0, 14}).XY()).Hold(KeyCode::Mouse0).Wait(1);
    EXPECT_LT(hero.Position().y - from.y, -3);
    player.Release(KeyCode::Mouse0);
  }
}

// A player in a battle, with a skill to place, in the movement scheme of the parameter.
class Fingers : public testing::TestWithParam<std::string> {
 protected:
  Fingers() {
    player.WaitUntil([&] { return static_cast<bool>(meteor.icon); });
  }
  Skirmish& Unarmed(Skirmish& skirmish) {
    skirmish.HoldEnemies();
    skirmish.Disarm();
    return skirmish;
  }
  Vec2 ScreenPoint(Vec3 point) {
    return player.Do([&] { return Camera::Main()->WorldToScreen(point.XY()); });
  }

  Skirmish fight{{.scheme = GetParam()}};
  Player& hero = Unarmed(fight).Hero();
  const Skill& meteor = fight.Learn(hero, "Meteor", 1, 1);
  Gamer& player = *fight.gamers[0];
  Input& input = player.world.Use<Input>();
  const Vec3 spot = hero.Position() + Vec3{6, 3};
};

class SteeringFingers : public Fingers {};
class WalkingFingers : public Fingers {};

// The steering finger never places the skill, even when it comes off the screen first; a tap of
// another finger does.
TEST_P(SteeringFingers, OnlyATapOfAnotherFingerPlacesTheChosenSkill) {
  if (GetParam() == "joystick") {
    input.PutFinger(1, ScreenPoint(hero.ui->uiSkills->joystickCenter->Position()));
  } else {
    input.PutFinger(1, ScreenPoint(hero.Position() - Vec3{8, 0}));
    player.Wait(0.1f);
    input.PutFinger(1, ScreenPoint(hero.Position() - Vec3{12, 0}));
  }
  player.Wait(0.1f);
  input.PutFinger(2, ScreenPoint(meteor.icon->Position()));
  player.Wait(0.2f);
  ASSERT_EQ(hero.skillBeingUsed, &meteor);
  input.LiftFinger(1);
  player.Wait(0.2f);
  EXPECT_EQ(meteor.numberOfUses, 0);

  input.PutFinger(3, ScreenPoint(spot));
  input.LiftFinger(3);
  player.WaitUntil([&] { return static_cast<bool>(player.Find<TravelingSkill>()); });
  EXPECT_EQ(meteor.numberOfUses, 1);
  EXPECT_NEAR(Distance(player.Find<TravelingSkill>()->target.XY(), spot.XY()), 0, 0.5f);
}

// A finger that is held to the right of the unit, dragged to the right, or pushes the joystick to
// the right, walks the unit to the right.
TEST_P(WalkingFingers, OneWalksTheUnitTheWayItPoints) {
  const Vec3 start = hero.Position();
  if (GetParam() == "joystick") {
    const Vec3 middle = hero.ui->uiSkills->joystickCenter->Position();
    input.PutFinger(1, ScreenPoint(middle));
    player.Wait(0.1f);
    input.PutFinger(1, ScreenPoint(middle + Vec3{3, 0}));
  } else if (GetParam() == "vector") {
    input.PutFinger(1, ScreenPoint(start - Vec3{10, 0}));
    player.Wait(0.1f);
    input.PutFinger(1, ScreenPoint(start - Vec3{6, 0}));
  } else {
    input.PutFinger(1, ScreenPoint(start + Vec3{20, 0}));
  }
  player.Wait(1);
  const Vec3 moved = hero.Position() - start;
  EXPECT_GT(moved.x, 3);
  EXPECT_LT(std::abs(moved.y), moved.x / 4);
  input.LiftFinger(1);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SteeringFingers, testing::Values("joystick", "vector"));
INSTANTIATE_TEST_SUITE_P(Schemes, WalkingFingers, testing::Values("joystick", "vector", "pointer"));

}  // namespace
}  // namespace tharn
