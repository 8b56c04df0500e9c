// The fixture for tests of a single world: it is current throughout, and has a driver.
#pragma once

#include <gtest/gtest.h>

#include "support/driver.h"
#include "support/test_world.h"

namespace tharn {

class WorldTest : public testing::Test {
 protected:
  TestWorld world;
  World::Scope scope{world};
  Driver player{world};
};

}  // namespace tharn
