// The bounds that both ends of a connection know. A client never sends beyond them; a peer that
// does is disconnected.
#pragma once

#include <cstddef>

namespace tharn::rooms {

// 2: view ids hold 16 bits of actor number.
constexpr int kProtocolVersion = 2;

constexpr size_t kMaxMessageBytes = 128 * 1024;
constexpr size_t kMaxPacketBytes = 256 * 1024;
// Unreliable messages stay under one datagram, so that losing one fragment never costs a whole
// tick.
constexpr size_t kMaxStateMessageBytes = 1100;

// Of rooms, regions, players, templates, calls, scenes and property keys.
constexpr size_t kMaxNameBytes = 128;
constexpr size_t kMaxValues = 32;
constexpr size_t kMaxListLength = 512;
constexpr size_t kMaxProperties = 32;
constexpr size_t kMaxPropertyBytes = 256;
constexpr int kMaxSeats = 16;

}  // namespace tharn::rooms
