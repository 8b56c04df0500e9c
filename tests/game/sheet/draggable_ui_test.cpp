/*
 * Drags a panel with a simulated pointer and checks its position, its opacity and what the pointer
 * picks during and after the drag.
 */
#include "game/sheet/draggable_ui.h"

#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class MovablePanel : public WorldTest {
 protected:
  // The panel lies in front of a large box at z = 1 and has a smaller child collider, so a pick
  // tells which of the three is hit.
  MovablePanel() {
    below.SetPosition({0, 0, 1});
    below.Add<BoxCollider>(Vec2{20, 20});
    panel.SetPosition({0, 0, 0});
    panel.Add<BoxCollider>(Vec2{2, 2});
    panel.AddChild("Handle").Add<BoxCollider>(Vec2{1, 1});
    mover = panel.Add<DraggableUI>();
    world.Step();
  }

  Object& camera = world.AddCamera();
  Object& below = world.NewObject("Below");
  Object& panel = world.NewObject("Panel");
  Ref<DraggableUI> mover;
};

// Carried, it follows the pointer faded and lets it through to what is under it, then is as before.
TEST_F(MovablePanel, FollowsThePointerAndLetsItThroughWhileCarried) {
  // The grab is off centre, and the panel keeps that offset: the pointer moves by (3, -2), and so
  // does the panel.
  player.MoveTo({0.5f, 0.5f}).Hold(KeyCode::Mouse0).MoveTo({3.5f, -1.5f}).Wait(0.1f);
  EXPECT_LT((panel.Position().XY() - Vec2{3, -2}).Length(), 1e-3f);
  EXPECT_FLOAT_EQ(mover->canvasGroup->opacity, 0.6f);
  EXPECT_EQ(Use<Pointer>().Pick({3, -2}), &below);

  player.Release(KeyCode::Mouse0);
  EXPECT_LT((panel.Position().XY() - Vec2{3, -2}).Length(), 1e-3f);
  EXPECT_FLOAT_EQ(mover->canvasGroup->opacity, 1);
  // 0.8 from the centre is inside the panel's half width of 1 but outside the handle's 0.5; 0.2
  // hits the handle. Both colliders must answer again after the release.
  EXPECT_EQ(Use<Pointer>().Pick({3.8f, -2.8f}), &panel);
  EXPECT_EQ(Use<Pointer>().Pick({3.2f, -2.2f}), panel.Child("Handle"));
}

}  // namespace
}  // namespace tharn
