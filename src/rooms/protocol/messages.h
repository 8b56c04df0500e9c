// Every message between a client and the service. Each lists its fields once, for writing and for
// reading; its place in `Request` or `Notice` is its number on the wire.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rooms/protocol/limits.h"
#include "rooms/protocol/room.h"

namespace tharn::rooms {

// Sent by clients.

struct Hello {
  int version = kProtocolVersion;
  std::string ticket;
  std::string region;  // Empty for the service's choice.
  void Fields(auto& io) { io(version, ticket, region); }
};

struct Ping {
  double clientTime = 0;
  void Fields(auto& io) { io(clientTime); }
};

struct Profile {
  std::string nickname;
  Properties properties;
  void Fields(auto& io) { io(nickname, properties); }
};

struct Join {
  std::string room;
  bool rejoin = false;
  RoomOptions options;
  Profile profile;
  void Fields(auto& io) { io(room, rejoin, options.seats, options.properties, profile); }
};

struct Leave {
  void Fields(auto&) {}
};

struct RemoteCall {
  ViewId view = 0;
  std::string name;
  Target target = Target::All;
  Values arguments;
  void Fields(auto& io) { io(view, name, target, arguments); }
};

struct ClearBufferedCalls {
  void Fields(auto&) {}
};

// The master's scene, for those who join later; nobody moves.
struct NoteScene {
  std::string scene;
  void Fields(auto& io) { io(scene); }
};

// Sent by clients and passed on by the service.

struct ChangeRoomProperties {
  Properties changes;
  void Fields(auto& io) { io(changes); }
};

struct CreateObject {
  ViewId view = 0;
  bool ofRoom = false;  // Otherwise it belongs to the view's creator.
  std::string templateName;
  Vec3 position;
  float rotation = 0;
  Values data;
  void Fields(auto& io) { io(view, ofRoom, templateName, position, rotation, data); }
};

struct DestroyObject {
  ViewId view = 0;
  void Fields(auto& io) { io(view); }
};

struct MoveToScene {
  std::string scene;
  void Fields(auto& io) { io(scene); }
};

struct ViewState {
  ViewId view = 0;
  std::optional<Vec2> position;
  // Counts the owner's instant moves, modulo kTeleportCycle; a count survives a lost packet where a
  // flag would not.
  uint8_t teleports = 0;
  Values record;  // Empty when unchanged.
};
constexpr uint8_t kTeleportCycle = 64;

// One tick's changes; the only unreliable message.
struct States {
  std::vector<ViewState> views;
  void Fields(auto& io) { io(views); }
};

// Sent by the service.

struct Welcome {
  std::string userId;
  std::string region;
  double serviceTime = 0;
  void Fields(auto& io) { io(userId, region, serviceTime); }
};

struct Refused {
  std::string reason;
  void Fields(auto& io) { io(reason); }
};

struct Pong {
  double clientTime = 0;
  double serviceTime = 0;
  void Fields(auto& io) { io(clientTime, serviceTime); }
};

struct Joined {
  std::string room;
  Actor actor = 0;
  Actor master = 0;
  int lastViewSerial = 0;  // Of the seat's earlier holder, after a rejoin.
  std::string scene;
  Properties properties;
  std::vector<RoomPlayer> players;
  void Fields(auto& io) { io(room, actor, master, lastViewSerial, scene, properties, players); }
};

struct JoinFailed {
  JoinError error = JoinError::RoomFull;
  void Fields(auto& io) { io(error); }
};

struct Left {
  void Fields(auto&) {}
};

struct PlayerEntered {
  RoomPlayer player;
  void Fields(auto& io) { io(player); }
};

struct PlayerChanged {
  RoomPlayer player;
  void Fields(auto& io) { io(player); }
};

struct PlayerLeft {
  Actor actor = 0;
  Actor master = 0;
  void Fields(auto& io) { io(actor, master); }
};

struct Called {
  Sender sender;
  RemoteCall call;
  void Fields(auto& io) { io(sender.actor, sender.wasMaster, sender.wasOwner, call); }
};

using Request =
    std::variant<Hello, Ping, Join, Leave, Profile, ChangeRoomProperties, CreateObject,
                 DestroyObject, RemoteCall, ClearBufferedCalls, MoveToScene, NoteScene, States>;

using Notice = std::variant<Welcome, Refused, Pong, Joined, JoinFailed, Left, PlayerEntered,
                            PlayerChanged, PlayerLeft, ChangeRoomProperties, CreateObject,
                            DestroyObject, Called, MoveToScene, States>;

}  // namespace tharn::rooms
