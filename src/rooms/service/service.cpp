#include "rooms/service/service.h"

#include <algorithm>

#include "base/log.h"
#include "rooms/protocol/codec.h"

namespace tharn::rooms {
namespace {

// Outboxes are flushed between rounds, so a busy sender cannot hold up what the others are due.
constexpr int kEventsPerRound = 1024;
constexpr double kInspectionInterval = 0.25;
// A join is a few bytes that make the service send a whole history, so it takes this much of the
// flood allowance.
constexpr double kJoinCost = 0.02;
constexpr size_t kRequestsKept = 64;

}  // namespace

Service::Service(std::unique_ptr<Wire> wire, ServiceSettings settings)
    : wire_(std::move(wire)), settings_(std::move(settings)) {}

std::string Service::IssueTicket(std::string userId) {
  return tickets_.Issue(std::move(userId), wire_->Now());
}

bool Service::IsConnected(const std::string& userId) const {
  const std::lock_guard lock(usersMutex_);
  return connectedUsers_.contains(userId);
}

bool Service::IsSeated(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  const auto found = rooms_.find({region, room});
  return found != rooms_.end() && found->second.PeerOf(userId) != 0;
}

bool Service::IsMaster(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  const auto found = rooms_.find({region, room});
  return found != rooms_.end() && found->second.IsMaster(userId);
}

bool Service::Update() {
  now_ = wire_->Now();
  int handled = 0;
  for (; handled < kEventsPerRound; ++handled) {
    const std::optional<WireEvent> event = wire_->Poll();
    if (!event) break;
    switch (event->kind) {
      case WireEvent::Kind::Connected:
        Admit(*event);
        break;
      case WireEvent::Kind::Received:
        Receive(event->peer, event->packet);
        break;
      case WireEvent::Kind::Closed:
      case WireEvent::Kind::Lost:
        Forget(event->peer);
        break;
    }
  }
  DropOverdue();
  if (now_ >= nextInspection_) DropStragglers();
  FlushOutboxes();
  return handled < kEventsPerRound;
}

size_t Service::RememberedCount() const {
  size_t count = 0;
  for (const auto& [key, room] : rooms_) count += room.Remembered().Size();
  return count;
}

// Every addressee is a peer: the service seats nothing else.
void Service::Deliver(Addressee& to, ByteSpan notice, Delivery delivery) {
  Peer& peer = static_cast<Peer&>(to);
  // Checked at once, since a room can put a great deal into one peer before the next inspection.
  if (peer.outbox.Send(notice, delivery) || peer.mayBeOverdue) {
    peer.mayBeOverdue = IsOverdue(peer);
    if (peer.mayBeOverdue) overdue_.push_back(peer.Id());
  }
  if (!peer.unflushed && !peer.outbox.IsEmpty()) {
    peer.unflushed = true;
    unflushed_.push_back(&peer);
  }
}

bool Service::IsOverdue(const Peer& peer) const {
  return peer.backlog->load(std::memory_order_relaxed) > settings_.maxBacklogBytes;
}

void Service::Tell(Peer& peer, const Notice& notice) {
  Deliver(peer, EncodeNoticeInto(notice, encoded_), Delivery::Reliable);
}

// A stranger holds little, but one host could hold a great many; the host's bounds keep that to a
// few, and the bound on all strangers keeps the service's places for those who show tickets. The
// bound on all connections keeps what many hosts can make the service hold; those already in are
// served as before.
void Service::Admit(const WireEvent& connection) {
  if (peers_.size() >= settings_.maxConnections ||
      peers_.size() + wire_->Closing() >= settings_.maxConnections) {
    wire_->Close(connection.peer);
    unflushedOrders_ = true;
    return;
  }
  Host& host = hosts_[connection.from];
  if (host.connections >= settings_.maxConnectionsPerHost ||
      host.strangers >= settings_.maxStrangersPerHost) {
    if (host.connections == 0) hosts_.erase(connection.from);
    wire_->Close(connection.peer);
    unflushedOrders_ = true;
    return;
  }
  ++host.connections;
  ++host.strangers;
  peers_.Add(connection.peer,
             std::make_unique<Peer>(*wire_, connection.peer, connection.from, now_));
  wire_->SetTimeout(connection.peer, settings_.timeout);
  unflushedOrders_ = true;
  strangers_.push_back(connection.peer);
  if (++strangerCount_ <= settings_.maxStrangers) return;
  while (!strangers_.empty()) {
    const PeerId oldest = strangers_.front();
    strangers_.pop_front();
    const Peer* peer = peers_.Find(oldest);
    if (peer && !peer->welcomed) return Drop(oldest, "too many strangers");
  }
}

void Service::Receive(PeerId id, ByteSpan packet) {
  Peer* found = peers_.Find(id);
  if (!found) return;
  // A packet of many tiny messages may have made the list long; the rest take a few.
  if (requests_.capacity() > kRequestsKept) requests_ = {};
  if (!DecodeRequestsInto(packet, requests_)) return Drop(id, "undecodable message");
  if (!WithinAllowance(*found, requests_.size(), packet.size())) return Drop(id, "flood");

  for (Request& request : requests_) {
    // A request may have dropped the peer.
    if (&request != &requests_.front() && !(found = peers_.Find(id))) return;
    Peer& peer = *found;
    if (!peer.welcomed) {
      Greet(peer, request);
      continue;
    }
    std::visit(
        [&](auto& message) {
          if constexpr (requires { this->Handle(peer, message); }) {
            Handle(peer, message);
          } else if (peer.room) {
            peer.room->Handle(id, std::move(message));
          }
        },
        request);
    DropOverdue();
  }
}

bool Service::WithinAllowance(Peer& peer, size_t messages, size_t bytes) const {
  const double cost = std::max(static_cast<double>(messages) / settings_.messagesPerSecond,
                               static_cast<double>(bytes) / settings_.bytesPerSecond);
  peer.debt = std::max(0.0, peer.debt - (now_ - peer.chargedAt)) + cost;
  peer.chargedAt = now_;
  return peer.debt <= settings_.burstSeconds;
}

void Service::Greet(Peer& peer, const Request& request) {
  const Hello* hello = std::get_if<Hello>(&request);
  if (!hello) return Drop(peer.Id(), "no ticket shown");
  const auto refuse = [&](const char* reason) {
    Tell(peer, Refused{reason});
    Drop(peer.Id(), reason);
  };
  if (hello->version != kProtocolVersion)
    return refuse("The game and the server are of different versions.");
  std::optional<std::string> userId = tickets_.Redeem(hello->ticket, now_);
  if (!userId) return refuse("The ticket is wrong, used or expired.");
  peer.region = hello->region.empty() ? settings_.regions.at(0) : hello->region;
  if (std::ranges::count(settings_.regions, peer.region) == 0)
    return refuse("There is no such region.");
  LetIn(peer, std::move(*userId));
}

void Service::LetIn(Peer& peer, std::string userId) {
  peer.userId = std::move(userId);
  peer.welcomed = true;
  --hosts_.at(peer.host).strangers;
  --strangerCount_;
  Tell(peer, Welcome{peer.userId, peer.region, wire_->Now()});
  {
    const std::lock_guard lock(usersMutex_);
    connectedUsers_.insert(peer.userId);
  }
  std::deque<PeerId>& connections = connectionsOf_[peer.userId];
  connections.push_back(peer.Id());
  if (connections.size() > settings_.maxConnectionsPerUser)
    Drop(connections.front(), "a newer connection of the same user");
}

void Service::Handle(Peer& peer, const Hello&) { Drop(peer.Id(), "second greeting"); }

void Service::Handle(Peer& peer, const Ping& ping) {
  Tell(peer, Pong{ping.clientTime, wire_->Now()});
}

void Service::Handle(Peer& peer, const Join& join) {
  if (peer.room) return Drop(peer.Id(), "join from inside a room");
  peer.debt += kJoinCost;
  if (peer.debt > settings_.burstSeconds) return Drop(peer.Id(), "flood");
  if (const std::optional<JoinError> error = Seat(peer, join))
    return Tell(peer, JoinFailed{*error});
}

void Service::Handle(Peer& peer, const Leave&) {
  if (!peer.room) return;
  Unseat(peer);
  Tell(peer, Left{});
}

std::optional<JoinError> Service::Seat(Peer& peer, const Join& join) {
  const std::pair key(peer.region, join.room);
  auto found = rooms_.find(key);
  const PeerId older = found == rooms_.end() ? 0 : found->second.PeerOf(peer.userId);

  if (join.rejoin) {
    if (!older) return JoinError::NoSeatToRejoin;
    peer.room = std::exchange(peers_.Find(older)->room, nullptr);
    peer.room->HandOver(older, peer, join.profile);
    Drop(older, "seat taken over");
    return std::nullopt;
  }

  if (older) return JoinError::AlreadySeated;
  if (found == rooms_.end()) {
    if (rooms_.size() >= settings_.maxRooms) return JoinError::TooManyRooms;
    found = rooms_.try_emplace(key, static_cast<Courier&>(*this), join.room, join.options).first;
  }
  if (found->second.IsFullFor(peer.userId, now_)) return JoinError::RoomFull;
  peer.room = &found->second;
  peer.room->Admit(peer, peer.userId, join.profile, now_);
  return std::nullopt;
}

void Service::Unseat(Peer& peer) {
  RelayRoom* room = std::exchange(peer.room, nullptr);
  if (!room) return;
  room->Remove(peer.Id());
  if (room->IsEmpty()) rooms_.erase({peer.region, room->Name()});
}

void Service::Drop(PeerId id, std::string_view reason) {
  Peer& peer = *peers_.Find(id);
  Log::Info("Rooms: disconnecting {}: {}", peer.welcomed ? "user " + peer.userId : "a stranger",
            reason);
  peer.outbox.Flush();
  wire_->Close(id);
  unflushedOrders_ = true;
  Forget(id);
}

void Service::Forget(PeerId id) {
  Peer* const found = peers_.Find(id);
  if (!found) return;
  Peer& peer = *found;
  Unseat(peer);
  const auto host = hosts_.find(peer.host);
  --host->second.connections;
  if (peer.welcomed) {
    {
      const std::lock_guard lock(usersMutex_);
      connectedUsers_.extract(peer.userId);
    }
    const auto connections = connectionsOf_.find(peer.userId);
    std::erase(connections->second, id);
    if (connections->second.empty()) connectionsOf_.erase(connections);
  } else {
    --host->second.strangers;
    --strangerCount_;
  }
  if (host->second.connections == 0) hosts_.erase(host);
  if (peer.unflushed) std::erase(unflushed_, &peer);
  peers_.Remove(id);
}

void Service::DropOverdue() {
  while (!overdue_.empty()) {
    const PeerId id = overdue_.back();
    overdue_.pop_back();
    if (peers_.Find(id)) Drop(id, "not taking its messages");
  }
}

void Service::DropStragglers() {
  nextInspection_ = now_ + kInspectionInterval;
  std::vector<std::pair<PeerId, const char*>> stragglers;
  peers_.ForEach([&](PeerId id, const Peer& peer) {
    if (!peer.welcomed && now_ - peer.connectedAt > settings_.helloTimeout) {
      stragglers.emplace_back(id, "no ticket shown");
    } else if (IsOverdue(peer)) {
      stragglers.emplace_back(id, "not taking its messages");
    }
  });
  for (const auto& [id, reason] : stragglers) Drop(id, reason);
  // Those that are no longer strangers go, so that the list stays as long as the strangers are few.
  while (!strangers_.empty()) {
    const Peer* peer = peers_.Find(strangers_.front());
    if (peer && !peer->welcomed) break;
    strangers_.pop_front();
  }
}

void Service::FlushOutboxes() {
  if (unflushed_.empty() && !unflushedOrders_) return;
  for (Peer* peer : unflushed_) {
    peer->unflushed = false;
    if (peer->outbox.Flush()) peer->mayBeOverdue = IsOverdue(*peer);
  }
  unflushed_.clear();
  unflushedOrders_ = false;
  wire_->Flush();
}

}  // namespace tharn::rooms
