// The room service: lets in the holders of tickets, seats them in rooms and relays what they say.
//
// The rooms fall into groups by their names, and each group is handled by one thread at a time,
// on whichever thread finds it free, so that several groups are handled at once. A player is
// handled by the group of the room they sit in, or sat in last, so a room's members are handled
// together, in the order each sent, and a room never waits for another group. hosted_service.h
// supplies a UDP port, whose traffic network threads carry, and serves the groups on a thread of
// its own and on whichever network thread, or the reader, brought something for them.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rooms/protocol/wire.h"
#include "rooms/service/history.h"
#include "rooms/service/id_table.h"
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
  // still owed what they were sent. Beyond this a new connection is closed at once. One that never
  // reads, alone in a full room, can make the service hold up to about 1.1 MB, and the 32 of one
  // host, within what they may hold together, about 35 MB (docs/server.md), so what many hosts and
  // accounts together can make it hold comes to about 5.2 GB, beyond the 4 GB aimed at. It has
  // room for 1,600 full rooms of three.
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
  // What the open connections of one host may be owed together, with what the rooms keep whose
  // masters they are, is `maxConnectionsPerHost` times this; beyond it the most owed of them, if
  // it is owed more than a quarter of `maxBacklogBytes`, is not taking what it is sent. A player
  // who reads is never the most owed for long, but a joiner of a full room, owed its replay, that
  // shares its address with connections that never read, or that keep full rooms, may be the one
  // dropped.
  // Without it a host whose connections never read could have each owed all of `maxBacklogBytes`.
  // Friends behind one router who all join full rooms at once are each owed a replay, which with
  // what the wire keeps beside it stays within this.
  size_t hostBacklogBytesPerConnection = History::kMaxBytes + 128 * 1024;
  // What the room relays of one peer's may make each other peer of its room owe, beyond which it
  // is flooding. Each of the others takes its messages only so fast, and is dropped once it owes
  // more than `maxBacklogBytes`, so one peer that could send faster would have them all sent away.
  // It may save up `relayedBurstBytes`, which beside the replay of a full room stays within that
  // bound, so that one peer cannot have a player who takes this rate sent away. A message beyond
  // the allowance is sent to none of the others, though the room keeps what it keeps of it for
  // those who join later. States are not counted: they go at once or not at all, never owed.
  double relayedBytesPerSecond = 64 * 1024;
  size_t relayedBurstBytes = 128 * 1024;
  // Groups of rooms, by their names, that may be handled at once, each by one thread at a time;
  // up to 64.
  size_t roomGroups = 8;
  // Threads that carry the connections' traffic over UDP, beside the one of the rooms; 0 takes one
  // for each two of the machine's cores, up to 8.
  size_t networkThreads = 0;
};

class Service {
 public:
  explicit Service(std::unique_ptr<Wire> wire, ServiceSettings settings = {});
  ~Service();

  // Admits one connection as that user. Empty when too many are outstanding. Safe on any thread.
  std::string IssueTicket(std::string userId);
  // Safe on any thread.
  bool IsConnected(const std::string& userId) const;
  // Whether that user holds a seat in that room now. Safe on any thread; it waits for the round of
  // that room's group that is under way.
  bool IsSeated(const std::string& userId, const std::string& region,
                const std::string& room) const;
  // Whether that user is the master of that room now. Safe on any thread, as IsSeated.
  bool IsMaster(const std::string& userId, const std::string& region,
                const std::string& room) const;

  // Handles all that has arrived, and what that leads to, without waiting for more. False when
  // there is more than one round could take. On one thread at a time.
  bool Update();
  // The same, on several threads at once, each of which handles what no other is at: what another
  // thread is handling, that thread sees to. Only with `wait` does it wait, for its turn at the
  // wire. False when something is left that only a thread that waits is sure to take.
  bool Serve(bool wait);
  // Seconds that the groups' rounds have taken, all together, since the start.
  double RoundsSeconds() const;

  size_t PeerCount() const;
  size_t RoomCount() const { return roomCount_.load(std::memory_order_relaxed); }
  size_t TicketCount() { return tickets_.Outstanding(); }
  // What the rooms keep for those who join later, all together.
  size_t RememberedCount() const;

 private:
  class Group;
  struct Peer;
  struct Arrival;

  // What one of a host's connections holds: what it is owed, and what the room keeps whose master
  // it is.
  struct Held {
    PeerId id = 0;
    Gauge owed;
    Gauge kept;
  };

  // What one host holds.
  struct Host {
    size_t connections = 0;
    size_t strangers = 0;
    std::vector<Held> held;  // Of each of its connections.
  };

  // Takes what the wire has and hands it to the groups. With `wait`, waits for its turn.
  // Whether the wire is empty, or the turn was another thread's.
  bool Dispatch(bool wait);
  // Runs the groups that have work and that no other thread is running, until none is left or
  // for a few passes. Whether it found none left.
  bool RunGroups();
  Group& GroupOf(const std::string& region, const std::string& room) const;
  // To the group where that peer is handled, if it is still there.
  void Post(PeerId peer, Arrival arrival);

  std::unique_ptr<Wire> wire_;
  const ServiceSettings settings_;
  TicketOffice tickets_;
  std::vector<std::unique_ptr<Group>> groups_;

  // Of the thread that dispatches: what it polled, and that sorted by group.
  std::mutex dispatching_;
  std::vector<WireEvent> polled_;
  std::vector<std::vector<Arrival>> sorted_;

  // Which group handles each peer. Taken for short moments only, and after `front_` when both
  // are.
  mutable std::mutex routing_;
  IdTable<size_t> homes_;
  size_t nextHome_ = 0;

  // What bounds the connections of all groups together.
  mutable std::mutex front_;
  size_t peerCount_ = 0;
  std::multiset<std::string> connectedUsers_;
  std::unordered_map<std::string, Host> hosts_;
  // Oldest first. Some are no longer strangers, or gone, and are passed over.
  std::deque<PeerId> strangers_;
  std::unordered_set<PeerId> unwelcomed_;
  std::unordered_map<std::string, std::deque<PeerId>> connectionsOf_;  // By user, oldest first.

  std::atomic<size_t> roomCount_ = 0;
  std::atomic<int64_t> roundsNanoseconds_ = 0;
};

}  // namespace tharn::rooms
