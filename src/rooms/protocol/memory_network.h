// A network inside one process, on a clock that moves only when told. It can delay, jitter, lose
// and cut, and the same seed gives the same run. For one thread, except that any may read the
// clock.
#pragma once

#include <memory>
#include <string>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

// Of one dialling wire's links, each way.
struct LinkQuality {
  double delay = 0;
  double jitter = 0;  // Up to this much more.
  double loss = 0;    // From 0 to below 1. An unreliable packet is gone; a reliable one is late.
  bool cut = false;   // Nothing passes. Reliable packets wait, and the time-outs run.
  double bytesPerSecond = 0;  // Each way. 0 for no limit.
};

class MemoryWire : public Wire {
 public:
  LinkQuality quality;
  size_t bytesReceived = 0;
};

// Wires may outlive their network; its clock then stands still.
class MemoryNetwork {
 public:
  explicit MemoryNetwork(uint32_t seed = 1);

  // A listener is found by its port alone; the host is only what the other ends are told.
  std::unique_ptr<MemoryWire> Listen(const Address& address);
  // Dials from that host, as the listener is told.
  std::unique_ptr<MemoryWire> ForDialling(std::string host = Address{}.host);

  void Advance(double seconds);
  double Now() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace tharn::rooms
