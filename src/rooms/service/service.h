// The room service: lets in the holders of tickets, seats them in rooms and relays what they say.
// Update is called by one thread at a time. hosted_service.h supplies a UDP port, whose traffic
// network threads carry, and runs Update under a lock on a thread of its own or on whichever
// network thread, or the reader, finds the service free.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/protocol/messages.h"
#include "rooms/protocol/outbox.h"
#include "rooms/service/id_table.h"
#include "rooms/service/relay_room.h"
#include "rooms/service/ticket_office.h"

namespace tharn::rooms {

struct ServiceSettings {
  // Each has rooms of its own. Those who leave the choice to the service get the first.
  std::vector<std::string> regions = {"eu", "us", "usw", "asia", "cn", "kr", "hk", "in", "sa"};
  size_t maxRooms = 4096;
  // Seconds of silence after which a player loses the seat.
  double timeout = kDefaultTimeout;
  // Seconds that a new connection has to show its ticket. An honest client shows it at once.
  double helloTimeout = 3;
  // Connections from all hosts together, on every network thread, counting those closed that are
  // still owed what they were sent. Beyond this a new connection is closed at once. A player's can
  // make the service hold nearly 0.9 MB (docs/server.md), so this keeps what many hosts and
  // accounts together can make it hold under 4 GB. It has room for 1,600 full rooms of three.
  size_t maxConnections = 4800;
  // Connections from one host, and how many of those may be without a ticket. Friends behind one
  // router share a host. Beyond these a new connection is closed at once.
  size_t maxConnectionsPerHost = 32;
  size_t maxStrangersPerHost = 4;
  // Connections without a ticket, from all hosts together. Beyond this the oldest is closed, so
  // that strangers never take the places of players, and a player, who shows a ticket at once, is
  // never the oldest.
  size_t maxStrangers = 256;
  // Connections of one user. Beyond this the oldest is closed; a client that reconnects has two for
  // a moment.
  size_t maxConnectionsPerUser = 4;
  // Beyond these a peer is flooding. It may save up for `burstSeconds`.
  double messagesPerSecond = 10'000;
  double bytesPerSecond = 1024 * 1024;
  double burstSeconds = 4;
  // Beyond this a peer is not taking what it is sent. It must exceed the replay of a full room.
  size_t maxBacklogBytes = History::kMaxBytes + 256 * 1024;
  // Threads that carry the connections' traffic over UDP, beside the one of the rooms; 0 takes one
  // for each two of the machine's cores, up to 8.
  size_t networkThreads = 0;
};

class Service : private Courier {
 public:
  explicit Service(std::unique_ptr<Wire> wire, ServiceSettings settings = {});
  virtual ~Service() = default;

  // Admits one connection as that user. Empty when too many are outstanding. Safe on any thread.
  std::string IssueTicket(std::string userId);
  // Safe on any thread.
  bool IsConnected(const std::string& userId) const;
  // Whether that user holds a seat in that room now. Only between Updates, on a thread that may
  // call them.
  bool IsSeated(const std::string& userId, const std::string& region,
                const std::string& room) const;
  // Whether that user is the master of that room now. Only as IsSeated.
  bool IsMaster(const std::string& userId, const std::string& region,
                const std::string& room) const;

  // Handles what has arrived, without waiting. False when there is more than one round could take.
  bool Update();

  size_t PeerCount() const { return peers_.size(); }
  size_t RoomCount() const { return rooms_.size(); }
  size_t TicketCount() { return tickets_.Outstanding(); }
  // What the rooms keep for those who join later, all together.
  size_t RememberedCount() const;

 private:
  // What most messages touch comes first, so that it shares the fewest cache lines.
  struct Peer : Addressee {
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

  // What one host holds.
  struct Host {
    size_t connections = 0;
    size_t strangers = 0;
  };

  void Deliver(Addressee& to, ByteSpan notice, Delivery delivery) override;
  Bytes& Encoding() override { return encoded_; }
  void Tell(Peer& peer, const Notice& notice);
  // Owed more than it may be.
  bool IsOverdue(const Peer& peer) const;

  void Admit(const WireEvent& connection);
  void LetIn(Peer& peer, std::string userId);

  void Receive(PeerId id, ByteSpan packet);
  bool WithinAllowance(Peer& peer, size_t messages, size_t bytes) const;
  void Greet(Peer& peer, const Request& request);
  void Handle(Peer& peer, const Hello&);
  void Handle(Peer& peer, const Ping& ping);
  void Handle(Peer& peer, const Join& join);
  void Handle(Peer& peer, const Leave&);
  std::optional<JoinError> Seat(Peer& peer, const Join& join);
  void Unseat(Peer& peer);

  void Drop(PeerId id, std::string_view reason);
  void Forget(PeerId id);
  void DropOverdue();
  void DropStragglers();
  void FlushOutboxes();

  std::unique_ptr<Wire> wire_;
  ServiceSettings settings_;
  TicketOffice tickets_;
  mutable std::mutex usersMutex_;
  std::multiset<std::string> connectedUsers_;
  IdTable<Peer> peers_;
  std::unordered_map<std::string, Host> hosts_;
  // Oldest first. Some are no longer strangers, or gone, and are passed over.
  std::deque<PeerId> strangers_;
  size_t strangerCount_ = 0;
  std::unordered_map<std::string, std::deque<PeerId>> connectionsOf_;  // By user, oldest first.
  // Peers owed more than they may be, to be dropped once the request at hand is done.
  std::vector<PeerId> overdue_;
  std::map<std::pair<std::string, std::string>, RelayRoom> rooms_;  // By region and name.
  // The peers stay where they are until they are forgotten.
  std::vector<Peer*> unflushed_;
  // The packet at hand, decoded, and the notice at hand, encoded; both keep their capacity.
  std::vector<Request> requests_;
  Bytes encoded_;
  // Closes and time-outs given to the wire since it was last flushed. Like the outboxes, they are
  // put on their way by the end of the round, since the thread that ran it may not run the next.
  bool unflushedOrders_ = false;
  double now_ = 0;
  double nextInspection_ = 0;
};

}  // namespace tharn::rooms
