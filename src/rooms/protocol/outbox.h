// Gathers the reliable messages for one peer into few packets.
#pragma once

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

class Outbox {
 public:
  Outbox(Wire& wire, PeerId peer) : wire_(&wire), peer_(peer) {}

  PeerId Peer() const { return peer_; }
  bool IsEmpty() const { return waiting_.empty(); }

  // Both say whether they handed anything to the wire, which is all that adds to the peer's
  // backlog there.
  bool Send(ByteSpan message, Delivery delivery = Delivery::Reliable);
  bool Flush();

 private:
  Wire* wire_;
  PeerId peer_;
  Bytes waiting_;
};

}  // namespace tharn::rooms
