// What the game asks of the client. What the service tells it is in client_dispatch.cpp.
#include "rooms/client/client.h"

#include <algorithm>

#include "base/log.h"
#include "engine/scene/world.h"
#include "rooms/client/connection.h"
#include "rooms/client/replicator.h"

namespace tharn::rooms {

// Registers two hooks: arrivals are handled in the Network phase, and SendFrame states and flushes
// in the Output phase. The replicator keeps working through the connection, so connection_ has to
// be built first.
Client::Client(World& world)
    : world_(world),
      connection_(std::make_unique<Connection>()),
      replicator_(std::make_unique<Replicator>(world, *this, *connection_)) {
  world.EachFrame(Phase::Network, [this] { ReceiveFrame(); });
  world.EachFrame(Phase::Output, [this] { SendFrame(); });
}

// Defaulted here and not in the header, where Connection and Replicator are only forward-declared
// and unique_ptr could not delete them. Members go in reverse order, so replicator_ is destroyed
// while connection_ still exists.
Client::~Client() = default;

void Client::SetTicketSource(TicketSource source) { connection_->SetTicketSource(std::move(source)); }

void Client::SetWire(std::unique_ptr<Wire> wire) { connection_->SetWire(std::move(wire)); }

void Client::SetTimeout(double seconds) { connection_->SetTimeout(seconds); }

int Client::PingMilliseconds() const { return RoundToInt(connection_->RoundTrip() * 1000); }

double Client::SharedTime() const { return connection_->SharedTime(); }

bool Client::Connect(Credentials credentials, std::string region) {
  if (!IsDisconnected()) return false;
  credentials_ = std::move(credentials);
  wantedRegion_ = std::move(region);
  return Reconnect();
}

// Fails until a first Connect has stored credentials. They are copied into the connection, so they
// remain for later attempts. The state stays Connecting until the Welcome is dispatched.
bool Client::Reconnect() {
  if (!IsDisconnected() || !credentials_) return false;
  connection_->Open(*credentials_, wantedRegion_);
  state_ = State::Connecting;
  return true;
}

// Close empties the inbox and queues no Ended event, so the dispatcher will not announce this
// ending. The signals are owed instead, `left` before `disconnected`, and ReceiveFrame emits them
// once it is neither paused nor loading a scene.
void Client::Disconnect() {
  if (IsDisconnected()) return;
  connection_->Close();
  if (EndSession()) owed_.push_back([this] { left.Emit(); });
  owed_.push_back([this] { disconnected.Emit(DisconnectCause::DisconnectByClientLogic); });
}

// The seat must be read before the state is overwritten. Leaving still counts as seated, but Leave
// has already called ExitRoom, so that runs here only when InRoom.
bool Client::EndSession() {
  const bool wasSeated = InRoom() || state_ == State::Leaving;
  if (InRoom()) replicator_->ExitRoom();
  state_ = State::Disconnected;
  region_.clear();
  ForgetRoom();
  return wasSeated;
}

bool Client::JoinOrCreate(const std::string& room, RoomOptions options) {
  if (!SendJoin(room, false, std::move(options))) return false;
  // It counts only if this join creates the room, and then reaches even a player who joins in the same instant.
  connection_->Send(NoteScene{world_.SceneName()});
  return true;
}

bool Client::Rejoin(const std::string& room) { return SendJoin(room, true, {}); }

// The state moves to Joining only once the message was accepted. A join beyond the protocol's
// limits leaves the client on the master server, free to try again.
bool Client::SendJoin(const std::string& room, bool rejoin, RoomOptions options) {
  if (state_ != State::OnMasterServer) return false;
  if (!connection_->Send(Join{room, rejoin, std::move(options), {local_.nickname, local_.properties}})) return false;
  state_ = State::Joining;
  return true;
}

bool Client::Leave() {
  if (!InRoom()) return false;
  replicator_->ExitRoom();
  connection_->Send(rooms::Leave{});
  state_ = State::Leaving;
  return true;
}

// Only the actor number of local_ is reset; nickname and properties stay for the next join. Both
// numbers being 0 does not make this client master, since IsMaster also asks for InRoom.
void Client::ForgetRoom() {
  local_.actor = master_ = 0;
  roomName_.clear();
  roomScene_.clear();
  roomProperties_ = {};
  players_.clear();
}

// The limits are checked on the merged result, so even a small change is refused when the total
// grows too large. Only the changes themselves are sent.
bool Client::SetRoomProperties(const Properties& changes) {
  Properties merged = roomProperties_;
  merged.Merge(changes);
  if (!IsMaster() || !WithinLimits(merged)) {
    Log::Info("Rooms: properties were not set: {}", IsMaster() ? "beyond the limits" : "not the master");
    return false;
  }
  roomProperties_ = std::move(merged);
  return connection_->Send(ChangeRoomProperties{changes});
}

std::vector<RoomPlayer> Client::OtherPlayers() const {
  std::vector<RoomPlayer> others = players_;
  std::erase_if(others, [this](const RoomPlayer& player) { return player.actor == local_.actor; });
  return others;
}

// The pointer leads into players_, where a player entering or leaving can move the elements.
const RoomPlayer* Client::FindPlayer(Actor actor) const {
  const auto player = std::ranges::find(players_, actor, &RoomPlayer::actor);
  return player == players_.end() ? nullptr : &*player;
}

bool Client::SetNickname(std::string nickname) {
  RoomPlayer changed = local_;
  changed.nickname = std::move(nickname);
  return ChangeProfile(std::move(changed));
}

bool Client::SetPlayerProperties(const Properties& changes) {
  RoomPlayer changed = local_;
  changed.properties.Merge(changes);
  return ChangeProfile(std::move(changed));
}

// Both setters pass an edited copy, so a refusal leaves local_ as it was. The nickname is limited
// in bytes, not characters: "é" in UTF-8 counts as two.
bool Client::ChangeProfile(RoomPlayer changed) {
  if (changed.nickname.size() > kMaxNameBytes || !WithinLimits(changed.properties)) return false;
  local_ = std::move(changed);
  std::ranges::replace_if(players_, [this](const RoomPlayer& player) { return player.actor == local_.actor; }, local_);
  // While joining, the Join has already gone out with the old profile, so the new one must follow
  // it. On the master server nothing is sent, because the next Join carries it.
  if (InRoom() || state_ == State::Joining) connection_->Send(Profile{local_.nickname, local_.properties});
  return true;
}

Object& Client::Create(const std::string& templateName, Vec3 position, Values data, float rotation) {
  return replicator_->Create({0, false, templateName, position, rotation, std::move(data)});
}

Ref<Object> Client::CreateRoomObject(const std::string& templateName, Vec3 position, Values data, float rotation) {
  if (!IsMaster()) return {};
  return replicator_->Create({0, true, templateName, position, rotation, std::move(data)});
}

Ref<View> Client::FindView(ViewId id) { return replicator_->Find(id); }

void Client::ClearBufferedCalls() {
  if (IsMaster()) connection_->Send(rooms::ClearBufferedCalls{});
}

void Client::LoadScene(const std::string& scene) {
  world_.LoadScene(scene);
  if (!IsMaster()) return;
  roomScene_ = scene;
  connection_->Send(MoveToScene{scene});
}

// Catches a master whose scene changed by other means than LoadScene. It also serves a new master:
// PlayerLeft clears roomScene_ when the master changes, so the comparison fails and the scene is
// noted once. Flushing comes last, so this frame's states leave with it.
void Client::SendFrame() {
  if (IsMaster() && roomScene_ != world_.SceneName()) {
    roomScene_ = world_.SceneName();
    connection_->Send(NoteScene{roomScene_});
  }
  replicator_->SendStates();
  connection_->Flush();
}

}  // namespace tharn::rooms
