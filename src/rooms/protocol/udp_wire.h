// The wire over UDP (IPv4), by way of ENet. A listener keeps one port and spreads its connections
// over network threads of its own (carrier.h), each fed the datagrams of its hosts (datagrams.h);
// its user sees one wire, used by one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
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
  // listener does not answer. With no `threads` it holds up to kMaxPeers connections and is
  // served only by its polls. Otherwise it carries the traffic on that many threads of its own,
  // each of which holds up to kMaxPeers connections; the connections of one host share a thread.
  static std::unique_ptr<UdpWire> Listen(const Address& address, size_t maxPeersPerHost = kMaxPeers,
                                         size_t threads = 0);
  // From any address of this machine, or from that one.
  static std::unique_ptr<UdpWire> ForDialling(int maxPeers = 8, const std::string& fromHost = "");

  // For a listener with threads: called on them once they have passed on what arrived, so that
  // the wire's user may take it at once there, if it is free to, rather than after waking its own
  // thread. True when it did. Set once, before anything has been polled; it must not wait.
  virtual void HandleOnArrival(std::function<bool()> handle) { (void)handle; }

  // Datagrams sent and read on the port since the start, by a listener with threads.
  struct Traffic {
    uint64_t sent = 0;
    uint64_t read = 0;
  };
  virtual Traffic Counted() const { return {}; }

  virtual int Port() const = 0;
  // Sleeps until something arrives, for at most that long; not at all while the last poll, on
  // whichever thread, returned an event, since there may be more.
  virtual void Wait(double seconds) = 0;
};

}  // namespace tharn::rooms
