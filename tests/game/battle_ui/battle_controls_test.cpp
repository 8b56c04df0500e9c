// The battle's controls as the stored preferences choose them: the skill bar, the camera's fit, and
// the on-screen joystick.
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "game/battle_ui/area_circle.h"
#include "game/battle_ui/joystick_direction.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/sheet/skill_icon.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

TEST(BattleControls, TheMovementSchemeChoosesTheBarAndTheFlags) {
  struct Case {
    const char* scheme;
    const char* side;
    Ref<UiSkills> Ui::* bar;
    bool joystick, vector, pointer, fixed;
  };
  const Case cases[] = {
      {"tap", "left", &Ui::uiSkillsMobileTap, false, false, true, false},
      {"vector", "left", &Ui::uiSkillsMobileTap, false, true, false, false},
      {"fixedJoystick", "left", &Ui::uiSkillsMobileRight, true, false, false, true},
      {"joystick", "right", &Ui::uiSkillsMobileLeft, true, false, false, false},
  };
  for (const Case& c : cases) {
    Skirmish fight{{.scheme = c.scheme, .prepare = [&](World& world) {
                      world.Use<Preferences>().SetString("JoystickPosition", c.side);
                    }}};
    const Ui& ui = *fight.Hero().ui;
    EXPECT_EQ(ui.uiSkills, ui.*c.bar) << c.scheme;
    for (const Ref<UiSkills>& bar :
         {ui.uiSkillsMobileTap, ui.uiSkillsMobileLeft, ui.uiSkillsMobileRight}) {
      EXPECT_EQ(bar->IsShown(), bar == ui.uiSkills) << c.scheme << " " << bar->Name();
    }
    const Ref<Object> joystick = ui.uiSkills->joystick;
    EXPECT_EQ(joystick && joystick->IsShown(), c.joystick) << c.scheme;
    EXPECT_EQ(ui.usesJoystick, c.joystick) << c.scheme;
    EXPECT_EQ(ui.usesVector, c.vector) << c.scheme;
    EXPECT_EQ(ui.usesPointer, c.pointer) << c.scheme;
    EXPECT_EQ(ui.fixedJoystick, c.fixed) << c.scheme;
  }
}

// The arena always fits in width; a screen wider than the arena shows more of it at the sides.
TEST(BattleControls, TheCameraKeepsTheArenasWidthInSight) {
  Skirmish fight;
  Gamer& gamer = *fight.gamers[0];
  gamer.Do([&] {
    MainCamera& fitter = *gamer.Find<MainCamera>();
    const Camera& camera = *fitter.mainCamera;
    const auto halfHeight = [&](int width, int height, const char* screen) {
      gamer.world.Use<Screen>() = {.width = width, .height = height};
      fitter.AdaptToMap(screen);
      return camera.VisibleSize().y / 2;
    };
    EXPECT_NEAR(halfHeight(1920, 1080, "game"), 29 * 2.1542625f / (16 / 9.f), 0.01f);
    EXPECT_NEAR(halfHeight(1024, 768, "game"), 29 * 2.1542625f / (4 / 3.f), 0.01f);
    EXPECT_NEAR(halfHeight(2400, 1080, "game"), 29, 0.01f);
    EXPECT_NEAR(halfHeight(1920, 1080, "endstage"), 29 * 1.9371147f / (16 / 9.f), 0.01f);
    EXPECT_NEAR(halfHeight(2400, 1080, "endstage"), 29, 0.01f);
    // Another name leaves the fit as it was.
    EXPECT_NEAR(halfHeight(1920, 1080, "menu"), 29 * 1.9371147f / (16 / 9.f), 0.01f);
  });
}

// While a skill is aimed the circle shows where it would land: under the pointer within range, and
// with the pointer on the skill's icon where letting go would aim it by itself, which without an
// enemy is nowhere but under the caster.
TEST(BattleControls, TheAimingCircleShowsWhereTheSkillWouldLand) {
  Skirmish fight;
  fight.HoldEnemies();
  fight.Disarm();
  Player& hero = fight.Hero();
  Skill& meteor = fight.Learn(hero, "Meteor", 1, 1);
  Gamer& gamer = *fight.gamers[0];
  Input& input = gamer.world.Use<Input>();
  gamer.WaitUntil([&] { return static_cast<bool>(meteor.icon); });
  const auto screenPoint = [&](Vec3 point) {
    return gamer.Do([&] { return Camera::Main()->WorldToScreen(point.XY()); });
  };
  const auto circle = [&] { return hero.skillFutureTargetArea->Position().XY(); };

  input.MoveMouse(screenPoint(hero.Position() + Vec3{6, 3}));
  gamer.Do([&] { meteor.Use(false); });
  gamer.WaitUntil([&] { return static_cast<bool>(hero.skillFutureTargetArea); });
  fight.Run(0.1);
  EXPECT_NEAR(Distance(circle(), (hero.Position() + Vec3{6, 3}).XY()), 0, 0.1f);

  // Far beyond the range, it stops on the way there.
  const Vec3 far = hero.Position() + Vec3{0, 200};
  input.MoveMouse(screenPoint(far));
  fight.Run(0.1);
  EXPECT_NEAR(circle().x, hero.Position().x, 0.1f);
  EXPECT_GT(circle().y, hero.Position().y + 3);
  EXPECT_LT(circle().y, hero.Position().y + meteor.range + 3);

  input.MoveMouse(screenPoint(meteor.icon->Position()));
  fight.Run(0.2);
  EXPECT_NEAR(Distance(circle(), hero.Position().XY()), 0, 0.1f);
  const Demon& demon = fight.AddDemon("wasp", hero.Position() + Vec3{8, 2});
  fight.Run(0.2);
  EXPECT_NEAR(Distance(circle(), demon.Position().XY()), 0, 0.5f);
}

// A player who steers with the thumb on the joystick on the left of the screen.
class Joystick : public testing::Test {
 protected:
  explicit Joystick(const char* scheme = "joystick")
      : fight{{.scheme = scheme, .prepare = [](World& world) {
                 world.Use<Preferences>().SetString("JoystickPosition", "left");
               }}} {
    fight.HoldEnemies();
  }

  // Where the thumb is, in the HUD's space.
  void Thumb(Vec2 at) {
    const Vec2 screen =
        gamer.Do([&] { return Camera::Main()->WorldToScreen(at + hero.ui->Position().XY()); });
    input.PutFinger(1, screen);
  }
  Vec2 Drawn() const { return joystick.Self().Parent()->LocalPosition().XY(); }
  Vec2 Centre() const { return joystick.joystickStartPosition.XY(); }
  // The knob's offset from the centre that it is measured from.
  Vec2 Knob() const { return joystick.joystickMiddle->LocalPosition().XY() + Drawn() - Centre(); }
  float Walked(float seconds) {
    const Vec3 from = hero.Position();
    fight.Run(seconds);
    return Distance(hero.Position().XY(), from.XY());
  }

  Skirmish fight;
  Gamer& gamer = *fight.gamers[0];
  Player& hero = fight.Hero();
  JoystickDirection& joystick = *hero.ui->uiSkills->joystickCenter;
  Input& input = gamer.world.Use<Input>();
  const Vec2 start = Centre();
};

TEST_F(Joystick, ANearThumbWalksSlowlyAndAFarOneAtFullSpeed) {
  // Before the first drag a teleport goes the way a new unit faces, not to a corner of the map.
  EXPECT_EQ(joystick.teleportDestination.y, hero.Position().y);
  EXPECT_GT(joystick.teleportDestination.x, hero.Position().x + 30);
  Thumb(start);
  fight.Run(0.1);
  Thumb(start + Vec2{1, 0});
  const float slowly = Walked(0.6f);
  EXPECT_NEAR(Knob().x, 1.2f, 0.01f);
  EXPECT_NEAR(Knob().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(joystick.look->opacity, 0.6f);

  Thumb(start + Vec2{5, 0});
  fight.Run(0.1);
  const float quickly = Walked(0.6f);
  EXPECT_NEAR(Knob().x, 3.23f, 0.01f);
  EXPECT_NEAR(slowly / quickly, 0.5f, 0.1f);
  EXPECT_EQ(Drawn(), start) << "a thumb inside the ring moves no joystick";
  EXPECT_NEAR(joystick.teleportDestination.x - hero.Position().x, 40, 1);

  input.LiftFinger(1);
  fight.Run(0.1);
  EXPECT_FALSE(hero.IsMoving());
  EXPECT_EQ(Knob(), Vec2{});
  EXPECT_FLOAT_EQ(joystick.look->opacity, 1);
}

// The joystick comes along eight units behind a thumb that strays, but is drawn only where it
// stays clear of the screen's edge and of the skill bar.
TEST_F(Joystick, FollowsAStrayThumbEightUnitsBehind) {
  Thumb(start);
  fight.Run(0.1);
  const Vec2 up = start + Vec2{0, 14};
  Thumb(up);
  fight.Run(0.5);
  EXPECT_NEAR(Distance(Centre(), up), 8, 0.05f);
  EXPECT_EQ(Drawn(), Centre());
  EXPECT_NEAR(Knob().y, 3.23f, 0.01f);
  const float far = Walked(0.6f);

  const Vec2 left = Centre() + Vec2{-10, 0};
  Thumb(left);
  fight.Run(0.5);
  EXPECT_NEAR(Distance(Centre(), left), 8, 0.05f);
  EXPECT_LT(Centre().x, -57.3f);
  EXPECT_NEAR(Drawn().x, -57.3f, 0.01f);
  EXPECT_NEAR(Knob().x, -3.23f, 0.01f);
  EXPECT_NEAR(Walked(0.6f), far, 0.1f * far) << "a thumb beyond the ring walks at full speed";
}

// A stunned unit takes no orders, and one that is attacking keeps its move when the thumb lifts.
TEST_F(Joystick, ABusyUnitTakesNoOrders) {
  fight.Do(hero, [&] { hero.isStunned = true; });
  Thumb(start);
  fight.Run(0.1);
  Thumb(start + Vec2{5, 0});
  EXPECT_LT(Walked(0.5f), 0.01f);
  EXPECT_FALSE(hero.IsMoving());

  fight.Do(hero, [&] { hero.isStunned = false; });
  fight.Run(0.16);
  EXPECT_TRUE(hero.IsMoving());
  fight.Do(hero, [&] { hero.isAttacking = true; });
  input.LiftFinger(1);
  fight.Run(0.02);
  EXPECT_TRUE(hero.IsMoving());
  EXPECT_EQ(Knob(), Vec2{});
}

class FixedJoystick : public Joystick {
 protected:
  FixedJoystick() : Joystick("fixedJoystick") {}
};

TEST_F(FixedJoystick, NeitherDimsNorFollows) {
  Thumb(start);
  fight.Run(0.1);
  Thumb(start + Vec2{0, 14});
  fight.Run(0.5);
  EXPECT_EQ(Centre(), start);
  EXPECT_EQ(Drawn(), start);
  EXPECT_NEAR(Knob().y, 3.23f, 0.01f);
  EXPECT_FLOAT_EQ(joystick.look->opacity, 1);
  EXPECT_TRUE(hero.IsMoving());
}

}  // namespace
}  // namespace tharn
