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
  const Skill& defence = fight.Learn(hero, "Dodge", 1, Cst::DEFENSE_SLOT);
  const Skill& bolt = fight.Learn(hero, "Bolt", 1, 1);
  Gamer& player = *fight.gamers[0];
  player.WaitUntil([&] { return static_cast<bool>(bolt.icon); });

  player.TapAt(kOnTheArena).Tap(bolt.icon).TapAt(kOnTheArena);
  player.Wait(0.5f);
  EXPECT_EQ(defence.numberOfUses, 0);

  player.TapAt(kOnTheArena).TapAt(kOnTheArena);
  player.Wait(0.1f);
  EXPECT_EQ(defence.numberOfUses, 1);
}

// A player who steers with one finger and holds a skill with another.
class SteeringTaps : public testing::TestWithParam<std::string> {
 protected:
  SteeringTaps() {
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

// The steering finger never places the skill, even when it comes off the screen first; a tap of
// another finger does.
TEST_P(SteeringTaps, OnlyATapOfAnotherFingerPlacesTheChosenSkill) {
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

INSTANTIATE_TEST_SUITE_P(Schemes, SteeringTaps, testing::Values("joystick", "vector"));

}  // namespace
}  // namespace tharn
