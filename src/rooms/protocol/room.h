// The vocabulary of rooms that the game, the client and the service share.
#pragma once

#include <cstdint>
#include <string>

#include "rooms/protocol/ids.h"
#include "rooms/protocol/value.h"

namespace tharn::rooms {

// Counts only when the join creates the room. No room is listed anywhere, and each ends with its
// last player.
struct RoomOptions {
  int seats = 2;
  Properties properties;
};

struct RoomPlayer {
  Actor actor = 0;
  // Vouched for by the service's host; the rest is whatever the player says.
  std::string userId;
  std::string nickname;
  Properties properties;
};

enum class JoinError {
  AlreadySeated = 32750,  // An older connection of this user holds a seat; Rejoin takes it over.
  RoomFull = 1,
  NoSeatToRejoin = 2,
  TooManyRooms = 3,
};

// Who runs a remote call.
enum class Target : uint8_t {
  All,  // The sender runs it inside the send.
  AllBuffered,
  Others,
  OthersBuffered,
  AllViaServer,  // Everyone runs it in one order, the sender too.
  AllViaServerBuffered,
};

// Buffered calls are replayed to those who join later.
constexpr bool IsBuffered(Target target) {
  return target == Target::AllBuffered || target == Target::OthersBuffered ||
         target == Target::AllViaServerBuffered;
}
constexpr bool IsViaServer(Target target) {
  return target == Target::AllViaServer || target == Target::AllViaServerBuffered;
}
constexpr bool RunsInsideSend(Target target) {
  return target == Target::All || target == Target::AllBuffered;
}

// The service's stamp on a call: who sent it, and with what standing at that moment.
struct Sender {
  Actor actor = 0;
  bool wasMaster = false;
  bool wasOwner = false;
};

}  // namespace tharn::rooms
