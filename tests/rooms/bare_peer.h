// A connection that speaks the protocol directly, with none of the client's manners, and a service
// for it to talk to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rooms/protocol/codec.h"
#include "rooms/protocol/memory_network.h"
#include "rooms/service/service.h"

namespace tharn::rooms {

// Lets tests send a rooms service requests of their own making, over a network held in memory.
// BareRig owns the network, the service and the peers; a BarePeer sends packets and collects the
// notices it gets in heard. What is sent shows its effect only after Settle, which moves the
// network's clock, runs the service and then has each peer poll.
class BarePeer {
 public:
  BarePeer(std::unique_ptr<Wire> ownWire, const Address& address)
      : wire(std::move(ownWire)), peer(wire->Dial(address)) {}

  void Send(const Request& request) { SendBytes(EncodeRequest(request)); }
  void SendBytes(ByteSpan packet) { wire->Send(peer, packet, Delivery::Reliable); }

  // Throws when the service has sent something undecodable.
  void Poll() {
    while (const std::optional<WireEvent> event = wire->Poll()) {
      // Follows the latest event: an arriving packet counts as connected, and any other kind but
      // Connected clears the flag.
      connected =
          event->kind == WireEvent::Kind::Connected || event->kind == WireEvent::Kind::Received;
      if (event->kind != WireEvent::Kind::Received) continue;
      std::vector<Notice> notices = DecodeNotices(event->packet).value();
      std::ranges::move(notices, std::back_inserter(heard));
    }
  }

  template <class Message>
  std::vector<Message> Heard() const {
    std::vector<Message> messages;
    for (const Notice& notice : heard) {
      if (const auto* message = std::get_if<Message>(&notice)) messages.push_back(*message);
    }
    return messages;
  }

  // Stays above peer, whose initialiser dials through it.
  std::unique_ptr<Wire> wire;
  PeerId peer;
  bool connected = false;
  std::vector<Notice> heard;
};

class BareRig {
 public:
  explicit BareRig(ServiceSettings settings = {})
      : service(network.Listen({}), std::move(settings)) {}

  BarePeer& Dial(const std::string& host = Address{}.host) {
    // Each peer has its own allocation, so the references handed out survive the vector's growth.
    return *peers_.emplace_back(std::make_unique<BarePeer>(network.ForDialling(host), Address{}));
  }

  BarePeer& Connect(const std::string& userId, const std::string& region = "",
                    const std::string& host = Address{}.host) {
    BarePeer& peer = Dial(host);
    peer.Send(Hello{.ticket = service.IssueTicket(userId), .region = region});
    Settle();
    return peer;
  }

  BarePeer& Seat(const std::string& userId, const std::string& room, int seats = 6,
                 const std::string& host = Address{}.host) {
    BarePeer& peer = Connect(userId, "", host);
    peer.Send(Join{.room = room, .options = {.seats = seats}});
    // Admission is not checked; callers look for Joined among what the peer heard.
    Settle();
    return peer;
  }

  void Settle(double seconds = 0) {
    network.Advance(seconds);
    // Update is repeated until it returns true, so the peers poll only after the service has
    // finished.
    while (!service.Update()) {
    }
    for (const auto& peer : peers_) peer->Poll();
  }

  // Declared first because the service is built from its Listen, and so destroyed last, after the
  // peers and the service.
  MemoryNetwork network;
  Service service;

 private:
  std::vector<std::unique_ptr<BarePeer>> peers_;
};

}  // namespace tharn::rooms
