// A group's round: what came for its peers, the requests of each, its rooms and what they answer.
#include "rooms/service/group.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>

#include "rooms/protocol/codec.h"

namespace tharn::rooms {
namespace {

// A join is a few bytes that make the service send a whole history, so it takes this much of the
// flood allowance.
constexpr double kJoinCost = 0.02;
constexpr size_t kRequestsKept = 64;
// Once a peer is owed this much more than when what its host is owed was last added up, that is
// added up again: a host goes beyond its bound by at most this for each of its connections, and a
// peer that takes what it is sent seldom has it added up.
constexpr size_t kHostCountStep = 32 * 1024;

}  // namespace

bool Service::Group::Run() {
  const auto start = std::chrono::steady_clock::now();
  static thread_local Scratch tScratch;
  scratch_ = &tScratch;
  now_ = wire_.Now();
  std::vector<Arrival>& taking = scratch_->taking;
  {
    // At most a round's worth, so that what is due to the others is not held up.
    const std::lock_guard lock(inboxMutex);
    if (inbox.size() <= kEventsPerRound) {
      std::swap(taking, inbox);
    } else {
      const auto end = inbox.begin() + kEventsPerRound;
      std::move(inbox.begin(), end, std::back_inserter(taking));
      inbox.erase(inbox.begin(), end);
    }
  }
  // What is left of it, should a request throw, is not for the next group that this thread runs.
  const struct Clear {
    std::vector<Arrival>& taking;
    ~Clear() { taking.clear(); }
  } clear{taking};
  for (at_ = 0; at_ < taking.size(); ++at_) Handle(taking[at_]);
  DropOverdue();
  if (IsDue(now_)) DropStragglers();
  // What the outboxes hand the wire may find a host owed too much, and those who go may be told.
  bool gave = FlushOutboxes();
  while (!overdue_.empty()) {
    DropOverdue();
    gave = FlushOutboxes() || gave;
  }
  SettleGone();
  service_.roundsNanoseconds_.fetch_add(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count(),
      std::memory_order_relaxed);
  return gave;
}

void Service::Group::Handle(Arrival& arrival) {
  switch (arrival.kind) {
    case Arrival::Kind::Connected:
      return Admit(arrival.peer, std::move(arrival.from));
    case Arrival::Kind::Received:
      return Receive(arrival.peer, arrival.packet);
    case Arrival::Kind::Gone:
      return Forget(arrival.peer);
    case Arrival::Kind::Drop:
      if (peers_.Find(arrival.peer)) Drop(arrival.peer, arrival.reason);
      return;
    case Arrival::Kind::Abandon:
      if (peers_.Find(arrival.peer)) Abandon(arrival.peer);
      return;
    case Arrival::Kind::Move:
      peers_.Add(arrival.peer, std::move(arrival.moving));
      return HandleRequests(arrival.peer, arrival.rest);
    case Arrival::Kind::Moved:
      return;
  }
}

void Service::Group::Receive(PeerId id, ByteSpan packet) {
  Peer* found = peers_.Find(id);
  if (!found) return;
  // A packet of many tiny messages may have made the list long; the rest take a few.
  if (scratch_->requests.capacity() > kRequestsKept) scratch_->requests = {};
  if (!DecodeRequestsInto(packet, scratch_->requests)) return Drop(id, "undecodable message");
  if (!WithinAllowance(*found, scratch_->requests.size(), packet.size())) return Drop(id, "flood");
  HandleRequests(id, scratch_->requests);
}

bool Service::Group::WithinRelayedAllowance(Peer& peer, size_t bytes) const {
  peer.relayed =
      std::max(0.0, peer.relayed - (now_ - peer.relayedAt) * settings_.relayedBytesPerSecond) +
      static_cast<double>(bytes);
  peer.relayedAt = now_;
  return peer.relayed <= static_cast<double>(settings_.relayedBurstBytes);
}

bool Service::Group::WithinAllowance(Peer& peer, size_t messages, size_t bytes) const {
  const double cost = std::max(static_cast<double>(messages) / settings_.messagesPerSecond,
                               static_cast<double>(bytes) / settings_.bytesPerSecond);
  peer.debt = std::max(0.0, peer.debt - (now_ - peer.chargedAt)) + cost;
  peer.chargedAt = now_;
  return peer.debt <= settings_.burstSeconds;
}

void Service::Group::HandleRequests(PeerId id, std::vector<Request>& requests) {
  for (size_t index = 0; index < requests.size(); ++index) {
    // A request may have dropped the peer.
    Peer* const found = peers_.Find(id);
    if (!found) return;
    Peer& peer = *found;
    Request& request = requests[index];
    if (!peer.welcomed) {
      Greet(peer, request);
      continue;
    }
    // A join to a room of another group, and all that comes after it, is handled there.
    if (const Join* join = std::get_if<Join>(&request); join && !peer.room) {
      Group& home = service_.GroupOf(peer.region, join->room);
      if (&home != this) {
        return MoveTo(home, id,
                      {std::make_move_iterator(requests.begin() + static_cast<ptrdiff_t>(index)),
                       std::make_move_iterator(requests.end())});
      }
    }
    relayed_ = Relayed::Nothing;
    std::visit(
        [&](auto& message) {
          if constexpr (requires { this->Handle(peer, message); }) {
            Handle(peer, message);
          } else if (peer.room) {
            // What the room relays of the peer's is charged to it; what the room itself tells of
            // its players, when one comes or goes, is not.
            const Relaying relaying(relaying_, id);
            peer.room->Handle(id, std::move(message));
            Keep(*peer.room);
          }
        },
        request);
    if (relayed_ == Relayed::Refused && peers_.Find(id)) Drop(id, "flood");
    DropOverdue();
  }
}

void Service::Group::MoveTo(Group& home, PeerId id, std::vector<Request> rest) {
  Peer& peer = *peers_.Find(id);
  unflushedOrders_ = true;
  if (peer.outbox.Flush() && IsOverdue(peer)) return Abandon(id);
  if (peer.unflushed) std::erase(unflushed_, &peer);
  peer.unflushed = false;
  Arrival arrival{.kind = Arrival::Kind::Move,
                  .peer = id,
                  .moving = peers_.Remove(id),
                  .rest = std::move(rest)};
  std::vector<Arrival> going;
  going.push_back(std::move(arrival));
  for (size_t later = at_ + 1; later < scratch_->taking.size(); ++later) {
    if (scratch_->taking[later].peer != id) continue;
    going.push_back(std::move(scratch_->taking[later]));
    scratch_->taking[later] = {.kind = Arrival::Kind::Moved};
  }
  // Nothing is routed to either group meanwhile.
  const std::lock_guard routing(service_.routing_);
  *service_.homes_.Find(id) = home.index_;
  {
    const std::lock_guard lock(inboxMutex);
    std::erase_if(inbox, [&](Arrival& waiting) {
      if (waiting.peer != id) return false;
      going.push_back(std::move(waiting));
      return true;
    });
  }
  const std::lock_guard lock(home.inboxMutex);
  std::ranges::move(going, std::back_inserter(home.inbox));
}

void Service::Group::Greet(Peer& peer, const Request& request) {
  const Hello* hello = std::get_if<Hello>(&request);
  if (!hello) return Drop(peer.Id(), "no ticket shown");
  const auto refuse = [&](const char* reason) {
    Tell(peer, Refused{reason});
    Drop(peer.Id(), reason);
  };
  if (hello->version != kProtocolVersion)
    return refuse("The game and the server are of different versions.");
  std::optional<std::string> userId = service_.tickets_.Redeem(hello->ticket, now_);
  if (!userId) return refuse("The ticket is wrong, used or expired.");
  peer.region = hello->region.empty() ? settings_.regions.at(0) : hello->region;
  if (std::ranges::count(settings_.regions, peer.region) == 0)
    return refuse("There is no such region.");
  LetIn(peer, std::move(*userId));
}

void Service::Group::Handle(Peer& peer, const Join& join) {
  if (peer.room) return Drop(peer.Id(), "join from inside a room");
  peer.debt += kJoinCost;
  if (peer.debt > settings_.burstSeconds) return Drop(peer.Id(), "flood");
  if (const std::optional<JoinError> error = Seat(peer, join))
    return Tell(peer, JoinFailed{*error});
}

void Service::Group::Handle(Peer& peer, const Leave&) {
  if (!peer.room) return;
  Unseat(peer);
  Tell(peer, Left{});
}

std::optional<JoinError> Service::Group::Seat(Peer& peer, const Join& join) {
  const std::pair key(peer.region, join.room);
  auto found = rooms_.find(key);
  const PeerId older = found == rooms_.end() ? 0 : found->second.PeerOf(peer.userId);

  if (join.rejoin) {
    if (!older) return JoinError::NoSeatToRejoin;
    peer.room = std::exchange(peers_.Find(older)->room, nullptr);
    peer.room->HandOver(older, peer, join.profile);
    Drop(older, "seat taken over");
    Keep(*peer.room);
    return std::nullopt;
  }

  if (older) return JoinError::AlreadySeated;
  if (found == rooms_.end()) {
    if (service_.roomCount_.fetch_add(1, std::memory_order_relaxed) >= settings_.maxRooms) {
      service_.roomCount_.fetch_sub(1, std::memory_order_relaxed);
      return JoinError::TooManyRooms;
    }
    found = rooms_.try_emplace(key, static_cast<Courier&>(*this), join.room, join.options).first;
  }
  if (found->second.IsFullFor(peer.userId, now_)) return JoinError::RoomFull;
  peer.room = &found->second;
  peer.room->Admit(peer, peer.userId, join.profile, now_);
  Keep(*peer.room);
  return std::nullopt;
}

void Service::Group::Unseat(Peer& peer) {
  RelayRoom* room = std::exchange(peer.room, nullptr);
  if (!room) return;
  room->Remove(peer.Id());
  peer.keeps = 0;
  peer.kept->store(0, std::memory_order_relaxed);
  if (!room->IsEmpty()) return Keep(*room);
  rooms_.erase({peer.region, room->Name()});
  service_.roomCount_.fetch_sub(1, std::memory_order_relaxed);
}

void Service::Group::Keep(RelayRoom& room) {
  Peer& peer = *peers_.Find(room.MasterPeer());
  const size_t bytes = room.Remembered().KeptBytes();
  if (bytes == peer.keeps) return;
  peer.keeps = bytes;
  peer.kept->store(bytes, std::memory_order_relaxed);
  Look(peer);
  if (peer.mayBeOverdue) overdue_.push_back(peer.Id());
}

void Service::Group::Deliver(Addressee& to, ByteSpan notice, Delivery delivery) {
  Peer& peer = static_cast<Peer&>(to);
  if (delivery == Delivery::Reliable && relaying_ != 0 && peer.Id() != relaying_) {
    if (relayed_ == Relayed::Nothing) {
      Peer* sender = peers_.Find(relaying_);
      const bool within = !sender || WithinRelayedAllowance(*sender, notice.size());
      relayed_ = within ? Relayed::Charged : Relayed::Refused;
    }
    if (relayed_ == Relayed::Refused) return;
  }
  // Checked at once, since a room can put a great deal into one peer before the next inspection.
  if (peer.outbox.Send(notice, delivery) || peer.mayBeOverdue) {
    Look(peer);
    if (peer.mayBeOverdue) overdue_.push_back(peer.Id());
  }
  if (!peer.unflushed && !peer.outbox.IsEmpty()) {
    peer.unflushed = true;
    unflushed_.push_back(&peer);
  }
}

void Service::Group::Look(Peer& peer) {
  const size_t owed = peer.backlog->load(std::memory_order_relaxed);
  peer.mayBeOverdue = owed > settings_.maxBacklogBytes;
  const size_t held = owed + peer.keeps;
  peer.owedAtHostCount = std::min(peer.owedAtHostCount, held);
  if (held >= peer.owedAtHostCount + kHostCountStep) {
    peer.owedAtHostCount = held;
    CountHost(peer);
  }
}

void Service::Group::DropOverdue() {
  while (!overdue_.empty()) {
    const PeerId id = overdue_.back();
    overdue_.pop_back();
    if (peers_.Find(id)) Abandon(id);
  }
}

bool Service::Group::FlushOutboxes() {
  if (unflushed_.empty() && !unflushedOrders_) return false;
  for (Peer* peer : unflushed_) {
    peer->unflushed = false;
    if (peer->outbox.Flush()) Look(*peer);
  }
  unflushed_.clear();
  unflushedOrders_ = false;
  return true;
}

}  // namespace tharn::rooms
