/*
 * Once a frame, in the input phase, Dispatch picks the front-most object under the pointer and
 * compares it with the last frame's. Changes become exit and enter callbacks, and the state of
 * Mouse0 decides between press, held and release. Picking asks Physics for colliders, drops
 * clipped ones and sorts the rest.
 */
#include "engine/input/pointer.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// The sibling indices from the top of the tree down to the object.
std::vector<int> TreePath(const Object& object) {
  std::vector<int> path = object.Parent() ? TreePath(*object.Parent()) : std::vector<int>();
  path.push_back(object.SiblingIndex());
  return path;
}

bool IsInFront(const Object& object, const Object& other) {
  const int layers = DrawLayerOf(object) - DrawLayerOf(other);
  if (layers != 0) return layers > 0;
  if (object.Position().z != other.Position().z) return object.Position().z < other.Position().z;
  // Paths compare index by index, and a longer path beats its own beginning: {0, 2} is greater
  // than {0}, so a child lies in front of its parent.
  return TreePath(object) > TreePath(other);
}

}  // namespace

Pointer::Pointer(World& world) : world_(world), input_(world.Use<Input>()) {
  world.EachFrame(Phase::Input, [this] { Dispatch(); });
}

Vec2 Pointer::Position() const {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(input_.MousePosition()) : Vec2{};
}

Vec2 Pointer::PositionIn(const Object& object) const {
  return object.Transform().Inverse().Point(Position());
}

Ref<Object> Pointer::Pick(Vec2 point) const {
  for (const Ref<Object>& object : PickAll(point)) {
    if (object->layer != kIgnorePointerLayer) return object;
  }
  return {};
}

std::vector<Ref<Object>> Pointer::PickAll(Vec2 point) const {
  std::vector<Ref<Object>> hits;
  for (const Ref<Collider>& collider : world_.Use<Physics>().OverlapPoint(point)) {
    if (!IsClipped(collider->Self(), point)) hits.emplace_back(collider->Self());
  }
  std::ranges::stable_sort(hits, IsInFront, &Ref<Object>::operator*);
  return hits;
}

void Pointer::Dispatch() {
  const Ref<Object> under = input_.HasMouse() && Camera::Main() ? Pick(Position()) : nullptr;
  if (under != hovered_) {
    // hovered_ already holds the new object while the old one's exit callbacks run.
    Send(std::exchange(hovered_, under), &Component::OnPointerExit);
    Send(under, &Component::OnPointerEnter);
  }
  Send(under, &Component::OnPointerOver);

  // The frame of the press sends only the press, although the key may count as held too. A press
  // over nothing leaves pressed_ null, so sliding onto an object later sends it no held or
  // release.
  if (input_.KeyDown(KeyCode::Mouse0)) {
    pressed_ = under;
    claimed_ = false;
    Send(pressed_, &Component::OnPointerPress);
  } else if (input_.KeyHeld(KeyCode::Mouse0)) {
    Send(pressed_, &Component::OnPointerHeld);
  } else {
    Send(pressed_, &Component::OnPointerRelease);
    pressed_ = nullptr;
  }
}

void Pointer::Send(Ref<Object> object, void (Component::*callback)()) {
  if (!object || object->IsDying()) return;
  world_.Notify(*object, [callback](Component& component) { (component.*callback)(); });
}

}  // namespace tharn
