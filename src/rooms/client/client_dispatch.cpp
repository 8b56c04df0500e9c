// What the client does with each thing that the service tells it.
#include <algorithm>

#include "base/log.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/client/connection.h"
#include "rooms/client/replicator.h"

namespace tharn::rooms {
namespace {

const char* Describe(JoinError error) {
  switch (error) {
    case JoinError::AlreadySeated:
      return "This user is still in the room.";
    case JoinError::RoomFull:
      return "The room is full.";
    case JoinError::NoSeatToRejoin:
      return "This user has no seat in the room.";
    case JoinError::TooManyRooms:
      return "The server has no space for another room.";
  }
  return "The room cannot be joined.";
}

}  // namespace

struct Client::Dispatcher {
  // Each signal is guarded by itself, so that a failing listener cannot cost the game the next one.
  void Emit(const auto& signal, const auto&... arguments) {
    client.world_.Guard("a listener of the rooms", [&] { signal.Emit(arguments...); });
  }

  void operator()(const Connection::Ended& ended) {
    if (!ended.message.empty()) Log::Info("Rooms: disconnected: {}", ended.message);
    if (client.EndSession()) Emit(client.left);
    if (ended.cause == DisconnectCause::AuthenticationFailed) Emit(client.authenticationFailed, ended.message);
    Emit(client.disconnected, ended.cause);
  }

  // What a room said before it heard of this client's leaving is of no interest any more.
  void operator()(const Notice& notice) {
    std::visit(
        [this](const auto& message) {
          if constexpr (requires { this->OnSession(message); }) {
            OnSession(message);
          } else if constexpr (requires { this->OnRoom(message); }) {
            if (client.InRoom()) OnRoom(message);
          } else if constexpr (requires { client.replicator_->Receive(message); }) {
            if (client.InRoom()) client.replicator_->Receive(message);
          }
        },
        notice);
  }

  void OnSession(const Welcome& welcome) {
    client.state_ = State::OnMasterServer;
    client.local_.userId = welcome.userId;
    client.region_ = welcome.region;
    Emit(client.connectedToMaster);
  }

  void OnSession(const Joined& joined) {
    client.state_ = State::InRoom;
    client.roomName_ = joined.room;
    client.roomProperties_ = joined.properties;
    client.roomScene_ = joined.scene;
    client.master_ = joined.master;
    client.local_.actor = joined.actor;
    client.players_ = joined.players;
    Replace(client.local_);  // It may have changed since the join was sent.
    client.replicator_->EnterRoom(joined.lastViewSerial);
    client.FollowTo(joined.scene);
    Emit(client.joined);
  }

  void OnSession(const JoinFailed& failed) {
    client.state_ = State::OnMasterServer;
    Emit(client.joinFailed, failed.error, Describe(failed.error));
  }

  // Still leaving while `left` is emitted, so that the next room is chosen in one place: at `connectedToMaster`.
  void OnSession(const Left&) {
    client.ForgetRoom();
    Emit(client.left);
    if (client.state_ != State::Leaving) return;
    client.state_ = State::OnMasterServer;
    Emit(client.connectedToMaster);
  }

  void OnRoom(const PlayerEntered& entered) {
    client.players_.push_back(entered.player);
    client.replicator_->RefreshEverything();
    Emit(client.playerEntered, entered.player);
  }

  void OnRoom(const PlayerChanged& changed) {
    Replace(changed.player);
    client.replicator_->RefreshEverything();  // It may be a new connection that took the seat over.
    Emit(client.playerChanged, changed.player);
  }

  void OnRoom(const PlayerLeft& gone) {
    const auto seat = std::ranges::find(client.players_, gone.actor, &RoomPlayer::actor);
    if (seat == client.players_.end()) return;
    const RoomPlayer leaver = std::move(*seat);
    client.players_.erase(seat);
    // The last master may have gone to another scene on its way out, and joiners should not follow it there.
    if (std::exchange(client.master_, gone.master) != gone.master) client.roomScene_.clear();
    client.replicator_->GiveToRoom(gone.actor);
    Emit(client.playerLeft, leaver);
  }

  void OnRoom(const ChangeRoomProperties& change) { client.roomProperties_.Merge(change.changes); }

  void OnRoom(const MoveToScene& move) { client.FollowTo(move.scene); }

  void Replace(const RoomPlayer& player) {
    std::ranges::replace_if(client.players_, [&](const RoomPlayer& old) { return old.actor == player.actor; }, player);
  }

  Client& client;
};

void Client::ReceiveFrame() {
  connection_->Poll(!paused_);
  if (!paused_ && !world_.IsLoadingScene()) {
    for (const auto& callback : std::exchange(owed_, {})) world_.Guard("a listener of the rooms", callback);
    replicator_->RunLoopedBackCalls();
  }
  // Any message may start a scene load, and what follows it is meant for the new scene's views.
  while (!paused_ && !world_.IsLoadingScene()) {
    const std::optional<Connection::Event> event = connection_->TakeEvent();
    if (!event) break;
    world_.Guard("a room message", [&] { std::visit(Dispatcher{*this}, *event); });
  }
  replicator_->GlideCopies();
}

void Client::FollowTo(const std::string& scene) {
  if (scene.empty() || scene == world_.SceneName()) return;
  if (!world_.HasScene(scene)) return Log::Warning("Rooms: the master is in the unknown scene {:?}", scene);
  world_.LoadScene(scene);
}

}  // namespace tharn::rooms
