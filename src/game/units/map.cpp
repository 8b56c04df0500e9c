/*
 * Keeps positions within the arena: it clamps targets and clicks to a named area, draws random
 * points and picks spawn positions. TargetInsideMap is the hub, since the guardians' fixed
 * targets, limited clicks and points drawn from a box all pass through it. The colliders must
 * therefore be in place before OnCreate runs.
 */
#include "game/units/map.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/battle_ui/main_camera.h"
#include "game/units/character.h"

namespace tharn {
namespace {

constexpr Vec2 kDiagonals[] = {{-43.5f, 14.5f}, {-27.5f, 52}, {22, 52.5f}, {34.3f, 14.5f}};
constexpr Vec2 kCenters[] = {{-4.1f, 5.4f}, {40.9f, 40}, {-54, 40}, {-6.1f, 54.8f}};

}  // namespace

void Map::OnCreate() {
  for (const Vec2 point : kDiagonals) diagonals.push_back(TargetInsideMap(point));
  for (const Vec2 point : kCenters) centers.push_back(TargetInsideMap(point));
}

const PolygonCollider& Map::Area(std::string_view name) const {
  if (name == "inner") return *innerCollider;
  if (name == "guardianMove") return *guardianMoveCollider;
  if (name == "demonSpawn") return *demonSpawnCollider;
  // A map without the small area falls back to the guardians' area.
  if (name == "smallInner") return smallInnerCollider ? *smallInnerCollider : *guardianMoveCollider;
  return *myCollider;
}

Vec3 Map::TargetInsideMap(Vec3 target, std::string_view colliderName,
                          Ref<Character> character) const {
  const PolygonCollider& area = Area(character ? "inner" : colliderName);
  if (area.Contains(target.XY())) return target.XY();
  const Vec2 edge = area.ClosestPoint(target.XY());
  if (!character) return edge;
  // The point is pulled off the rim by half the unit's height divided by 1.8, so bounds 3.6 high
  // give a step of 1. The step heads for the collider's own position, and so relies on that lying
  // well within the outline.
  const float margin = character->myCollider->Bounds().Height() / 2 / 1.8f;
  return edge + (area.Position().XY() - edge).Normalized() * margin;
}

Vec3 Map::ClickInsideMap(bool noLimit, std::string_view colliderName,
                         Ref<Character> character) const {
  const Input& input = Use<Input>();
  const Vec2 onScreen =
      input.Touches().empty() ? input.MousePosition() : input.Touches().back().position;
  const Vec2 point = Camera::Main()->ScreenToWorld(onScreen);
  return noLimit ? point : TargetInsideMap(point, colliderName, character);
}

Vec3 Map::RandomPosition(bool nearBorders, std::string_view colliderName,
                         Ref<Character> nearPlayer) const {
  // Drawing from the whole arena and then clamping puts many points on the small area's rim.
  const PolygonCollider& area = colliderName == "smallInner" ? *myCollider : Area(colliderName);
  // A player to stay near outweighs the border: given both, the point comes from the box around
  // the player.
  if (nearBorders && !nearPlayer) return GetRandomPointOnCollider(area);

  constexpr float kNear = 2 * MainCamera::baseCameraSize;
  const Rect box =
      nearPlayer ? Rect::Around(nearPlayer->Position().XY(), {kNear, kNear}) : area.Bounds();
  const float x = Rng().Float(box.min.x, box.max.x);
  const float y = Rng().Float(box.min.y, box.max.y);
  // The box can reach past the area's outline, so the draw is clamped. No character is passed on,
  // so a point outside lands right on the rim.
  return TargetInsideMap({x, y}, colliderName);
}

// Walks a random distance along the outline, so that long sides get proportionally more points. On
// a square with sides of 10, a draw of 25 out of 40 uses up two sides and ends 5 along the third.
Vec2 Map::GetRandomPointOnCollider(const PolygonCollider& polygon) {
  const std::vector<Vec2>& outline = polygon.Outline();
  if (outline.empty()) return polygon.Position().XY();
  const auto corner = [&](size_t i) {
    return polygon.Self().Transform().Point(outline[i % outline.size()]);
  };

  float perimeter = 0;
  for (size_t i = 0; i < outline.size(); ++i) perimeter += Distance(corner(i), corner(i + 1));
  float left = Rng().Float(0, perimeter);
  for (size_t i = 0; i < outline.size(); ++i) {
    const float length = Distance(corner(i), corner(i + 1));
    if (left <= length) return MoveTowards(corner(i), corner(i + 1), left);
    left -= length;
  }
  // Reached when rounding leaves a little distance over after the last side.
  return corner(0);
}

Vec3 Map::PlayerSpawnPosition(int index, bool center, bool spectator) const {
  // Spectators come before the choice of centre or side. The chosen list must not be empty, as the
  // index is taken modulo its size.
  const auto& spawns = spectator ? specSpawns : center ? centerSpawns : sideSpawns;
  return spawns[static_cast<size_t>(index) % spawns.size()]->Position();
}

Vec3 Map::Center() const { return centerSpawns.front()->Position(); }

}  // namespace tharn
