// One view's unreliable state: on the owner, what is worth sending this tick; on a copy, the glide
// to where the owner is.
#pragma once

#include <optional>

#include "engine/scene/object.h"
#include "rooms/protocol/messages.h"

namespace tharn::rooms {

constexpr double kTickSeconds = 0.05;

class StateSync {
 public:
  void Follow(Object& mover) { mover_ = mover; }
  // False when no object is followed.
  bool Teleport(Vec3 position, bool isOwner);

  // Once each tick. Nothing when the copies have it all already, unless `refresh` asks for it.
  std::optional<ViewState> Changes(ViewId view, Values record, bool refresh);

  void ReceivePosition(Vec2 position, uint8_t teleports);
  void Glide(float seconds);
  void StopGliding() { glideLeft_ = 0; }

 private:
  // A change is sent for more than one tick, so that a lost packet seldom leaves a copy waiting for
  // the next refresh.
  template <class T>
  struct Sent {
    bool IsDue(T current, bool refresh);

    std::optional<T> value;
    int repeatsLeft = 0;
    int quietTicks = 0;
  };

  void Place(Vec2 position);

  Ref<Object> mover_;
  uint8_t teleports_ = 0;
  Sent<Vec2> position_;
  Sent<Values> record_;
  bool heardPosition_ = false;
  Vec2 destination_;
  float glideLeft_ = 0;
};

}  // namespace tharn::rooms
