// The wire over UDP (IPv4), by way of ENet.
#pragma once

#include <memory>
#include <string>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

class UdpWire : public Wire {
 public:
  // The protocol's most.
  static constexpr size_t kMaxPeers = 4095;

  // Both throw std::runtime_error when the socket cannot be had. Port 0 listens on any free port.
  // Beyond `maxPeersPerHost` connections from one host, counting those that are closing, the
  // listener does not answer.
  static std::unique_ptr<UdpWire> Listen(const Address& address,
                                         size_t maxPeersPerHost = kMaxPeers);
  // From any address of this machine, or from that one.
  static std::unique_ptr<UdpWire> ForDialling(int maxPeers = 8, const std::string& fromHost = "");

  virtual int Port() const = 0;
  // Sleeps until a datagram arrives, for at most that long.
  virtual void Wait(double seconds) = 0;
};

}  // namespace tharn::rooms
