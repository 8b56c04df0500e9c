/*
 * Passes a request for immediate layout up through the enclosing boxes to the outermost one, whose
 * whole tree BoxLayout then arranges, since a box's size can depend on its parent and siblings. A
 * canvas met on the way is fitted to the view first, because that sets the size its box is
 * measured with.
 */
#include "engine/ui/box.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/box_layout.h"

namespace tharn {

void Box::OnCreate() { Use<BoxLayout>(); }

Rect Box::Bounds() const { return Self().Transform().Bounds(Area()); }

void Box::LayOutNow() {
  if (const Ref<Canvas> canvas = Get<Canvas>()) canvas->FitToView();
  const Ref<Object> parent = Self().Parent();
  if (const Ref<Box> outer = parent && IsActive() ? parent->Get<Box>() : nullptr) {
    outer->LayOutNow();
  } else {
    Use<BoxLayout>().LayOut(*this);
  }
}

void Canvas::FitToView() {
  const Ref<Camera> camera = Camera::Main();
  const Vec2 view = camera ? camera->VisibleSize() : designSize;
  // A 20 by 9 view of a 16 by 9 design gives min(1.25, 1) = 1, so the box becomes 20 by 9.
  const float scale = std::min(view.x / designSize.x, view.y / designSize.y);
  Get<Box>()->size = {view.x / scale, view.y / scale};

  // Moving an object disturbs everything below it, so it is left alone when it is in place.
  const Ref<Object> parent = Self().Parent();
  const Vec2 inherited = parent ? parent->Scale() : Vec2{1, 1};
  if (inherited.x == 0 || inherited.y == 0) return;
  const Vec2 localScale{scale / inherited.x, scale / inherited.y};
  if (localScale != Self().LocalScale()) Self().SetLocalScale(localScale);
  const Vec2 centre = camera ? camera->Position().XY() : Vec2{};
  if (Distance(centre, Position().XY()) > 1e-4f) SetPosition({centre, Position().z});
}

}  // namespace tharn
