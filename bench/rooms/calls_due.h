// When the benches' players make their calls.
#pragma once

#include <cmath>
#include <cstdint>

namespace tharn::rooms {

// The rooms of the benches are of three.
constexpr int kPlayersPerRoom = 3;

// How many calls players make in `elapsed` seconds of `perSecond` calls in all.
inline uint64_t CallsDueAfter(double elapsed, double perSecond) {
  return static_cast<uint64_t>(std::ceil(elapsed * perSecond));
}

// The same for players listed in the order of their rooms, if the round that makes a room's first
// call makes its others too: so a room's players call together and the service answers them
// together, which is what the figures of calls made together measure. A round that made the calls
// then due, whole rooms or not, would part a room between two rounds a millisecond apart about
// once a round (every third room at six calls a round).
inline uint64_t CallsDueInWholeRooms(double elapsed, double perSecond) {
  const uint64_t due = CallsDueAfter(elapsed, perSecond);
  return (due + kPlayersPerRoom - 1) / kPlayersPerRoom * kPlayersPerRoom;
}

}  // namespace tharn::rooms
