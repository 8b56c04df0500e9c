// When the benches' players make their calls.
#pragma once

#include <cmath>
#include <cstdint>

namespace tharn::rooms {

// How many calls players listed in the order of their rooms, three to a room, have made after
// `elapsed` seconds of `perSecond` calls in all, if the round that makes a room's first call makes
// its other two: so a room's players call together and the service answers them together, which is
// what the rooms' figures of calls made together measure. A round that made a fixed share of the
// calls instead would part every third room or so between two rounds, a millisecond apart.
inline uint64_t CallsDueInWholeRooms(double elapsed, double perSecond) {
  constexpr uint64_t kPlayersPerRoom = 3;
  const auto due = static_cast<uint64_t>(std::ceil(elapsed * perSecond));
  return (due + kPlayersPerRoom - 1) / kPlayersPerRoom * kPlayersPerRoom;
}

}  // namespace tharn::rooms
