// What a room remembers for those who join later: its objects, who owns them, and the buffered
// calls, in one order.
//
// It is bounded. A call that is repeated without end (one for every hit, say) loses its oldest
// entries first, so calls that are made once to set an object up are the last to go.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rooms/protocol/messages.h"
#include "rooms/protocol/wire.h"

namespace tharn::rooms {

class History {
 public:
  // A whole run of seventeen stages keeps about a third of this.
  static constexpr size_t kMaxObjects = 2048;
  static constexpr size_t kMaxRepeats = 2048;
  static constexpr size_t kMaxObjectBytes = 256 * 1024;
  static constexpr size_t kMaxCallBytes = 512 * 1024;
  static constexpr size_t kMaxBytes = kMaxObjectBytes + kMaxCallBytes;

  // kRoomActor for scene views and the room's objects; nothing for a view that does not exist.
  std::optional<Actor> OwnerOf(ViewId view) const;

  // False when the id is taken or the room is full of objects. `notice` is the creation as it is
  // relayed.
  bool AddObject(const CreateObject& creation, ByteSpan notice);
  void RemoveObject(ViewId view);
  void GiveToRoom(Actor leaver);

  // `notice` is the call as it was relayed.
  void AddCall(const RemoteCall& call, ByteSpan notice);
  void RemoveAllCalls();
  void RemoveSceneViewCalls();

  void Replay(const std::function<void(ByteSpan)>& send) const;
  // Creations and buffered calls.
  size_t Size() const { return notices_.size(); }
  // What they come to, as they are counted against the bounds above.
  size_t KeptBytes() const { return objectBytes_ + callBytes_; }

 private:
  using Position = uint64_t;
  // The buffered calls of one name on one view.
  struct Series {
    std::list<Position> positions;
    size_t bytes = 0;
  };
  struct Object {
    ViewId view = 0;
    Actor owner = kRoomActor;
    Position creation = 0;
  };
  using SeriesByName = std::map<std::string, Series>;

  // Where the object of that view is, or would go.
  std::vector<Object>::const_iterator PlaceOf(ViewId view) const;
  Position Append(Bytes notice);
  size_t Erase(Position position);
  void DropOldest(Series& series);
  void RemoveCalls(ViewId view);
  void Thin();

  // By view. A flat list, since most messages look an object up and few make or end one; first, so
  // that it shares a cache line with what a room touches beside it.
  std::vector<Object> objects_;
  std::map<Position, Bytes> notices_;
  std::map<ViewId, SeriesByName> calls_;
  Position lastPosition_ = 0;
  size_t objectBytes_ = 0;
  size_t callBytes_ = 0;
};

}  // namespace tharn::rooms
