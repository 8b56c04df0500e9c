// One arena: its areas and spawn points. The one in use also turns the local player's touches and
// clicks into moves and casts.
#pragma once

#include <set>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tharn {

class Character;
class GameVariables;
class Player;
class PolygonCollider;
class Skill;
class Ui;

class Map : public Component {
 public:
  Ref<GameVariables> game;
  Ref<Ui> ui;
  Ref<Object> moveMarker;  // flashes where a click sends the unit

  // Geometry (map.cpp). Areas go by the names "inner", "guardianMove", "demonSpawn" and
  // "smallInner"; any other name means the whole arena.

  Ref<PolygonCollider> myCollider, innerCollider, guardianMoveCollider, demonSpawnCollider;
  Ref<PolygonCollider> smallInnerCollider;  // may be absent

  // Fixed targets for the guardians' patterns: near the corners, and near the middles of the sides.
  std::vector<Vec3> diagonals, centers;
  Ref<Object> centerSpawn;
  std::vector<Ref<Object>> centerSpawns, sideSpawns, specSpawns;

  // With a character the area is "inner", and a point outside it lands a little way in.
  Vec3 TargetInsideMap(Vec3 target, std::string_view colliderName = {},
                       Ref<Character> character = {}) const;
  // The point under the last finger, or else under the mouse.
  Vec3 ClickInsideMap(bool noLimit, std::string_view colliderName = {},
                      Ref<Character> character = {}) const;
  Vec3 RandomPosition(bool nearBorders, std::string_view colliderName = {},
                      Ref<Character> nearPlayer = {}) const;
  static Vec2 GetRandomPointOnCollider(const PolygonCollider& polygon);
  // The index wraps around.
  Vec3 PlayerSpawnPosition(int index, bool center, bool spectator = false) const;
  Vec3 Center() const;

  void OnCreate() override;

  // Input (map_input.cpp)

  // The skill whose icon is under a finger, or under the mouse when there is none.
  static Ref<Skill> IsClickingOnSkillIcon();

  void OnFrame() override;

 private:
  const PolygonCollider& Area(std::string_view name) const;

  bool IsListening() const;
  void CollectTouches();
  void WatchClick();
  void WatchMouse();
  bool DoubleTap();
  bool WatchVectorDrags();
  bool DragUnit(const Touch& touch);
  void WatchPointer();
  void WatchJoystick();
  bool MaySteer(const Touch& touch) const;
  bool TakeClickTurn();
  void LeftClickCheck(const Touch& touch);
  void LeftClick(const Touch& touch);
  void CastDefence();
  void WalkToPointer(bool marked);
  void Walk(Vec3 target);

  std::vector<Touch> touches_;    // those of this frame that are meant for the battle
  std::set<int> fingersOnMenus_;  // until they are lifted
  bool wasListening_ = false;
  bool mouseSteers_ = false;

  float tapTime_ = -1;
  float leftClickPressTime_ = -1;
  Vec2 vectorRealStartPosition_, vectorLatestPosition_;
  bool startedTouchForMovement_ = false;
};

}  // namespace tharn
