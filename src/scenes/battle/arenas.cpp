/*
 * Builds one arena for each row of kArenas, all under a single parent, and stores its Map in the
 * game at the index that mapToIndex has for the row's name. An arena is a ground image with
 * elliptical areas, spawn points, weather and a move marker as its children, placed relative to
 * its centre. The name also picks the ground sprite, so a new row needs a sprite and an index to
 * match. Every arena starts inactive, and nothing here switches one on.
 */
#include "scenes/battle/arenas.h"

#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "game/stage/game_variables.h"
#include "game/units/layers.h"
#include "game/units/map.h"
#include "scenes/kit/theme.h"

namespace tharn {
namespace {

constexpr Vec2 kCentre{-5.4f, 28};
constexpr int kGroundOrder = -20;
constexpr int kOutlineCorners = 48;

// The radii of the ellipses.
struct Shape {
  // A zero smallInner means that the arena has no such area, and BuildArena then adds no collider
  // for it.
  Vec2 outer, inner, guardianMove, demonSpawn, smallInner;
};
constexpr Shape kSmall{{55, 27}, {53, 25.5f}, {46, 20}, {50, 23.5f}, {34, 16}};
constexpr Shape kOpen{{180, 110}, {178, 108}, {168, 100}, {174, 105}, {}};

// What drifts through the air: embers, snow, fireflies, stardust.
struct Weather {
  const char* sprite;
  Color color;
  float perSecond;
  Spread direction, speed, size;
};

struct Arena {
  std::string_view name;
  const Shape& shape;
  Weather weather;
};

constexpr Arena kArenas[] = {
    {"fire",
     kSmall,
     {"particle/dot", Color::Hex(0xFF9A3C, 0.7f), 9, {60, 110}, {2, 5}, {0.25f, 0.55f}}},
    {"ice",
     kSmall,
     {"particle/snowflake", Color::Hex(0xFFFFFF, 0.55f), 12, {235, 260}, {3, 6}, {0.4f, 0.9f}}},
    {"night",
     kSmall,
     {"particle/glow", Color::Hex(0xC8FF8C, 0.55f), 5, {0, 360}, {0.5f, 1.5f}, {0.7f, 1.2f}}},
    {"star",
     kSmall,
     {"particle/twinkle", Color::Hex(0xD9C8FF, 0.6f), 7, {80, 100}, {0.5f, 2}, {0.5f, 1.2f}}},
    {"world", kOpen, {"particle/glow", Color::Hex(0xFFF0B4, 0.4f), 30, {0, 40}, {1, 3}, {0.6f, 1}}},
};

// East and west come first: the world boss fires from the first towards the second.
constexpr float kSpawnAngles[] = {0, 180, 320, 220, 40, 140, 270, 90, 295, 115};
// Spawn directions are multiplied by these radii axis by axis, so angle 0 gives (9, 0) and angle
// 90 gives (0, 4.5).
constexpr Vec2 kCentreSpawnRing{9, 4.5f};
// Between the smallInner and inner ellipses of kSmall: 43.5 lies between 34 and 53, and 19 between
// 16 and 25.5.
constexpr Vec2 kSideSpawnRing{43.5f, 19};
// Just outside the outer ellipse of kSmall, 55 by 27, but well within that of kOpen, as all arenas
// share these rings.
constexpr Vec2 kSpectatorRing{60, 31};

// Approximates an ellipse by 48 corners, one every 7.5 degrees. With radii 55 and 27, corner 0 is
// at (55, 0) and corner 12, at 90 degrees, is at (0, 27).
PolygonCollider& AddArea(Object& arena, std::string name, Vec2 radii) {
  std::vector<Vec2> outline;
  for (int i = 0; i < kOutlineCorners; ++i)
    outline.push_back(Vec2::FromAngle(360.f * i / kOutlineCorners) * radii);
  return arena.AddChild(std::move(name)).Add<PolygonCollider>(std::move(outline));
}

Object& AddPoint(Object& arena, std::string name, Vec2 position) {
  Object& point = arena.AddChild(std::move(name));
  point.SetLocalPosition(position);
  return point;
}

void AddSpawns(Map& map) {
  Object& arena = map.Self();
  map.centerSpawn = AddPoint(arena, "Centre", {});
  // The centre is also the first of the centre spawns, so that list has 11 points and the others
  // 10: the side spawn at index 3 lies in the direction of the centre spawn at index 4.
  map.centerSpawns.push_back(map.centerSpawn);
  for (const float angle : kSpawnAngles) {
    const Vec2 direction = Vec2::FromAngle(angle);
    map.centerSpawns.push_back(AddPoint(arena, "Centre spawn", direction * kCentreSpawnRing));
    map.sideSpawns.push_back(AddPoint(arena, "Side spawn", direction * kSideSpawnRing));
    map.specSpawns.push_back(AddPoint(arena, "Spectator spawn", direction * kSpectatorRing));
  }
}

// The emission box grows with the arena: outer radii of 55 by 27 give 137.5 by 67.5. Particles
// last 3 to 6 seconds, so at 9 per second some 27 to 54 are in the air.
void AddWeather(Object& arena, const Weather& weather, Vec2 radii) {
  const Emission emission{.sprite = SpriteNamed(weather.sprite),
                          .loop = true,
                          .perSecond = weather.perSecond,
                          .box = radii * 2.5f,
                          .lifetime = {3, 6},
                          .speed = weather.speed,
                          .direction = weather.direction,
                          .size = weather.size};
  arena.AddChild("Weather").Add<Particles>(emission, kGroundOrder + 1).color = weather.color;
}

Object& AddMoveMarker(Object& arena) {
  Object& marker = arena.AddChild("Move marker");
  marker.SetActive(false);
  Object& look = marker.AddChild("Look");
  auto& image = look.Add<Image>(SpriteNamed("ground/marker"), UnitOrder::kGround);
  image.size = Vec2{5, 2.8f};
  image.color = kit::Palette::Gold;
  // The animation is on the child, so that its scaling leaves the marker's own transform alone.
  look.Add<Animator>(SetOf({.seconds = 0.45f,
                            .scale = {{0, {1.2f, 1.2f}}, {1, {0.5f, 0.5f}, Ease::Out}},
                            .opacity = {{0.4f, 1}, {1, 0}}}))
      .realTime = true;
  return marker;
}

Map& BuildArena(Object& parent, const Arena& arena) {
  Object& object = parent.AddChild(std::string(arena.name));
  object.SetActive(false);
  object.SetLocalPosition(kCentre);
  object.layer = kIgnorePointerLayer;
  object.Add<Image>(SpriteNamed("arena/" + object.name), kGroundOrder);

  auto& map = object.Add<Map>();
  const Shape& shape = arena.shape;
  map.myCollider = AddArea(object, "outer", shape.outer);
  map.innerCollider = AddArea(object, "inner", shape.inner);
  map.guardianMoveCollider = AddArea(object, "guardianMove", shape.guardianMove);
  map.demonSpawnCollider = AddArea(object, "demonSpawn", shape.demonSpawn);
  if (shape.smallInner != Vec2{})
    map.smallInnerCollider = AddArea(object, "smallInner", shape.smallInner);
  AddSpawns(map);
  AddWeather(object, arena.weather, shape.outer);
  map.moveMarker = AddMoveMarker(object);
  return map;
}

}  // namespace

void BuildArenas(Object& parent, GameVariables& game) {
  Object& arenas = parent.AddChild("Arenas");
  // Sized before the loop because the maps are stored by index, not in the order of the rows. Each
  // name must have an index of its own below the number of arenas.
  game.maps.resize(std::size(kArenas));
  for (const Arena& arena : kArenas) {
    Map& map = BuildArena(arenas, arena);
    map.game = game;
    map.ui = game.ui;
    game.maps[game.mapToIndex.At(arena.name)] = map;
  }
}

}  // namespace tharn
