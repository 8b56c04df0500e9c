// The arena's areas, as units, skills and loot keep to them.
#include "game/units/map.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "support/test_world.h"

namespace tharn {
namespace {

// Takes half the width and half the height, so Rectangle(5, 0.5f) is 10 wide and 1 high. The
// corners run round the outline in order, centred on the origin.
std::vector<Vec2> Rectangle(float halfWidth, float halfHeight) {
  return {{-halfWidth, -halfHeight},
          {halfWidth, -halfHeight},
          {halfWidth, halfHeight},
          {-halfWidth, halfHeight}};
}

// Nested squares about the origin: the whole arena 40 each way, the small inner area 10.
struct Arena {
  // Passing false leaves smallInnerCollider empty, which is how the fallback for a map without
  // that area is tested.
  explicit Arena(bool withSmallInner = true) {
    world.Make([&](Object& root) {
      map = root.Add<Map>();
      // Each area has its own half size, so a coordinate on a rim tells which area was used: 20
      // can only be guardianMove, 25 only demonSpawn.
      const auto area = [&](const char* name, float half) {
        return Ref(root.AddChild(name).Add<PolygonCollider>(Rectangle(half, half)));
      };
      map->myCollider = area("outer", 40);
      map->innerCollider = area("inner", 30);
      map->guardianMoveCollider = area("guardianMove", 20);
      map->demonSpawnCollider = area("demonSpawn", 25);
      if (withSmallInner) map->smallInnerCollider = area("smallInner", 10);
    });
  }

  TestWorld world;
  const World::Scope scope{world};  // for its random source
  Ref<Map> map;
};

// The larger of the two coordinates' sizes, which is the half size of the centred square whose rim
// the point is on: (5, -25) gives 25. Up to the half size a point is inside.
float Farthest(Vec3 point) { return std::max(std::abs(point.x), std::abs(point.y)); }

TEST(Map, KeepsAPointInsideTheNamedArea) {
  struct Case {
    const char* area;
    bool withSmallInner;
    Vec3 target, kept;
  };
  // A point inside keeps x and y but loses its z. One outside goes to the rim, as (50, 5) to (30,
  // 5) in the inner area. Without a small inner area that name falls back to guardianMove, and an
  // empty or unknown name means the whole arena.
  const Case cases[] = {
      {"inner", true, {5, -5, 3}, {5, -5, 0}},
      {"inner", true, {50, 5}, {30, 5}},
      {"guardianMove", true, {50, 5}, {20, 5}},
      {"demonSpawn", true, {5, -50}, {5, -25}},
      {"smallInner", true, {50, 5}, {10, 5}},
      {"smallInner", false, {50, 5}, {20, 5}},
      {"", true, {50, 5}, {40, 5}},
      {"elsewhere", true, {50, 5}, {40, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.area << "' " << c.withSmallInner);
    Arena arena(c.withSmallInner);
    const Vec3 kept = arena.map->TargetInsideMap(c.target, c.area);
    EXPECT_NEAR(kept.x, c.kept.x, 1e-4f);
    EXPECT_NEAR(kept.y, c.kept.y, 1e-4f);
    EXPECT_EQ(kept.z, 0);
  }

  Arena arena;
  EXPECT_NEAR(arena.map->diagonals.at(0).x, -40, 1e-4f) << "the fixed points lie in the arena";
  EXPECT_NEAR(arena.map->centers.at(1).x, 40, 1e-4f);
}

TEST(Map, DrawsRandomPointsFromTheAreaAndTheSmallOneFromTheWholeArena) {
  Arena arena;
  const Map& map = *arena.map;
  float farthestInner = 0;
  int onSmallRim = 0;
  constexpr int kDraws = 400;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 inner = map.RandomPosition(false, "inner");
    ASSERT_LE(Farthest(inner), 30 + 1e-4f);
    farthestInner = std::max(farthestInner, Farthest(inner));

    const Vec3 small = map.RandomPosition(false, "smallInner");
    ASSERT_LE(Farthest(small), 10 + 1e-4f);
    if (Farthest(small) > 10 - 1e-3f) ++onSmallRim;

    // With true the point is drawn on the outline, so it has to lie at 20 and not merely within
    // it.
    EXPECT_NEAR(Farthest(map.RandomPosition(true, "guardianMove")), 20, 1e-3f);
  }
  // Guards against draws that crowd the middle. An even draw stays within 25 with a chance of (25
  // / 30) squared, about 0.69, so 400 in a row would practically never do so.
  EXPECT_GT(farthestInner, 25);
  // Drawn from the whole arena, nine points in ten land outside the small area and are kept on
  // its rim.
  EXPECT_GT(onSmallRim, kDraws * 8 / 10);
}

TEST(Map, APointOnTheOutlineFallsOnEachEdgeAsOftenAsItIsLong) {
  TestWorld world;
  const World::Scope scope(world);
  Ref<PolygonCollider> strip;
  world.Make([&](Object& root) {
    // Moved off the origin so that points given in the collider's own coordinates would fail; the
    // draw has to answer in world coordinates.
    root.SetLocalPosition({100, 0});
    strip = root.Add<PolygonCollider>(Rectangle(5, 0.5f));
  });
  int onLongSides = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    const Vec2 point = Map::GetRandomPointOnCollider(*strip) - Vec2{100, 0};
    const bool onLong = std::abs(std::abs(point.y) - 0.5f) < 1e-4f && std::abs(point.x) <= 5;
    const bool onShort = std::abs(std::abs(point.x) - 5) < 1e-4f && std::abs(point.y) <= 0.5f;
    ASSERT_TRUE(onLong || onShort) << point.x << ", " << point.y;
    if (onLong) ++onLongSides;
  }
  // The long sides make up 20 of the outline's 22. Choosing among the four edges with equal chance
  // would give 0.5 instead of 0.91, far outside the tolerance.
  EXPECT_NEAR(onLongSides / float{kDraws}, 20.f / 22, 0.03f);
}

}  // namespace
}  // namespace tharn
