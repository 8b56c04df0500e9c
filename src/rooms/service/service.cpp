#include "rooms/service/service.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>

#include "base/log.h"
#include "rooms/protocol/codec.h"

namespace tharn::rooms {
namespace {

// Outboxes are flushed between rounds, so a busy sender cannot hold up what the others are due.
constexpr size_t kEventsPerRound = 1024;
constexpr double kInspectionInterval = 0.25;
// A join is a few bytes that make the service send a whole history, so it takes this much of the
// flood allowance.
constexpr double kJoinCost = 0.02;
constexpr size_t kRequestsKept = 64;
// Times a thread that does not wait goes over the groups for what is left, before it leaves the
// rest to the thread that does.
constexpr int kMostPasses = 2;
// Events routed under one taking of the routing lock.
constexpr size_t kRoutedAtOnce = 64;
// So that the groups with work fit in a word.
constexpr size_t kMostGroups = 64;

}  // namespace

// What most messages touch comes first, so that it shares the fewest cache lines.
struct Service::Peer : Addressee {
  Peer(Wire& wire, PeerId peer, std::string from, double now)
      : Addressee{peer},
        outbox(wire, peer),
        backlog(wire.Backlog(peer)),
        host(std::move(from)),
        connectedAt(now) {}
  PeerId Id() const { return id; }

  Outbox outbox;
  Gauge backlog;
  RelayRoom* room = nullptr;
  // The flood allowance that is used up, in seconds' worth, as of `chargedAt`.
  double debt = 0;
  double chargedAt = 0;
  bool welcomed = false;
  // Whether the backlog may be beyond its bound: it was when last looked at, or the wire has been
  // handed more since. The count grows only by what the wire is handed and otherwise falls, so
  // while this is false a look would find it within, and the look, at a count that the network
  // threads share, is saved.
  bool mayBeOverdue = false;
  // Whether it is in the list of those whose outboxes are to be flushed.
  bool unflushed = false;
  std::string host;
  double connectedAt = 0;
  std::string userId{};
  std::string region{};
};

// What a group is to handle, in the order it came for each peer.
struct Service::Arrival {
  enum class Kind {
    Connected,
    Received,
    Gone,  // Closed by the other end, or lost.
    Drop,  // Asked for by another group.
    Move,  // From another group, with what the peer asked for from its join on.
    Moved,  // Passed on with the peer.
  };
  Kind kind = Kind::Received;
  PeerId peer = 0;
  Bytes packet{};
  std::string from{};  // With Connected.
  const char* reason = "";
  std::unique_ptr<Peer> moving{};
  std::vector<Request> rest{};
};

// Some of the rooms, and the peers who sit in them or were last handled here. Run by one thread at
// a time, with `turn` held.
class Service::Group final : private Courier {
 public:
  Group(Service& service, size_t index)
      : index_(index), service_(service), wire_(*service.wire_), settings_(service.settings_) {}

  std::mutex turn;
  // What waits for the group's next round. Taken after `routing_` when both are.
  std::mutex inboxMutex;
  std::vector<Arrival> inbox;

  bool HasWork(double now) {
    const std::lock_guard lock(inboxMutex);
    return !inbox.empty() || IsDue(now);
  }

  bool IsDue(double now) const { return now >= nextInspection_.load(std::memory_order_relaxed); }

  // Whether it gave the wire anything, which the thread that ran it then puts on its way.
  bool Run() {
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
    SettleGone();
    const bool gave = FlushOutboxes();
    service_.roundsNanoseconds_.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count(),
                                          std::memory_order_relaxed);
    return gave;
  }

  // With `turn`, or between rounds on the thread that runs them.
  const RelayRoom* FindRoom(const std::string& region, const std::string& room) const {
    const auto found = rooms_.find({region, room});
    return found == rooms_.end() ? nullptr : &found->second;
  }
  size_t RememberedCount() const {
    size_t count = 0;
    for (const auto& [key, room] : rooms_) count += room.Remembered().Size();
    return count;
  }

 private:
  void Handle(Arrival& arrival) {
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
      case Arrival::Kind::Move:
        peers_.Add(arrival.peer, std::move(arrival.moving));
        return HandleRequests(arrival.peer, arrival.rest);
      case Arrival::Kind::Moved:
        return;
    }
  }

  // Every addressee is a peer of this group: the rooms seat nothing else, and a room's players are
  // handled by its group.
  void Deliver(Addressee& to, ByteSpan notice, Delivery delivery) override {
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
  Bytes& Encoding() override { return scratch_->encoded; }

  void Tell(Peer& peer, const Notice& notice) {
    Deliver(peer, EncodeNoticeInto(notice, scratch_->encoded), Delivery::Reliable);
  }
  // Owed more than it may be.
  bool IsOverdue(const Peer& peer) const {
    return peer.backlog->load(std::memory_order_relaxed) > settings_.maxBacklogBytes;
  }

  // A stranger holds little, but one host could hold a great many; the host's bounds keep that to
  // a few, and the bound on all strangers keeps the service's places for those who show tickets.
  // The bound on all connections keeps what many hosts can make the service hold; those already in
  // are served as before.
  void Admit(PeerId id, std::string from) {
    PeerId oldestStranger = 0;
    bool refused = false;
    {
      const std::lock_guard lock(service_.front_);
      SettleGoneLocked();
      const size_t count = service_.peerCount_;
      Host& host = service_.hosts_[from];
      if (count >= settings_.maxConnections || count + wire_.Closing() >= settings_.maxConnections ||
          host.connections >= settings_.maxConnectionsPerHost ||
          host.strangers >= settings_.maxStrangersPerHost) {
        if (host.connections == 0) service_.hosts_.erase(from);
        refused = true;
      } else {
        ++host.connections;
        ++host.strangers;
        ++service_.peerCount_;
        service_.strangers_.push_back(id);
        service_.unwelcomed_.insert(id);
        // The oldest stranger no longer counts as one once it is to go, so that each newcomer
        // beyond the bound sends away only one.
        while (service_.unwelcomed_.size() > settings_.maxStrangers &&
               !service_.strangers_.empty()) {
          const PeerId oldest = service_.strangers_.front();
          service_.strangers_.pop_front();
          if (service_.unwelcomed_.erase(oldest) != 0) oldestStranger = oldest;
        }
      }
    }
    unflushedOrders_ = true;
    if (refused) {
      wire_.Close(id);
      const std::lock_guard lock(service_.routing_);
      service_.homes_.Remove(id);
      return;
    }
    peers_.Add(id, std::make_unique<Peer>(wire_, id, std::move(from), now_));
    wire_.SetTimeout(id, settings_.timeout);
    if (oldestStranger != 0) DropAnywhere(oldestStranger, "too many strangers");
  }

  // Here at once, or by its own group.
  void DropAnywhere(PeerId id, const char* reason) {
    if (peers_.Find(id)) return Drop(id, reason);
    service_.Post(id, {.kind = Arrival::Kind::Drop, .peer = id, .reason = reason});
  }

  void Receive(PeerId id, ByteSpan packet) {
    Peer* found = peers_.Find(id);
    if (!found) return;
    // A packet of many tiny messages may have made the list long; the rest take a few.
    if (scratch_->requests.capacity() > kRequestsKept) scratch_->requests = {};
    if (!DecodeRequestsInto(packet, scratch_->requests)) return Drop(id, "undecodable message");
    if (!WithinAllowance(*found, scratch_->requests.size(), packet.size())) return Drop(id, "flood");
    HandleRequests(id, scratch_->requests);
  }

  void HandleRequests(PeerId id, std::vector<Request>& requests) {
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

  // The peer sits nowhere. What it was told here goes to the wire first, so that it keeps its
  // order against what it is told there, and what came for it and waits here goes along, before
  // anything that comes for it later.
  void MoveTo(Group& home, PeerId id, std::vector<Request> rest) {
    Peer& peer = *peers_.Find(id);
    unflushedOrders_ = true;
    if (peer.outbox.Flush() && IsOverdue(peer)) return Drop(id, "not taking its messages");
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

  bool WithinAllowance(Peer& peer, size_t messages, size_t bytes) const {
    const double cost = std::max(static_cast<double>(messages) / settings_.messagesPerSecond,
                                 static_cast<double>(bytes) / settings_.bytesPerSecond);
    peer.debt = std::max(0.0, peer.debt - (now_ - peer.chargedAt)) + cost;
    peer.chargedAt = now_;
    return peer.debt <= settings_.burstSeconds;
  }

  void Greet(Peer& peer, const Request& request) {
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

  void LetIn(Peer& peer, std::string userId) {
    PeerId older = 0;
    if (!CountAmongUsers(peer, std::move(userId), older)) return Drop(peer.Id(), "too many strangers");
    Tell(peer, Welcome{peer.userId, peer.region, wire_.Now()});
    if (older != 0) DropAnywhere(older, "a newer connection of the same user");
  }

  // Counts the peer among the users, unless another group has sent it away meanwhile as the
  // oldest stranger; `older` is then that user's connection beyond the bound, if any.
  bool CountAmongUsers(Peer& peer, std::string userId, PeerId& older) {
    const std::lock_guard lock(service_.front_);
    SettleGoneLocked();
    if (service_.unwelcomed_.erase(peer.Id()) == 0) return false;
    peer.userId = std::move(userId);
    peer.welcomed = true;
    --service_.hosts_.at(peer.host).strangers;
    service_.connectedUsers_.insert(peer.userId);
    std::deque<PeerId>& connections = service_.connectionsOf_[peer.userId];
    connections.push_back(peer.Id());
    if (connections.size() > settings_.maxConnectionsPerUser) {
      older = connections.front();
      connections.pop_front();
    }
    return true;
  }

  void Handle(Peer& peer, const Hello&) { Drop(peer.Id(), "second greeting"); }

  void Handle(Peer& peer, const Ping& ping) { Tell(peer, Pong{ping.clientTime, wire_.Now()}); }

  void Handle(Peer& peer, const Join& join) {
    if (peer.room) return Drop(peer.Id(), "join from inside a room");
    peer.debt += kJoinCost;
    if (peer.debt > settings_.burstSeconds) return Drop(peer.Id(), "flood");
    if (const std::optional<JoinError> error = Seat(peer, join))
      return Tell(peer, JoinFailed{*error});
  }

  void Handle(Peer& peer, const Leave&) {
    if (!peer.room) return;
    Unseat(peer);
    Tell(peer, Left{});
  }

  std::optional<JoinError> Seat(Peer& peer, const Join& join) {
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
      if (service_.roomCount_.fetch_add(1, std::memory_order_relaxed) >= settings_.maxRooms) {
        service_.roomCount_.fetch_sub(1, std::memory_order_relaxed);
        return JoinError::TooManyRooms;
      }
      found =
          rooms_.try_emplace(key, static_cast<Courier&>(*this), join.room, join.options).first;
    }
    if (found->second.IsFullFor(peer.userId, now_)) return JoinError::RoomFull;
    peer.room = &found->second;
    peer.room->Admit(peer, peer.userId, join.profile, now_);
    return std::nullopt;
  }

  void Unseat(Peer& peer) {
    RelayRoom* room = std::exchange(peer.room, nullptr);
    if (!room) return;
    room->Remove(peer.Id());
    if (!room->IsEmpty()) return;
    rooms_.erase({peer.region, room->Name()});
    service_.roomCount_.fetch_sub(1, std::memory_order_relaxed);
  }

  void Drop(PeerId id, std::string_view reason) {
    Peer& peer = *peers_.Find(id);
    Log::Info("Rooms: disconnecting {}: {}", peer.welcomed ? "user " + peer.userId : "a stranger",
              reason);
    peer.outbox.Flush();
    wire_.Close(id);
    unflushedOrders_ = true;
    Forget(id);
  }

  void Forget(PeerId id) {
    Peer* const found = peers_.Find(id);
    if (!found) return;
    Peer& peer = *found;
    Unseat(peer);
    gone_.push_back({id, std::move(peer.host), std::move(peer.userId), peer.welcomed});
    if (peer.unflushed) std::erase(unflushed_, &peer);
    peers_.Remove(id);
  }

  // The counts of all groups together lose those forgotten here at the end of the round, or before
  // this group looks at them, rather than one at a time: when many go at once, as a crowd that
  // closes its game, each group takes the shared locks once, not once for each.
  void SettleGone() {
    if (!gone_.empty()) {
      const std::lock_guard lock(service_.front_);
      SettleGoneLocked();
    }
    if (goneHomes_.empty()) return;
    const std::lock_guard lock(service_.routing_);
    for (const Gone& gone : goneHomes_) service_.homes_.Remove(gone.id);
    goneHomes_.clear();
  }

  // With `front_`. Their homes go later, under `routing_`.
  void SettleGoneLocked() {
    for (Gone& gone : gone_) {
      --service_.peerCount_;
      const auto host = service_.hosts_.find(gone.host);
      --host->second.connections;
      if (gone.welcomed) {
        service_.connectedUsers_.extract(gone.userId);
        // A connection beyond the user's bound left the list as it was sent away, and its
        // newer ones may all be gone by now.
        const auto connections = service_.connectionsOf_.find(gone.userId);
        if (connections != service_.connectionsOf_.end()) {
          std::erase(connections->second, gone.id);
          if (connections->second.empty()) service_.connectionsOf_.erase(connections);
        }
      } else {
        --host->second.strangers;
        service_.unwelcomed_.erase(gone.id);
      }
      if (host->second.connections == 0) service_.hosts_.erase(host);
      goneHomes_.push_back(std::move(gone));
    }
    gone_.clear();
  }

  void DropOverdue() {
    while (!overdue_.empty()) {
      const PeerId id = overdue_.back();
      overdue_.pop_back();
      if (peers_.Find(id)) Drop(id, "not taking its messages");
    }
  }

  void DropStragglers() {
    nextInspection_.store(now_ + kInspectionInterval, std::memory_order_relaxed);
    std::vector<std::pair<PeerId, const char*>> stragglers;
    peers_.ForEach([&](PeerId id, const Peer& peer) {
      if (!peer.welcomed && now_ - peer.connectedAt > settings_.helloTimeout) {
        stragglers.emplace_back(id, "no ticket shown");
      } else if (IsOverdue(peer)) {
        stragglers.emplace_back(id, "not taking its messages");
      }
    });
    for (const auto& [id, reason] : stragglers) Drop(id, reason);
    // Those that are no longer strangers go, so that the list stays as long as the strangers are
    // few.
    const std::lock_guard lock(service_.front_);
    std::deque<PeerId>& strangers = service_.strangers_;
    while (!strangers.empty() && !service_.unwelcomed_.contains(strangers.front()))
      strangers.pop_front();
  }

  // Whether the wire has been given anything since its last flush, here.
  bool FlushOutboxes() {
    if (unflushed_.empty() && !unflushedOrders_) return false;
    for (Peer* peer : unflushed_) {
      peer->unflushed = false;
      if (peer->outbox.Flush()) peer->mayBeOverdue = IsOverdue(*peer);
    }
    unflushed_.clear();
    unflushedOrders_ = false;
    return true;
  }

  // A connection forgotten here, of which the counts of all groups together still know.
  struct Gone {
    PeerId id = 0;
    std::string host;
    std::string userId;
    bool welcomed = false;
  };

  const size_t index_;
  Service& service_;
  Wire& wire_;
  const ServiceSettings& settings_;
  IdTable<Peer> peers_;
  // Peers owed more than they may be, to be dropped once the request at hand is done.
  std::vector<PeerId> overdue_;
  std::vector<Gone> gone_;
  std::vector<Gone> goneHomes_;  // Counted off, but still with a home.
  std::map<std::pair<std::string, std::string>, RelayRoom> rooms_;  // By region and name.
  // The peers stay where they are until they are forgotten or move.
  std::vector<Peer*> unflushed_;
  // What the round at hand took from the inbox, the packet at hand, decoded, and the notice at
  // hand, encoded. They keep their capacity, and so they are the thread's rather than the group's:
  // rounds do not nest, and there are as many groups as threads, or more.
  struct Scratch {
    std::vector<Arrival> taking;
    std::vector<Request> requests;
    Bytes encoded;
  };
  Scratch* scratch_ = nullptr;
  size_t at_ = 0;  // In `taking`.
  // Closes and time-outs given to the wire since the round began. Like the outboxes, they are put
  // on their way by the thread that ran the round, since it may not run the next.
  bool unflushedOrders_ = false;
  double now_ = 0;
  std::atomic<double> nextInspection_ = 0;
};

Service::Service(std::unique_ptr<Wire> wire, ServiceSettings settings)
    : wire_(std::move(wire)), settings_(std::move(settings)) {
  for (size_t index = 0; index < std::clamp<size_t>(settings_.roomGroups, 1, kMostGroups); ++index)
    groups_.push_back(std::make_unique<Group>(*this, index));
  sorted_.resize(groups_.size());
}

Service::~Service() = default;

std::string Service::IssueTicket(std::string userId) {
  return tickets_.Issue(std::move(userId), wire_->Now());
}

bool Service::IsConnected(const std::string& userId) const {
  const std::lock_guard lock(front_);
  return connectedUsers_.contains(userId);
}

bool Service::IsSeated(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  Group& group = GroupOf(region, room);
  const std::lock_guard lock(group.turn);
  const RelayRoom* found = group.FindRoom(region, room);
  return found && found->PeerOf(userId) != 0;
}

bool Service::IsMaster(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  Group& group = GroupOf(region, room);
  const std::lock_guard lock(group.turn);
  const RelayRoom* found = group.FindRoom(region, room);
  return found && found->IsMaster(userId);
}

size_t Service::PeerCount() const {
  const std::lock_guard lock(front_);
  return peerCount_;
}

size_t Service::RememberedCount() const {
  size_t count = 0;
  for (const auto& group : groups_) {
    const std::lock_guard lock(group->turn);
    count += group->RememberedCount();
  }
  return count;
}

double Service::RoundsSeconds() const {
  return static_cast<double>(roundsNanoseconds_.load(std::memory_order_relaxed)) / 1e9;
}

Service::Group& Service::GroupOf(const std::string& region, const std::string& room) const {
  // FNV-1a over both names, so that a room's group stays the same for as long as it lives.
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::string_view text) {
    for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * 0x100000001b3ULL;
    hash = (hash ^ 0xff) * 0x100000001b3ULL;
  };
  mix(region);
  mix(room);
  return *groups_[hash % groups_.size()];
}

void Service::Post(PeerId peer, Arrival arrival) {
  const std::lock_guard lock(routing_);
  const size_t* home = homes_.Find(peer);
  if (!home) return;
  Group& group = *groups_[*home];
  const std::lock_guard inbox(group.inboxMutex);
  group.inbox.push_back(std::move(arrival));
}

bool Service::Dispatch(bool wait) {
  std::unique_lock lock(dispatching_, std::defer_lock);
  if (wait) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return false;
  }
  polled_.clear();
  while (polled_.size() < kEventsPerRound) {
    std::optional<WireEvent> event = wire_->Poll();
    if (!event) break;
    polled_.push_back(std::move(*event));
  }
  // A few at a time, so that a group that moves or forgets a peer meanwhile waits little.
  for (size_t first = 0; first < polled_.size(); first += kRoutedAtOnce) {
    const std::lock_guard routing(routing_);
    for (size_t at = first; at < std::min(polled_.size(), first + kRoutedAtOnce); ++at) {
      WireEvent& event = polled_[at];
      if (event.kind == WireEvent::Kind::Connected) {
        // Each newcomer is first handled by the next group in turn, until it joins a room.
        const size_t home = nextHome_++ % groups_.size();
        homes_.Add(event.peer, std::make_unique<size_t>(home));
        sorted_[home].push_back(
            {.kind = Arrival::Kind::Connected, .peer = event.peer, .from = std::move(event.from)});
        continue;
      }
      const size_t* home = homes_.Find(event.peer);
      if (!home) continue;  // Sent away since.
      sorted_[*home].push_back(
          {.kind = event.kind == WireEvent::Kind::Received ? Arrival::Kind::Received
                                                           : Arrival::Kind::Gone,
           .peer = event.peer,
           .packet = std::move(event.packet)});
    }
    // Within the routing lock, so that no group moves a peer between its routing and its arrival.
    for (size_t index = 0; index < groups_.size(); ++index) {
      std::vector<Arrival>& arrivals = sorted_[index];
      if (arrivals.empty()) continue;
      Group& group = *groups_[index];
      const std::lock_guard inbox(group.inboxMutex);
      if (group.inbox.empty()) {
        std::swap(group.inbox, arrivals);
      } else {
        std::ranges::move(arrivals, std::back_inserter(group.inbox));
      }
      arrivals.clear();
    }
  }
  return polled_.size() < kEventsPerRound;
}

bool Service::RunGroups() {
  // What the groups gave the wire goes on its way once, after all that this thread ran, so that
  // what several groups answered one peer, or the peers of one network thread, goes together.
  bool gave = false;
  const auto flush = [&] {
    if (gave) wire_->Flush();
  };
  for (int pass = 0; pass < kMostPasses; ++pass) {
    uint64_t withWork = 0;
    // Looked at under the inboxes' locks, after the last round here let go of its group: what is
    // posted to a group while another thread runs it, that thread finds, or this one.
    const double now = wire_->Now();
    for (size_t index = 0; index < groups_.size(); ++index)
      if (groups_[index]->HasWork(now)) withWork |= uint64_t{1} << index;
    bool ran = false;
    for (size_t index = 0; index < groups_.size(); ++index) {
      if ((withWork & uint64_t{1} << index) == 0) continue;
      Group& group = *groups_[index];
      const std::unique_lock turn(group.turn, std::try_to_lock);
      if (!turn) continue;  // Whoever runs it looks again once done.
      gave = group.Run() || gave;
      ran = true;
    }
    if (!ran) {
      flush();
      return true;
    }
  }
  flush();
  return false;
}

bool Service::Update() {
  const bool emptied = Dispatch(true);
  while (!RunGroups()) {
  }
  return emptied;
}

bool Service::Serve(bool wait) {
  const bool emptied = Dispatch(wait);
  return RunGroups() && emptied;
}

}  // namespace tharn::rooms
