/*
 * Checks which object the pointer picks among overlapping squares and which callbacks that
 * object's components then hear. The squares share one place, so layer, depth and tree order alone
 * tell them apart. Listener logs its callbacks as words in one string, which lets a test compare
 * the whole sequence across frames.
 */
#include "engine/input/pointer.h"

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "support/world_test.h"

namespace tharn {
namespace {

struct Listener : Component {
  void OnPointerEnter() override { heard += "enter "; }
  void OnPointerOver() override { heard += "over "; }
  void OnPointerExit() override { heard += "exit "; }
  void OnPointerPress() override { heard += "press "; }
  void OnPointerHeld() override { heard += "held "; }
  void OnPointerRelease() override { heard += "release "; }

  std::string heard;
};

class PointerTest : public WorldTest {
 protected:
  PointerTest() { world.AddCamera(); }

  Object& Square(Object& parent, std::string name, float z = 0) {
    Object& square = parent.AddChild(std::move(name));
    square.SetLocalPosition({0, 0, z});
    square.Add<BoxCollider>(Vec2{2, 2});
    return square;
  }
  // The result of Pick is dereferenced unchecked, so something pickable must lie under the point.
  std::string Front() { return Use<Pointer>().Pick({0.5f, 0})->name; }

  Object& root = world.NewObject("Root");
};

TEST_F(PointerTest, LayerThenDepthThenTreeOrderDecideWhatIsInFront) {
  Object& popup = Square(root, "popup", 9);
  Object& near = Square(root, "near", -1);
  Square(Square(root, "panel"), "button");
  auto& group = popup.Add<DrawGroup>();
  group.layer = 1;

  EXPECT_EQ(Front(), "popup");
  // The clip ends at x = 0 and the pick is at x = 0.5, so popup drops out in spite of its layer.
  // Of the rest, near wins by its lower z, -1 against 0.
  group.clip = Rect{{-1, -1}, {0, 1}};
  EXPECT_EQ(Front(), "near");
  near.layer = kIgnorePointerLayer;
  // Panel and button tie on layer and depth, and the child comes after its parent in the tree.
  EXPECT_EQ(Front(), "button");
  Square(root, "later");
  EXPECT_EQ(Front(), "later");
}

TEST_F(PointerTest, HeldAndReleaseStayWithThePressedObjectEvenAtTimeScaleZero) {
  SetTimeScale(0);
  auto& zone = Square(root, "zone").Add<Listener>();
  Object& icon = Square(root, "icon");
  auto& first = icon.Add<Listener>();
  auto& second = icon.Add<Listener>();

  player.MoveTo({0, 0}).Hold(KeyCode::Mouse0);
  icon.Get<Collider>()->SetEnabled(false);
  player.MoveTo({0.5f, 0}).Release(KeyCode::Mouse0).MoveTo({5, 0});

  // Once its collider is off, icon hears exit but keeps hold of the press until the button is let
  // go. Zone is entered in the meantime, yet hears no held or release, because the press did not
  // begin on it.
  EXPECT_EQ(first.heard, "enter over over press exit held release ");
  EXPECT_EQ(second.heard, first.heard);
  EXPECT_EQ(zone.heard, "enter over over exit ");
}

TEST_F(PointerTest, AnObjectMayDestroyItselfOrThrowWhenPressed) {
  struct Brittle : Component {
    void OnPointerPress() override {
      // Destroying and throwing in one callback tests both at once. The fault must be announced
      // beforehand, and the square below must not inherit the rest of the tap.
      Self().Destroy();
      throw std::runtime_error("shattered");
    }
  };
  auto& below = Square(root, "below").Add<Listener>();
  Square(root, "brittle").Add<Brittle>();
  world.ExpectFault("shattered");

  player.Tap("brittle");
  EXPECT_THAT(below.heard, testing::Not(testing::HasSubstr("release")));
  player.Tap("below");
  EXPECT_THAT(below.heard, testing::HasSubstr("release"));
}

}  // namespace
}  // namespace tharn
