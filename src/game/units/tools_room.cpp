/*
 * Filters the room's player list, reads its ladder flag, tests what lies under the pointer and
 * sets layers on object trees. The functions are independent and keep no state.
 */
#include "game/units/tools_room.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"

namespace tharn::Tools {

std::vector<rooms::RoomPlayer> NonSpecPlayers() {
  const auto& room = Use<rooms::Client>();
  if (!room.InRoom()) return {};
  std::vector<rooms::RoomPlayer> players = room.Players();
  // This works on a local copy, so the room's own list stays whole.
  std::erase_if(players, [](const rooms::RoomPlayer& player) {
    return player.properties.Get<bool>("isSpectator");
  });
  return players;
}

bool IsLadder() {
  const auto& room = Use<rooms::Client>();
  return room.InRoom() && room.RoomProperties().Get<bool>("isLadder");
}

bool IsOnlyClick() {
  const Camera* camera = Camera::Main();
  // Without a main camera the pointer has no place in the world, and the click counts as
  // unobstructed.
  if (!camera) return true;
  const Vec2 point = camera->ScreenToWorld(Use<Input>().MousePosition());
  return Use<Physics>().OverlapPoint(point).size() < 2;
}

void SetLayerRecursively(Object& object, int newLayer) {
  object.layer = newLayer;
  for (Object* child : object.Children()) SetLayerRecursively(*child, newLayer);
}

}  // namespace tharn::Tools
