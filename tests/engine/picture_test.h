// A world with a camera, ten pixels to the unit, whose pictures a test can look into.
#pragma once

#include "engine/probe.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/render/screenshot.h"
#include "support/test_atlas.h"

namespace tharn {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rgba.
// The unary plus makes the channels print as numbers and not as characters. Alpha is not printed.
inline void PrintTo(Rgba pixel, std::ostream* out) {
  *out << +pixel.r << '/' << +pixel.g << '/' << +pixel.b;
}
inline void PrintTo(Vec2 point, std::ostream* out) { *out << point.x << ", " << point.y; }

MATCHER_P(IsNear, point, "") { return Distance(arg, point) < 0.01f; }

class PictureTest : public ProbeTest {
 protected:
  // The empty background is opaque black, not transparent.
  static constexpr Rgba kNothing{0, 0, 0, 255};
  static constexpr Rgba kWhitePixel = TestAtlas::kWhitePixel;
  static constexpr Rgba kRedPixel = TestAtlas::kRedPixel;
  static constexpr Rgba kGreenPixel = TestAtlas::kGreenPixel;
  static constexpr Rgba kBluePixel = TestAtlas::kBluePixel;

  PictureTest() { world.Use<Screen>() = {200, 100}; }

  // The position is local, so under a parent it is relative to that parent; without one it is a
  // place in the world.
  Object& At(Vec2 position, Ref<Object> parent = {}) {
    Object& object = parent ? parent->AddChild("thing") : world.NewObject("thing");
    object.SetLocalPosition(position);
    return object;
  }

  Image& Square(Object& object, Color color, int order = 0, std::string_view sprite = "white") {
    Image& image = object.Add<Image>(atlas[sprite], order);
    image.size = {4, 4};
    image.color = color;
    return image;
  }

  // Takes a new screenshot on each call, so it sees changes made since the last one. Screen y
  // points up while bitmap rows run down: the world's origin is at screen (100, 50), which is
  // column 100 and row 100 - 1 - 50 = 49. The point must lie within the picture.
  Rgba PixelAt(Vec2 point) {
    const Bitmap picture = TakeScreenshot(world);
    const Vec2 pixel = camera.WorldToScreen(point);
    return picture.At(ToInt(pixel.x), picture.height - 1 - ToInt(pixel.y));
  }

  TestAtlas atlas;
  Camera& camera = world.NewObject("Camera").Add<Camera>();
};

}  // namespace tharn
