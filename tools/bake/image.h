// The picture that every step of the bake works on: premultiplied float pixels around a pivot.
// Pictures are stacked by their pivots, so a canvas can grow or be trimmed without anything moving.
// Unlike the world, y points down here.
#pragma once

#include <algorithm>
#include <vector>

#include "base/vec.h"

namespace tharn::bake {

// A colour whose channels are already multiplied by its alpha.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;

  Pixel operator+(Pixel o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Pixel operator*(Pixel o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Pixel operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Pixel& operator+=(Pixel o) { return *this = *this + o; }

  // Brightness times alpha.
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  Pixel Clamped() const {
    const auto limit = [](float value, float most) {
      return std::min(std::max(value, 0.0f), most);
    };
    const float alpha = limit(a, 1);
    return {limit(r, alpha), limit(g, alpha), limit(b, alpha), alpha};
  }
};

inline Pixel Mix(Pixel from, Pixel to, float share) { return from * (1 - share) + to * share; }

enum class Blend {
  Over,
  Under,
  Add,
  Atop,      // over, but only where the canvas is covered
  Multiply,  // darkens the canvas and keeps its coverage
  Light,     // adds the canvas times the picture, as a lamp does
  Erase,
  Mask,  // keeps the canvas only where the picture is
};

// Where a picture's pivot goes on a canvas, measured from the canvas's own pivot.
struct Placement {
  Vec2 at{0, 0};
  Vec2 scale{1, 1};
  float degrees = 0;  // counter-clockwise
  float opacity = 1;
  Blend blend = Blend::Over;
};

class Image {
 public:
  Image() = default;
  // The pivot starts in the centre.
  Image(int width, int height, Pixel fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  Pixel& At(int x, int y) { return pixels_[y * width_ + x]; }
  Pixel At(int x, int y) const { return pixels_[y * width_ + x]; }
  // Transparent outside the picture.
  Pixel Get(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? Pixel{} : At(x, y);
  }
  // The colour at a point measured from the pivot, blended from the four nearest pixels.
  Pixel Sample(Vec2 point) const;

  std::vector<Pixel>& Pixels() { return pixels_; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  // Calls `paint(pixel, point)` for every pixel, with its centre measured from the pivot.
  template <class Paint>
  void Each(Paint paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x)
        paint(At(x, y), Vec2{x + 0.5f - pivot.x, y + 0.5f - pivot.y});
    }
  }

  // The rectangle may reach outside the picture. The pivot stays on the same spot of the motif.
  Image Cropped(int left, int top, int width, int height) const;
  Image Padded(int margin) const {
    return Cropped(-margin, -margin, width_ + 2 * margin, height_ + 2 * margin);
  }
  Image Trimmed() const;
  Image Resized(int width, int height) const;
  Image Scaled(Vec2 scale) const;

  // Draw clips to the canvas; Stack first grows the canvas to hold the picture.
  void Draw(const Image& picture, const Placement& placement = {});
  void Stack(const Image& picture, const Placement& placement = {});

  Vec2 pivot{0, 0};  // in pixels from the top left corner

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace tharn::bake
