#include <gtest/gtest.h>

#include "scenes/client.h"
#include "support/test_world.h"

namespace tharn {
namespace {

// The logo stays up for a fifth of a second of the clock on the wall: a client that starts with
// game time stopped still reaches the menu.
TEST(LoaderScene, OpensTheMenuAfterAFifthOfASecondOfRealTime) {
  TestWorld world;
  const World::Scope scope(world);
  FurnishClient(world);
  SetTimeScale(0);
  for (int frame = 0; frame < 9; ++frame) world.Step(0.02f);
  EXPECT_EQ(world.SceneName(), "loader");
  for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);
  EXPECT_EQ(world.SceneName(), "menu");
}

}  // namespace
}  // namespace tharn
