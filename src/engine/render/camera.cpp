/*
 * Converts between world units and screen pixels, reading the Screen anew on each call, so a
 * resize leaves nothing to refresh. Both point conversions share ScreenFromWorld.
 */
#include "engine/render/camera.h"

#include "engine/scene/world.h"

namespace tharn {

Camera* Camera::Main() {
  for (Component* camera : World::Current().IndexOf<Camera>()) {
    if (camera->IsLive()) return static_cast<Camera*>(camera);
  }
  return nullptr;
}

Vec2 Camera::VisibleSize() const { return GetWorld().Use<Screen>().Size() / PixelsPerUnit(); }

Rect Camera::VisibleArea() const { return Rect::Around(Position().XY(), VisibleSize()); }

float Camera::PixelsPerUnit() const {
  const Screen& screen = GetWorld().Use<Screen>();
  // The divisor is the visible height: at 1280 by 720 with the default halves it is 10 units, so
  // 72 pixels per unit.
  return screen.Size().y / (2 * std::max({halfHeight, halfWidth / screen.Aspect(), kTiny}));
}

Affine Camera::ScreenFromWorld() const {
  const float scale = PixelsPerUnit();
  // The right-hand factor acts first, putting the camera at the origin before the turn and scale.
  return Affine::From(GetWorld().Use<Screen>().Size() / 2, -Self().Rotation(), {scale, scale}) *
         Affine{.origin = -Position().XY()};
}

Vec2 Camera::WorldToScreen(Vec2 point) const { return ScreenFromWorld().Point(point); }

Vec2 Camera::ScreenToWorld(Vec2 point) const { return ScreenFromWorld().Inverse().Point(point); }

}  // namespace tharn
