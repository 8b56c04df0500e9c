// The room service: lets in the holders of tickets, seats them in rooms and relays what they say.
// One thread calls Update; hosted_service.h supplies that thread and a UDP port.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/protocol/messages.h"
#include "rooms/protocol/outbox.h"
#include "rooms/service/relay_room.h"
#include "rooms/service/ticket_office.h"

namespace tharn::rooms {

struct ServiceSettings {
  // Each has rooms of its own. Those who leave the choice to the service get the first.
  std::vector<std::string> regions = {"eu", "us", "usw", "asia", "cn", "kr", "hk", "in", "sa"};
  size_t maxRooms = 4096;
  // Seconds of silence after which a player loses the seat.
  double timeout = kDefaultTimeout;
  // Seconds that a new connection has to show its ticket.
  double helloTimeout = 10;
  // Beyond these a peer is flooding. It may save up for `burstSeconds`.
  double messagesPerSecond = 10'000;
  double bytesPerSecond = 1024 * 1024;
  double burstSeconds = 4;
  // Beyond this a peer is not taking what it is sent. It must exceed the replay of a full room.
  size_t maxBacklogBytes = 8 * 1024 * 1024;
};

class Service : private Courier {
 public:
  explicit Service(std::unique_ptr<Wire> wire, ServiceSettings settings = {});
  virtual ~Service() = default;

  // Admits one connection as that user. Safe on any thread.
  std::string IssueTicket(std::string userId);
  // Safe on any thread.
  bool IsConnected(const std::string& userId) const;
  // Whether that user holds a seat in that room now. Only on the thread that calls Update.
  bool IsSeated(const std::string& userId, const std::string& region,
                const std::string& room) const;

  // Handles what has arrived, without waiting. False when there is more than one round could take.
  bool Update();

  size_t PeerCount() const { return peers_.size(); }
  size_t RoomCount() const { return rooms_.size(); }
  size_t TicketCount() { return tickets_.Outstanding(); }
  // What the rooms keep for those who join later, all together.
  size_t RememberedCount() const;

 private:
  struct Peer {
    PeerId Id() const { return outbox.Peer(); }

    Outbox outbox;
    double connectedAt = 0;
    // The flood allowance that is used up, in seconds' worth, as of `chargedAt`.
    double debt = 0;
    double chargedAt = 0;
    bool welcomed = false;
    std::string userId{};
    std::string region{};
    RelayRoom* room = nullptr;
  };

  void Deliver(PeerId peer, ByteSpan notice, Delivery delivery) override;
  void Tell(const Peer& peer, const Notice& notice);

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
  void DropStragglers();
  void FlushOutboxes();

  std::unique_ptr<Wire> wire_;
  ServiceSettings settings_;
  TicketOffice tickets_;
  mutable std::mutex usersMutex_;
  std::multiset<std::string> connectedUsers_;
  std::unordered_map<PeerId, Peer> peers_;
  std::map<std::pair<std::string, std::string>, RelayRoom> rooms_;  // By region and name.
  std::vector<PeerId> unflushed_;
  double now_ = 0;
  double nextInspection_ = 0;
};

}  // namespace tharn::rooms
