// What the fuzzer does with one input. The tests do the same with every file in tests/fuzz/rooms_corpus.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "rooms/bare_peer.h"

namespace tharn::rooms {

// Whatever decodes must encode again, to bytes that are stable from then on.
template <class Decode, class Encode>
void CheckRoundTrip(ByteSpan packet, Decode decode, Encode encode) {
  const auto messages = decode(packet);
  if (!messages) return;
  for (const auto& message : *messages) {
    const Bytes bytes = encode(message);
    if (encode(decode(bytes).value().at(0)) != bytes) throw std::logic_error("a message changed in a round trip");
  }
}

// Besides going through both decoders whole, the input is a script for three players in one room: a byte that picks
// the player, a byte of length, that much packet, and so on. A fourth player only listens, and must come to no harm.
inline void RunFuzzCase(ByteSpan input) {
  CheckRoundTrip(input, DecodeRequests, EncodeRequest);
  CheckRoundTrip(input, DecodeNotices, EncodeNotice);

  BareRig rig;
  BarePeer* const players[] = {&rig.Seat("1", "r"), &rig.Seat("2", "r"), &rig.Seat("3", "r")};
  const BarePeer& bystander = rig.Seat("4", "r");
  while (input.size() >= 2) {
    const size_t length = std::min<size_t>(input[1], input.size() - 2);
    players[input[0] % std::size(players)]->SendBytes(input.subspan(2, length));
    input = input.subspan(2 + length);
    rig.Settle(0.1);
  }
  if (rig.Seat("5", "r").Heard<Joined>().empty() || !bystander.connected) {
    throw std::logic_error("one player's input harmed another");
  }
}

}  // namespace tharn::rooms
