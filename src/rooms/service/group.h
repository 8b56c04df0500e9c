// What the room service's groups are made of: the peers, what comes for them, and a group, which
// has some of the rooms and is run by one thread at a time. Only the service's own sources include
// this; service.h is what others use.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rooms/protocol/messages.h"
#include "rooms/protocol/outbox.h"
#include "rooms/service/id_table.h"
#include "rooms/service/relay_room.h"
#include "rooms/service/service.h"

namespace tharn::rooms {

// What most messages touch comes first, so that it shares the fewest cache lines.
struct Service::Peer : Addressee {
  Peer(Wire& wire, PeerId peer, Gauge owed, std::shared_ptr<std::atomic<size_t>> keeps,
       std::string from, double now)
      : Addressee{peer},
        outbox(wire, peer),
        backlog(std::move(owed)),
        kept(std::move(keeps)),
        host(std::move(from)),
        connectedAt(now) {}
  PeerId Id() const { return id; }

  Outbox outbox;
  Gauge backlog;
  RelayRoom* room = nullptr;
  // The flood allowance that is used up, in seconds' worth, as of `chargedAt`.
  double debt = 0;
  double chargedAt = 0;
  // The same for what its messages make the others of its room owe, in bytes.
  double relayed = 0;
  double relayedAt = 0;
  bool welcomed = false;
  // Whether the backlog may be beyond its bound: it was when last looked at, or the wire has been
  // handed more since. The count grows only by what the wire is handed and otherwise falls, so
  // while this is false a look would find it within, and the look, at a count that the network
  // threads share, is saved.
  bool mayBeOverdue = false;
  // What the room keeps whose master it is, which counts for its host as if it were owed: alone in
  // a room, it is all that keeps the room. Shared with its host's count.
  std::shared_ptr<std::atomic<size_t>> kept;
  size_t keeps = 0;  // The same, here.
  // What it was owed, with what it keeps, when what its host holds was last added up, or less
  // since.
  size_t owedAtHostCount = 0;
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
    Gone,     // Closed by the other end, or lost.
    Drop,     // Asked for by another group.
    Abandon,  // The same, as not taking what it is sent.
    Move,     // From another group, with what the peer asked for from its join on.
    Moved,    // Passed on with the peer.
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

  // Outboxes are flushed between rounds, so a busy sender cannot hold up what the others are due.
  static constexpr size_t kEventsPerRound = 1024;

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
  bool Run();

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
  // The round (group.cpp): what came, the requests of each peer, and what the rooms answer.
  void Handle(Arrival& arrival);
  void Receive(PeerId id, ByteSpan packet);
  bool WithinAllowance(Peer& peer, size_t messages, size_t bytes) const;
  bool WithinRelayedAllowance(Peer& peer, size_t bytes) const;
  void HandleRequests(PeerId id, std::vector<Request>& requests);
  // The peer sits nowhere. What it was told here goes to the wire first, so that it keeps its
  // order against what it is told there, and what came for it and waits here goes along, before
  // anything that comes for it later.
  void MoveTo(Group& home, PeerId id, std::vector<Request> rest);
  void Greet(Peer& peer, const Request& request);
  void Handle(Peer& peer, const Hello&) { Drop(peer.Id(), "second greeting"); }
  void Handle(Peer& peer, const Ping& ping) { Tell(peer, Pong{ping.clientTime, wire_.Now()}); }
  void Handle(Peer& peer, const Join& join);
  void Handle(Peer& peer, const Leave&);
  std::optional<JoinError> Seat(Peer& peer, const Join& join);
  void Unseat(Peer& peer);

  // Every addressee is a peer of this group: the rooms seat nothing else, and a room's players are
  // handled by its group.
  void Deliver(Addressee& to, ByteSpan notice, Delivery delivery) override;
  Bytes& Encoding() override { return scratch_->encoded; }
  void Tell(Peer& peer, const Notice& notice) {
    Deliver(peer, EncodeNoticeInto(notice, scratch_->encoded), Delivery::Reliable);
  }
  // Owed more than it may be.
  bool IsOverdue(const Peer& peer) const {
    return peer.backlog->load(std::memory_order_relaxed) > settings_.maxBacklogBytes;
  }
  // Once the wire has been handed more for the peer: whether it may now be owed more than it may,
  // and whether its host is, in which case the most owed of the host's is to be abandoned.
  void Look(Peer& peer);
  void DropOverdue();
  // Whether the wire has been given anything since its last flush, here.
  bool FlushOutboxes();

  // Connections (group_connections.cpp), in the bounds of all groups together.
  //
  // A stranger holds little, but one host could hold a great many; the host's bounds keep that to
  // a few, and the bound on all strangers keeps the service's places for those who show tickets.
  // The bound on all connections keeps what many hosts can make the service hold; those already in
  // are served as before.
  void Admit(PeerId id, std::string from);
  void LetIn(Peer& peer, std::string userId);
  // Counts the peer among the users, unless another group has sent it away meanwhile as the
  // oldest stranger; `older` is then that user's connection beyond the bound, if any.
  bool CountAmongUsers(Peer& peer, std::string userId, PeerId& older);
  void Drop(PeerId id, std::string_view reason);
  // Dropped as not taking what it is sent: what it is owed is let go of at once rather than sent
  // on as it closes, so that it no longer weighs on its host, nor on the service's memory.
  void Abandon(PeerId id);
  void End(PeerId id, std::string_view reason, bool abandon);
  // Here at once, or by its own group.
  void DropAnywhere(PeerId id, const char* reason);
  void Forget(PeerId id);
  // The counts of all groups together lose those forgotten here at the end of the round, or before
  // this group looks at them, rather than one at a time: when many go at once, as a crowd that
  // closes its game, each group takes the shared locks once, not once for each.
  void SettleGone();
  // With `front_`. Their homes go later, under `routing_`.
  void SettleGoneLocked();
  void DropStragglers();
  // Adds up what the open connections of the peer's host are owed, and what the rooms keep whose
  // masters they are, and when that is beyond the host's bound, has the most owed of them
  // abandoned, unless it is owed too little to be the one.
  void CountHost(const Peer& peer);
  // Once what the room keeps, or its master, may have changed: that its master is counted as
  // keeping it. A master changes only as one leaves, who then keeps nothing, or hands over.
  void Keep(RelayRoom& room);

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
  // The peer whose request the room is handling, and whether that request has been charged for
  // what it makes the others owe: the first reliable notice that it sends them, once, since the
  // room sends each of them the same. One beyond the sender's allowance is sent to none of them.
  PeerId relaying_ = 0;
  enum class Relayed { Nothing, Charged, Refused };
  Relayed relayed_ = Relayed::Nothing;
  // Sets `relaying_` for as long as the room handles a request, which may throw.
  struct Relaying {
    Relaying(PeerId& relaying, PeerId peer) : relaying_(relaying) { relaying_ = peer; }
    Relaying(const Relaying&) = delete;
    Relaying& operator=(const Relaying&) = delete;
    ~Relaying() { relaying_ = 0; }
    PeerId& relaying_;
  };
  // Closes and time-outs given to the wire since the round began. Like the outboxes, they are put
  // on their way by the thread that ran the round, since it may not run the next.
  bool unflushedOrders_ = false;
  double now_ = 0;
  std::atomic<double> nextInspection_ = 0;
};

}  // namespace tharn::rooms
