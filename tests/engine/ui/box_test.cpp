#include "engine/ui/box.h"

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/text/label.h"
#include "support/world_test.h"

namespace tharn {
namespace {

MATCHER_P4(Spans, left, bottom, right, top, "") {
  const Rect bounds = arg.Bounds();
  *result_listener << bounds.min.x << ", " << bounds.min.y << ", " << bounds.max.x << ", "
                   << bounds.max.y;
  return Distance(bounds.min, Vec2(left, bottom)) < 1e-3f &&
         Distance(bounds.max, Vec2(right, top)) < 1e-3f;
}

class BoxTest : public WorldTest {
 protected:
  Box& Add(Box& parent, Extent size, Flow flow = Flow::Stack) {
    Box& box = parent.Self().AddChild("Box").Add<Box>();
    box.size = size;
    box.flow = flow;
    return box;
  }

  Box& root = world.NewObject("Root").Add<Box>();
};

TEST_F(BoxTest, ARowSharesWhatIsLeftAndClosesUpAroundHiddenChildren) {
  Box& row = Add(root, {12, 4}, Flow::Row);
  row.padding = 1;
  row.gap = 1;
  Box& fixed = Add(row, {2, 1});
  Box& one = Add(row, {kFill, kFill});
  Box& two = Add(row, {Share(2), 1});
  Box& badge = Add(row, {1, 1});
  badge.pin = {Anchor::TopRight, {0.5f, 0}};
  world.Step();
  EXPECT_THAT(fixed, Spans(-5, -0.5f, -3, 0.5f));
  EXPECT_THAT(one, Spans(-2, -1, 0, 1));
  EXPECT_THAT(two, Spans(1, -0.5f, 5, 0.5f));
  EXPECT_THAT(badge, Spans(4.5f, 0, 5.5f, 1));

  fixed.SetActive(false);
  const auto& collider = two.Self().Add<BoxCollider>();
  world.Step();
  EXPECT_THAT(one, Spans(-5, -1, -2, 1));
  EXPECT_THAT(collider, Spans(-1, -0.5f, 5, 0.5f));
}

TEST_F(BoxTest, AGridWrapsToItsWidthAndCountsScaledChildrenAsTheyLook) {
  Box& grid = Add(root, {7, kFit}, Flow::Grid);
  grid.gap = 0.5f;
  for (int i = 0; i < 3; ++i) Add(grid, {2, 1});
  Box& last = Add(grid, {4, 2});
  last.Self().SetLocalScale(0.5f);
  world.Step();
  EXPECT_THAT(grid, Spans(-3.5f, -1.25f, 3.5f, 1.25f));
  EXPECT_THAT(last, Spans(-3.5f, -1.25f, -1.5f, -0.25f));
}

TEST_F(BoxTest, ACarriedBoxIsNotSnappedBackUntilItsPlaceChanges) {
  Box& row = Add(root, {kFit, kFit}, Flow::Row);
  Box& icon = Add(row, {1, 1});
  world.Step();
  icon.SetPosition({7, 7});
  world.Run(0.1f);
  EXPECT_EQ(icon.Position().x, 7);
  Add(row, {1, 1});
  world.Step();
  EXPECT_THAT(icon, Spans(-1, -0.5f, 0, 0.5f));
}

TEST_F(BoxTest, AWrappedTextMakesItsColumnTallerAndALineShrinksInstead) {
  Box& column = Add(root, {4, kFit}, Flow::Column);
  auto& paragraph = Add(column, {kFill, kFit}).Self().Add<Label>("short", 0.4f);
  auto& line = Add(column, {}).Self().Add<Label>("short", 0.4f);
  paragraph.wrap = true;
  world.Step();
  const float before = column.Size().y;

  paragraph.text = line.text = "a rather longer text than fits";
  world.Step();
  EXPECT_EQ(paragraph.LineCount(), 2);
  EXPECT_EQ(paragraph.ShrinkFactor(), 1);
  EXPECT_NEAR(column.Size().y - before, 0.4f * Label::kLineHeight, 0.05f);
  EXPECT_LT(line.ShrinkFactor(), 1);
  EXPECT_TRUE(column.Bounds().Contains(line.Bounds()));
}

// Measured for its column, a word too long for the width shrinks as the text will when shown, and
// leaves the column no empty line.
TEST_F(BoxTest, AWrappedWordTooLongForItsColumnShrinksOnItsOwnLine) {
  Box& column = Add(root, {2, kFit}, Flow::Column);
  auto& word = Add(column, {kFill, kFit}).Self().Add<Label>("Unbreakable", 0.4f);
  word.wrap = true;
  word.shrink = true;
  world.Step();
  EXPECT_EQ(word.LineCount(), 1);
  EXPECT_LT(word.ShrinkFactor(), 1);
  EXPECT_LT(column.Size().y, 0.4f * Label::kLineHeight);
  EXPECT_TRUE(column.Bounds().Contains(word.Bounds()));
}

TEST_F(BoxTest, AShareKeepsItsLeastWidthWhileWhatFitsItsContentShrinks) {
  Box& row = Add(root, {6, 1}, Flow::Row);
  Box& label = Add(row, {kFill, 1});
  label.minSize.x = 2;
  Box& choices = Add(row, {kFit, 1});
  Add(choices, {6, 1});
  world.Step();
  EXPECT_THAT(label, Spans(-3, -0.5f, -1, 0.5f));
  EXPECT_THAT(choices, Spans(-1, -0.5f, 3, 0.5f));

  // With room to spare the share takes it all, as before.
  row.size.width = 10;
  world.Step();
  EXPECT_THAT(label, Spans(-5, -0.5f, -1, 0.5f));
}

}  // namespace
}  // namespace tharn
