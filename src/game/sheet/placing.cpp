/*
 * Measures a tooltip, finds a spot beside an anchor and keeps it inside the main camera's view.
 * AreaOf gives the area of an object, which can serve as the anchor, and PlaceBeside moves the
 * tooltip. Heights grow upwards.
 */
#include "game/sheet/placing.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/box.h"

namespace tharn {
namespace {

constexpr float kGap = 0.006f;  // of the view's height

Vec2 CentreBeside(const Rect& anchor, Vec2 reach, Side side, float gap) {
  if (side == Side::Above) return {anchor.Center().x, anchor.max.y + gap + reach.y};
  const float x = side == Side::Left ? anchor.min.x - gap - reach.x : anchor.max.x + gap + reach.x;
  return {x, anchor.max.y - reach.y};
}

}  // namespace

Rect AreaOf(const Object& object) {
  if (const Ref<Box> box = object.Get<Box>()) return box->Bounds();
  const Ref<Collider> collider = object.Get<Collider>();
  return collider ? collider->Bounds() : Rect::Around(object.Position().XY(), {});
}

Rect PlaceBeside(Object& tooltip, const Rect& anchor, Side preferred) {
  Box& box = *tooltip.Get<Box>();
  // The size read below must be that of the tooltip's present content.
  box.LayOutNow();
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return box.Bounds();

  const Rect view = camera->VisibleArea();
  const float gap = view.Height() * kGap;
  const Vec2 size = box.Bounds().Size();
  const Vec2 reach = size / 2;
  // Where the centre may lie with the whole box still in view.
  const Rect centres = Rect{view.min + reach, view.max - reach}.Grown(-2 * gap);

  // Pushed back on the screen, it may come to cover the anchor; then another side is better.
  Vec2 centre = centres.Clamp(CentreBeside(anchor, reach, preferred, gap));
  // Right is tried last, so it stands even if it overlaps the anchor too.
  for (const Side side : {Side::Left, Side::Right}) {
    if (!Rect::Around(centre, size).Overlaps(anchor)) break;
    centre = centres.Clamp(CentreBeside(anchor, reach, side, gap));
  }
  tooltip.SetPosition({centre, tooltip.Position().z});
  return Rect::Around(centre, size);
}

}  // namespace tharn
