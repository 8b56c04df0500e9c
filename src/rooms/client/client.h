// A world's connection to the room service, the room it is in, and the making of networked objects:
// `Use<rooms::Client>()`. What is done with an object afterwards is in view.h.
//
// Signals are emitted by the main loop, never inside the call that causes them. A request that does not fit the
// present state (a second Leave, a join while leaving) does nothing and returns false.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/scene/object.h"
#include "rooms/client/ticket.h"
#include "rooms/client/view.h"
#include "rooms/protocol/room.h"

namespace tharn::rooms {

class Connection;
class Replicator;

class Client {
 public:
  explicit Client(World& world);
  ~Client();

  // Set-up, before the first Connect. The wire is UDP unless another is given.
  void SetTicketSource(TicketSource source);
  void SetWire(std::unique_ptr<Wire> wire);

  // Connection

  // An empty region leaves the choice to the service. After failures the next attempt waits a little, so it is safe
  // to call this straight from `disconnected`.
  bool Connect(Credentials credentials, std::string region = {});
  // With the last credentials and region; to the master server, not to the room.
  bool Reconnect();
  void Disconnect();
  void SetTimeout(double seconds);
  // While paused nothing that arrives is acted on, but the connection is kept alive.
  void SetDispatchPaused(bool paused) { paused_ = paused; }

  bool IsDisconnected() const { return state_ == State::Disconnected; }
  bool IsConnected() const { return !IsDisconnected() && state_ != State::Connecting; }
  // Connected, and neither joining nor leaving.
  bool IsConnectedAndReady() const { return state_ == State::OnMasterServer || InRoom(); }
  // Empty while disconnected.
  const std::string& Region() const { return region_; }
  int PingMilliseconds() const;
  // Seconds on the clock that all clients of the service share.
  double SharedTime() const;

  Signal<> connectedToMaster;  // Also after every `left` that Leave caused.
  Signal<DisconnectCause> disconnected;
  Signal<std::string> authenticationFailed;  // `disconnected` follows.

  // Rooms

  bool JoinOrCreate(const std::string& room, RoomOptions options = {});
  // Takes over the seat that an older connection of this user still holds.
  bool Rejoin(const std::string& room);
  // What was sent before still arrives. The room's objects stay in the scene, cut off from the network.
  bool Leave();

  // False from inside Leave on. The room's name, properties and players stay readable until `left`, and are empty then.
  bool InRoom() const { return state_ == State::InRoom; }
  bool IsMaster() const { return InRoom() && master_ == local_.actor; }
  const std::string& RoomName() const { return roomName_; }
  const Properties& RoomProperties() const { return roomProperties_; }
  // Master only. Merged in one update, and readable here at once.
  bool SetRoomProperties(const Properties& changes);

  Signal<> joined;  // The room's objects and buffered calls come after it.
  Signal<JoinError, std::string> joinFailed;
  Signal<> left;  // Also before a `disconnected` that ends a stay in a room.

  // Players

  // By actor number, the local one included.
  const std::vector<RoomPlayer>& Players() const { return players_; }
  int PlayerCount() const { return static_cast<int>(players_.size()); }
  std::vector<RoomPlayer> OtherPlayers() const;
  // Null when there is none. Good until the next frame.
  const RoomPlayer* FindPlayer(Actor actor) const;
  const RoomPlayer* Master() const { return FindPlayer(master_); }
  // Its nickname and properties can be set at any time, outlast rooms and travel with each join.
  const RoomPlayer& LocalPlayer() const { return local_; }
  bool SetNickname(std::string nickname);
  bool SetPlayerProperties(const Properties& changes);

  Signal<const RoomPlayer&> playerEntered;
  Signal<const RoomPlayer&> playerChanged;
  Signal<const RoomPlayer&> playerLeft;  // Out of the list by then, and the new master chosen.

  // Objects

  // Instantiates the world's template of that name, which must hold a View, on every client; this client owns it.
  // Outside a room it is made here only. Throws for an unknown template, or for numbers that are not finite.
  Object& Create(const std::string& templateName, Vec3 position, Values data = {}, float rotation = 0);
  // Belongs to whoever is master. Anyone else gets nothing.
  Ref<Object> CreateRoomObject(const std::string& templateName, Vec3 position, Values data = {}, float rotation = 0);
  Ref<View> FindView(ViewId id);
  // The component of that type on the view's object, or below it.
  template <class T>
  Ref<T> Find(ViewId id) {
    const Ref<View> view = FindView(id);
    return view ? view->Self().FindInChildren<T>(Search::All) : Ref<T>{};
  }
  // Master only. Those who join later still get the objects.
  void ClearBufferedCalls();

  // Scenes

  // Always loads here. The master's load also moves every player who is not in that scene yet. Joiners go to the
  // master's scene, however the master got there.
  void LoadScene(const std::string& scene);

 private:
  friend class View;
  struct Dispatcher;

  enum class State { Disconnected, Connecting, OnMasterServer, Joining, InRoom, Leaving };

  void ReceiveFrame();
  void SendFrame();
  bool SendJoin(const std::string& room, bool rejoin, RoomOptions options);
  bool ChangeProfile(RoomPlayer changed);
  void FollowTo(const std::string& scene);
  void ForgetRoom();
  // Returns whether that also ended a stay in a room.
  bool EndSession();

  World& world_;
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<Replicator> replicator_;
  State state_ = State::Disconnected;
  bool paused_ = false;
  // Callbacks that this client owes itself, for the next frame.
  std::deque<std::function<void()>> owed_;

  std::optional<Credentials> credentials_;
  std::string wantedRegion_;
  std::string region_;

  RoomPlayer local_;
  std::string roomName_;
  Properties roomProperties_;
  std::vector<RoomPlayer> players_;
  Actor master_ = 0;
  std::string roomScene_;  // What the service would tell a joiner.
};

}  // namespace tharn::rooms
