// How players and views are numbered within a room.
#pragma once

namespace tharn::rooms {

// A player's number in a room: from 1, growing, never reused.
using Actor = int;
// Stands for the room as an owner, which means whoever is its master.
constexpr Actor kRoomActor = 0;

// A view's id holds its creator's actor number, so clients number their own objects without asking
// the service. The game passes ids around as 32-bit numbers, so the two share 31 bits: enough
// actors that coming and going cannot use a room's numbers up, and enough serials that one player's
// run over them (which skips the ids still in use) comes round only after hours of play.
using ViewId = int;
constexpr int kViewSerialBits = 15;
constexpr int kMaxViewSerial = (1 << kViewSerialBits) - 1;
constexpr Actor kMaxActor = (1 << (31 - kViewSerialBits)) - 1;
constexpr ViewId kMaxSceneViewId = 255;

constexpr ViewId MakeViewId(Actor creator, int serial) {
  return creator << kViewSerialBits | serial;
}
constexpr Actor CreatorOf(ViewId id) { return id >> kViewSerialBits; }
constexpr int SerialOf(ViewId id) { return id & kMaxViewSerial; }
constexpr bool IsSceneViewId(ViewId id) { return id >= 1 && id <= kMaxSceneViewId; }

}  // namespace tharn::rooms
