// The helpers of Tools that ask the room or the physics.
#pragma once

#include <vector>

#include "rooms/protocol/room.h"

namespace tharn {
class Object;
}

namespace tharn::Tools {

// The room's players who are not just watching; nobody outside a room.
std::vector<rooms::RoomPlayer> NonSpecPlayers();
// Whether the room was filled by the matchmaking queue.
bool IsLadder();

// Whether at most one collider lies under the pointer.
bool IsOnlyClick();
void SetLayerRecursively(Object& object, int newLayer);

}  // namespace tharn::Tools
