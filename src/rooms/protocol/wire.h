// What carries packets between clients and the service: UDP in play (udp_wire.h), memory in tests
// (memory_network.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tharn::rooms {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// Names a connection within one wire. Never reused, never 0.
using PeerId = uint64_t;

struct Address {
  std::string host = "127.0.0.1";
  int port = 0;
};

// A count that its holder reads as it goes, without asking the wire. A gauge of nothing reads 0.
using Gauge = std::shared_ptr<const std::atomic<size_t>>;

inline Gauge GaugeOfNothing() {
  static const std::atomic<size_t> nothing = 0;
  return {Gauge(), &nothing};
}

// Both kinds keep their order, also against each other: an unreliable packet may be lost, but never
// overtakes.
enum class Delivery { Reliable, Unreliable };

struct WireEvent {
  enum class Kind {
    Connected,
    Received,
    Closed,  // By the other end.
    Lost,    // By silence, or a dial that nobody answered.
  };
  Kind kind = Kind::Connected;
  PeerId peer = 0;
  Bytes packet;
  // With Connected: the other end's host, which the service bounds connections by.
  std::string from;
};

constexpr double kDialTimeout = 8;
constexpr double kDefaultTimeout = 60;

// Operations on a peer that is gone do nothing.
class Wire {
 public:
  virtual ~Wire() = default;

  // Answered later by Connected or Lost.
  virtual PeerId Dial(const Address& address) = 0;
  virtual void Send(PeerId peer, ByteSpan packet, Delivery delivery) = 0;
  // What was sent reliably still arrives. No further event names this peer.
  virtual void Close(PeerId peer) = 0;
  // Ends the connection at once: what the peer has not taken yet is let go of, so that it is owed
  // nothing from now on, and the other end is told if it can be. No further event names this peer.
  virtual void Abandon(PeerId peer) = 0;
  // How long a silence ends the connection.
  virtual void SetTimeout(PeerId peer, double seconds) = 0;
  // Bytes sent that the peer has not taken yet, with what the wire keeps beside them, for as long
  // as the peer is there; of a peer that is gone, nothing.
  virtual Gauge Backlog(PeerId peer) const = 0;
  // Connections closed here that are still owed some of what they were sent, which the wire keeps
  // until they take it or fall silent.
  virtual size_t Closing() { return 0; }

  // The next event, without waiting. Polling also keeps the connections alive.
  virtual std::optional<WireEvent> Poll() = 0;
  // Puts what was sent on its way now rather than at the next poll.
  virtual void Flush() = 0;
  // Seconds on a steady clock. Safe on any thread.
  virtual double Now() const = 0;
};

}  // namespace tharn::rooms
