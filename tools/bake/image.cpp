#include "bake/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tharn::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kInvisible = 1.5f / 255;

// A box of whole pixels; right and bottom are exclusive.
struct Box {
  int left, top, right, bottom;
};

Box Footprint(const Image& picture, const Placement& placement, Vec2 canvasPivot) {
  const float sin = std::sin(placement.degrees * kPi / 180);
  const float cos = std::cos(placement.degrees * kPi / 180);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const int cornerX : {0, picture.Width()}) {
    for (const int cornerY : {0, picture.Height()}) {
      const float x = (cornerX - picture.pivot.x) * placement.scale.x;
      const float y = (cornerY - picture.pivot.y) * placement.scale.y;
      const Vec2 corner = canvasPivot + placement.at + Vec2{x * cos + y * sin, y * cos - x * sin};
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      top = std::min(top, corner.y);
      bottom = std::max(bottom, corner.y);
    }
  }
  constexpr float kSlack = 0.01f;
  return {int(std::floor(left + kSlack)), int(std::floor(top + kSlack)), int(std::ceil(right - kSlack)),
          int(std::ceil(bottom - kSlack))};
}

Pixel Blended(Pixel below, Pixel above, Blend blend) {
  switch (blend) {
    case Blend::Over: return above + below * (1 - above.a);
    case Blend::Under: return below + above * (1 - below.a);
    case Blend::Add: {
      Pixel sum = below + above;
      sum.a = above.a + below.a * (1 - above.a);
      return sum.Clamped();
    }
    case Blend::Atop: return above * below.a + below * (1 - above.a);
    case Blend::Multiply: return below * (above + Pixel{1, 1, 1, 1} * (1 - above.a));
    case Blend::Light: return (below + below * Pixel{above.r, above.g, above.b, 0}).Clamped();
    case Blend::Erase: return below * (1 - above.a);
    case Blend::Mask: return below * above.a;
  }
  return below;
}

float Lanczos(float x) {
  constexpr float kLobes = 2.5f;
  if (std::abs(x) < 1e-4f) return 1;
  if (std::abs(x) >= kLobes) return 0;
  return kLobes * std::sin(kPi * x) * std::sin(kPi * x / kLobes) / (kPi * kPi * x * x);
}

// Resamples the rows and returns them as columns, so that two calls resize both ways.
Image ResampleAndTranspose(const Image& source, int length) {
  Image result(source.Height(), length);
  const float step = float(source.Width()) / length;
  const float spread = std::max(step, 1.0f);
  std::vector<float> weights;
  for (int x = 0; x < length; ++x) {
    const float centre = (x + 0.5f) * step - 0.5f;
    const int first = std::max(0, int(std::ceil(centre - 2.5f * spread)));
    const int last = std::min(source.Width() - 1, int(centre + 2.5f * spread));
    weights.clear();
    float total = 0;
    for (int i = first; i <= last; ++i) total += weights.emplace_back(Lanczos((i - centre) / spread));
    for (int y = 0; y < source.Height(); ++y) {
      Pixel sum;
      for (int i = first; i <= last; ++i) sum += source.At(i, y) * weights[i - first];
      result.At(y, x) = (sum * (1 / total)).Clamped();
    }
  }
  return result;
}

}  // namespace

Pixel Pixel::Clamped() const {
  const float alpha = std::clamp(a, 0.0f, 1.0f);
  return {std::clamp(r, 0.0f, alpha), std::clamp(g, 0.0f, alpha), std::clamp(b, 0.0f, alpha), alpha};
}

Image::Image(int width, int height, Pixel fill)
    : pivot{width / 2.0f, height / 2.0f}, width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

Pixel Image::Sample(Vec2 point) const {
  const float x = point.x + pivot.x - 0.5f;
  const float y = point.y + pivot.y - 0.5f;
  if (x <= -1 || y <= -1 || x >= width_ || y >= height_) return {};
  const int left = int(x + 1) - 1;
  const int top = int(y + 1) - 1;
  return Mix(Mix(Get(left, top), Get(left + 1, top), x - left),
             Mix(Get(left, top + 1), Get(left + 1, top + 1), x - left), y - top);
}

Image Image::Cropped(int left, int top, int width, int height) const {
  Image result(width, height);
  result.pivot = pivot - Vec2{float(left), float(top)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) result.At(x, y) = Get(left + x, top + y);
  }
  return result;
}

Image Image::Trimmed() const {
  Box box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y).a < kInvisible) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  if (box.right == 0) return Image(2, 2);
  return Cropped(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

Image Image::Resized(int width, int height) const {
  if (Empty() || (width == width_ && height == height_)) return *this;
  Image result = ResampleAndTranspose(ResampleAndTranspose(*this, width), height);
  result.pivot = {pivot.x * width / width_, pivot.y * height / height_};
  return result;
}

Image Image::Scaled(Vec2 scale) const {
  return Resized(std::max(1, int(std::lround(width_ * scale.x))), std::max(1, int(std::lround(height_ * scale.y))));
}

void Image::Draw(const Image& picture, const Placement& placement) {
  if (picture.Empty() || placement.scale.x == 0 || placement.scale.y == 0) return;
  Box box = placement.blend == Blend::Mask ? Box{0, 0, width_, height_} : Footprint(picture, placement, pivot);
  box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_), std::min(box.bottom, height_)};
  const float sin = std::sin(placement.degrees * kPi / 180);
  const float cos = std::cos(placement.degrees * kPi / 180);
  const Vec2 origin = pivot + placement.at;
  const Vec2 shrink{1 / placement.scale.x, 1 / placement.scale.y};
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const float dx = x + 0.5f - origin.x;
      const float dy = y + 0.5f - origin.y;
      const Pixel above = picture.Sample({(dx * cos - dy * sin) * shrink.x, (dx * sin + dy * cos) * shrink.y});
      At(x, y) = Blended(At(x, y), above * placement.opacity, placement.blend);
    }
  }
}

void Image::Stack(const Image& picture, const Placement& placement) {
  if (picture.Empty()) return;
  const bool addsCoverage =
      placement.blend == Blend::Over || placement.blend == Blend::Under || placement.blend == Blend::Add;
  if (addsCoverage) {
    // The first picture sets the pixel grid, so that it is copied and not resampled.
    if (Empty()) pivot = picture.pivot - placement.at;
    Box box = Footprint(picture, placement, pivot);
    if (!Empty()) {
      box = {std::min(box.left, 0), std::min(box.top, 0), std::max(box.right, width_), std::max(box.bottom, height_)};
    }
    if (box.right - box.left != width_ || box.bottom - box.top != height_) {
      *this = Cropped(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
  }
  Draw(picture, placement);
}

}  // namespace tharn::bake
