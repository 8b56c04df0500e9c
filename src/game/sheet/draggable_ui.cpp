/*
 * Moves a panel by the pointer's step since the previous event, so the panel keeps its offset from
 * the pointer. A press only notes the position; the first held event with movement starts the
 * drag, which fades the panel and puts it and its descendants on the layer that the pointer
 * ignores. Release or hiding ends the drag and gives the noted layers back.
 */
#include "game/sheet/draggable_ui.h"

#include "engine/input/pointer.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

constexpr float kCarriedOpacity = 0.6f;

void EachObject(Object& object, auto&& visit) {
  visit(object);
  for (Object* child : object.Children()) EachObject(*child, visit);
}

}  // namespace

void DraggableUI::OnCreate() {
  canvasGroup = Self().Get<DrawGroup>();
  if (!canvasGroup) canvasGroup = Self().Add<DrawGroup>();
}

// A panel closed in mid-move is whole again when it next shows.
void DraggableUI::OnHide() {
  held_ = false;
  if (dragging_) EndDrag();
}

void DraggableUI::OnPointerPress() {
  held_ = true;
  last_ = Use<Pointer>().Position();
}

void DraggableUI::OnPointerHeld() {
  if (!held_) return;
  const Vec2 now = Use<Pointer>().Position();
  const Vec2 moved = now - last_;
  last_ = now;
  if (moved == Vec2{}) return;
  if (!dragging_) BeginDrag();
  const Vec3 at = Self().Position();
  Self().SetPosition({at.XY() + moved, at.z});
}

void DraggableUI::OnPointerRelease() {
  held_ = false;
  if (dragging_) EndDrag();
}

void DraggableUI::BeginDrag() {
  dragging_ = true;
  Use<Pointer>().Claim();
  canvasGroup->opacity = kCarriedOpacity;
  EachObject(Self(), [&](Object& object) {
    layers_.emplace_back(object, object.layer);
    object.layer = kIgnorePointerLayer;
  });
}

void DraggableUI::EndDrag() {
  dragging_ = false;
  canvasGroup->opacity = 1;
  for (const auto& [object, layer] : layers_) {
    // A child that was destroyed during the drag has left an empty reference.
    if (object) object->layer = layer;
  }
  layers_.clear();
}

}  // namespace tharn
