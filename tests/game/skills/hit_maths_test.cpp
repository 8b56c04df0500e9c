#include "game/skills/hit_maths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tharn {
namespace {

TEST(HitMaths, LaterInstancesHitLessButNeverBelowAThird) {
  EXPECT_FLOAT_EQ(InstanceFactor(-0.35f, 0), 1);
  EXPECT_FLOAT_EQ(InstanceFactor(-0.35f, 1), 0.65f);
  EXPECT_FLOAT_EQ(InstanceFactor(-0.35f, 2), 0.3f);
  EXPECT_FLOAT_EQ(InstanceFactor(-0.35f, 9), 0.3f);
  EXPECT_FLOAT_EQ(InstanceFactor(0.5f, 2), 2);
}

TEST(HitMaths, ABlowFromBehindIsOneFromBeyondAQuarterOfTheBody) {
  struct Case {
    const char* facing;
    Vec2 position;  // of the victim, with the blow coming from the origin
    bool isFromBehind;
  };
  const Vec2 margin{1, 0.5f};
  const Case cases[] = {
      {"E", {2, 0}, true},     {"E", {0.9f, 0}, false}, {"E", {-2, 0}, false},
      {"W", {-2, 0}, true},    {"N", {0, 0.6f}, true},  {"N", {0, 0.4f}, false},
      {"S", {0, -1}, true},    {"NE", {2, 1}, true},    {"NE", {2, 0}, false},
      {"SW", {-2, -1}, true},  {"SE", {2, 1}, false},   {"", {2, 1}, false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FacesAwayFrom({}, each.position, each.facing, margin), each.isFromBehind)
        << each.facing << " at " << each.position.x << ", " << each.position.y;
  }
}

// The curves take a logarithm, which must not turn a zero into an infinity.
TEST(HitMaths, BetweenPlayersNumbersAreFlattenedAndNothingStaysNothing) {
  EXPECT_EQ(FlattenForPlayers(0, 1, false), 0);
  EXPECT_EQ(FlattenForPlayers(0, 0, true), 0);
  EXPECT_NEAR(FlattenForPlayers(100, 1, false), 15, 1e-4);
  EXPECT_NEAR(FlattenForPlayers(200, 2, false), 30, 1e-4);  // the skill's multiplier stays out
  EXPECT_NEAR(FlattenForPlayers(100, 1, true), 31, 1e-4);
  EXPECT_EQ(FlattenForPlayers(10, 1, true), 10);  // below the curve, the hit stays as it is

  EXPECT_EQ(FlattenDefenseForPlayers(0), 0);
  EXPECT_EQ(FlattenDefenseForPlayers(1), 0);  // no defence that adds to the damage
  EXPECT_NEAR(FlattenDefenseForPlayers(100), 9, 1e-4);
  EXPECT_NEAR(FlattenDefenseForPlayers(5), 5 * std::log10(5.f) - 1, 1e-4);
}

}  // namespace
}  // namespace tharn
