// The wire over UDP (IPv4), by way of ENet.
#pragma once

#include <memory>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

class UdpWire : public Wire {
 public:
  // Both throw std::runtime_error when the socket cannot be had. Port 0 listens on any free port.
  static std::unique_ptr<UdpWire> Listen(const Address& address);
  static std::unique_ptr<UdpWire> ForDialling(int maxPeers = 8);

  virtual int Port() const = 0;
  // Sleeps until a datagram arrives, for at most that long.
  virtual void Wait(double seconds) = 0;
};

}  // namespace tharn::rooms
