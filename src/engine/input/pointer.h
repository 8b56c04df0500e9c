// Tells the object under the mouse or first finger about it, through the OnPointer callbacks of all
// its components. Held and release stay with the pressed object, even if its collider goes off.
//
// The front-most collider is the one in the highest draw layer, then the one with the lowest z,
// then the one latest in the tree. What a clip cuts off cannot be pointed at.
#pragma once

#include <vector>

#include "base/vec.h"
#include "engine/scene/ref.h"

namespace tharn {

class Component;
class Input;
class Object;

// The pointer passes through objects on this layer.
inline constexpr int kIgnorePointerLayer = 2;

class Pointer {
 public:
  explicit Pointer(World& world);

  // In the world, through the main camera.
  Vec2 Position() const;
  Vec2 PositionIn(const Object& object) const;

  // What a pointer at that point of the world would be over.
  Ref<Object> Pick(Vec2 point) const;
  // Every object with a collider there, front-most first.
  std::vector<Ref<Object>> PickAll(Vec2 point) const;
  Ref<Object> Hovered() const { return hovered_; }
  // From the press to the end of the release's callbacks.
  Ref<Object> Pressed() const { return pressed_; }

  // Makes this press a drag of the caller's, so that it neither clicks nor scrolls anything else.
  void Claim() { claimed_ = true; }
  bool IsClaimed() const { return claimed_; }

 private:
  void Dispatch();
  void Send(Ref<Object> object, void (Component::*callback)());

  World& world_;
  const Input& input_;
  Ref<Object> hovered_;
  Ref<Object> pressed_;
  bool claimed_ = false;
};

}  // namespace tharn
