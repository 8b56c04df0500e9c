/*
 * Holds pictures as pixels around a pivot, and resizes, crops and blends them. Draw blends one
 * picture into another and clips it at the edges; Stack first enlarges the canvas where needed and
 * then calls Draw. Both line up the two pivots, shifted by the placement, so cropping and resizing
 * move the pivot along with the pixels. Colours are multiplied by alpha throughout, and the blend
 * formulas depend on it.
 */
#include "bake/image.h"

#include <algorithm>
#include <cmath>

namespace tharn::bake {
namespace {

constexpr float kLobes = 2.5f;  // of the resampling filter
// In steps of 1/255, an alpha of 0 or 1 counts as empty and 2 as visible.
constexpr float kInvisible = 1.5f / 255;

// A box of whole pixels; right and bottom are exclusive.
struct Box {
  int left, top, right, bottom;
};

// Bounds the four turned and scaled corners, so mirrored pictures with a negative scale work too.
// Positive degrees turn counterclockwise on screen. The box may lie partly or wholly off the
// canvas; callers clip it or grow the canvas.
Box Footprint(const Image& picture, const Placement& placement, Vec2 canvasPivot) {
  const float sin = std::sin(placement.degrees * kDegToRad);
  const float cos = std::cos(placement.degrees * kDegToRad);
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
  // Without this, a right edge of 10.00001 from rounding would claim an eleventh column.
  constexpr float kSlack = 0.01f;
  return {int(std::floor(left + kSlack)), int(std::floor(top + kSlack)),
          int(std::ceil(right - kSlack)), int(std::ceil(bottom - kSlack))};
}

Pixel Blended(Pixel below, Pixel above, Blend blend) {
  switch (blend) {
    case Blend::Over:
      return above + below * (1 - above.a);
    case Blend::Under:
      return below + above * (1 - below.a);
    case Blend::Add: {
      Pixel sum = below + above;
      // Colours add up, but coverage combines as in Over, so two halves give 0.75 and not 1.
      sum.a = above.a + below.a * (1 - above.a);
      return sum.Clamped();
    }
    case Blend::Atop:
      // The alpha works out to that of `below`, so nothing is painted outside its shape.
      return above * below.a + below * (1 - above.a);
    case Blend::Multiply:
      // White fills in for what `above` does not cover, so its clear parts leave `below` as it is.
      return below * (above + Pixel{1, 1, 1, 1} * (1 - above.a));
    case Blend::Light:
      // Light scales with what is there: 0.4 lit by 0.5 becomes 0.6, and black stays black. The
      // zero keeps the alpha.
      return (below + below * Pixel{above.r, above.g, above.b, 0}).Clamped();
    case Blend::Erase:
      return below * (1 - above.a);
    case Blend::Mask:
      return below * above.a;
  }
  return below;
}

float Lanczos(float x) {
  if (std::abs(x) < 1e-4f) return 1;
  if (std::abs(x) >= kLobes) return 0;
  return kLobes * std::sin(kPi * x) * std::sin(kPi * x / kLobes) / (kPi * kPi * x * x);
}

// The source pixels that make up one pixel of a resized row or column.
struct Taps {
  int first;
  std::vector<float> weights;
};

// Shrinking widens the filter so that no source pixel is skipped; enlarging keeps its plain width.
// From 8 pixels to 4, the first has its centre at 0.5 and a reach of 5, and so takes pixels 0 to
// 5.
std::vector<Taps> ResamplingTaps(int from, int to) {
  const float step = float(from) / to;
  const float spread = std::max(step, 1.0f);
  std::vector<Taps> all(to);
  for (int index = 0; index < to; ++index) {
    const float centre = (index + 0.5f) * step - 0.5f;
    const int last = std::min(from - 1, int(centre + kLobes * spread));
    auto& [first, weights] = all[index];
    first = std::max(0, int(std::ceil(centre - kLobes * spread)));
    float total = 0;
    for (int i = first; i <= last; ++i)
      total += weights.emplace_back(Lanczos((i - centre) / spread));
    // The filter is cut off at the borders, so the weights are brought back to a sum of 1;
    // otherwise edges would change in brightness.
    for (float& weight : weights) weight /= total;
  }
  return all;
}

Image WithWidth(const Image& source, int width) {
  const std::vector<Taps> columns = ResamplingTaps(source.Width(), width);
  Image result(width, source.Height());
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      Pixel sum;
      int from = columns[x].first;
      for (const float weight : columns[x].weights) sum += source.At(from++, y) * weight;
      result.At(x, y) = sum;
    }
  }
  return result;
}

Image WithHeight(const Image& source, int height) {
  const std::vector<Taps> rows = ResamplingTaps(source.Height(), height);
  Image result(source.Width(), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      Pixel sum;
      int from = rows[y].first;
      for (const float weight : rows[y].weights) sum += source.At(x, from++) * weight;
      // The filter has negative lobes and can overshoot. The pass over the width leaves that in,
      // and it is clamped only here, once both passes are done.
      result.At(x, y) = sum.Clamped();
    }
  }
  return result;
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : pivot{width / 2.0f, height / 2.0f},
      width_(width),
      height_(height),
      pixels_(size_t(width) * height, fill) {}

// `point` is measured from the pivot, and pixel centres lie at halves, hence the 0.5.
Pixel Image::Sample(Vec2 point) const {
  const float x = point.x + pivot.x - 0.5f;
  const float y = point.y + pivot.y - 0.5f;
  if (x <= -1 || y <= -1 || x >= width_ || y >= height_) return {};
  // Rounds down, given that the check above leaves only values over -1: -0.5 gives -1, where a
  // bare cast would give 0.
  const int left = int(x + 1) - 1;
  const int top = int(y + 1) - 1;
  return Mix(Mix(Get(left, top), Get(left + 1, top), x - left),
             Mix(Get(left, top + 1), Get(left + 1, top + 1), x - left), y - top);
}

// The box may extend beyond the picture, as when Stack grows a canvas with a negative left or top,
// so pixels are read with Get. A left of -3 moves a pivot at 10 to 13.
Image Image::Cropped(int left, int top, int width, int height) const {
  Image result(width, height);
  result.pivot = pivot - Vec2{float(left), float(top)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) result.At(x, y) = Get(left + x, top + y);
  }
  return result;
}

Image Image::Trimmed() const {
  // The box starts inside out, so a right edge still at 0 means that no pixel was visible; the
  // result is then a small blank picture and not an empty one.
  Box box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y).a < kInvisible) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  if (box.right == 0) return Image(2, 2);
  return Cropped(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

Image Image::Resized(int width, int height) const {
  if (Empty() || (width == width_ && height == height_)) return *this;
  Image result = WithHeight(WithWidth(*this, width), height);
  result.pivot = {pivot.x * width / width_, pivot.y * height / height_};
  return result;
}

Image Image::Scaled(Vec2 scale) const {
  return Resized(std::max(1, int(std::lround(width_ * scale.x))),
                 std::max(1, int(std::lround(height_ * scale.y))));
}

void Image::Draw(const Image& picture, const Placement& placement) {
  if (picture.Empty() || placement.scale.x == 0 || placement.scale.y == 0) return;
  // A mask also clears what lies outside the picture, so it has to visit the whole canvas.
  Box box = placement.blend == Blend::Mask ? Box{0, 0, width_, height_}
                                           : Footprint(picture, placement, pivot);
  box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width_),
         std::min(box.bottom, height_)};
  const float sin = std::sin(placement.degrees * kDegToRad);
  const float cos = std::cos(placement.degrees * kDegToRad);
  const Vec2 origin = pivot + placement.at;
  const Vec2 shrink{1 / placement.scale.x, 1 / placement.scale.y};
  const auto blend = [&](const auto& read) {
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const Pixel above = read(x, y);
        if (above.a == 0 && placement.blend != Blend::Mask) continue;
        At(x, y) = Blended(At(x, y), above * placement.opacity, placement.blend);
      }
    }
  };

  const Vec2 corner = origin - picture.pivot;
  const int left = int(corner.x), top = int(corner.y);
  // Pictures that land on whole pixels are copied exactly. An odd width on an even canvas misses
  // the grid: 5 on 8 starts at 1.5 and is interpolated.
  const bool onTheGrid = corner == Vec2{float(left), float(top)} && placement.degrees == 0 &&
                         placement.scale == Vec2{1, 1};
  if (onTheGrid) return blend([&](int x, int y) { return picture.Get(x - left, y - top); });
  // Works backwards from the canvas to the picture, so every pixel in the box gets a value: the
  // turn is undone first and the scale last, the reverse of Footprint.
  blend([&](int x, int y) {
    const Vec2 point = Vec2{x + 0.5f, y + 0.5f} - origin;
    return picture.Sample(Vec2{point.x * cos - point.y * sin, point.x * sin + point.y * cos} *
                          shrink);
  });
}

void Image::Stack(const Image& picture, const Placement& placement) {
  if (picture.Empty()) return;
  // The other modes only change what is already there, so they never enlarge the canvas.
  const bool addsCoverage = placement.blend == Blend::Over || placement.blend == Blend::Under ||
                            placement.blend == Blend::Add;
  if (addsCoverage) {
    // The first picture sets the pixel grid, so that it is copied and not resampled.
    if (Empty()) pivot = picture.pivot - placement.at;
    Box box = Footprint(picture, placement, pivot);
    // Joining the box with the present canvas means that stacking never cuts anything off.
    if (!Empty()) {
      box = {std::min(box.left, 0), std::min(box.top, 0), std::max(box.right, width_),
             std::max(box.bottom, height_)};
    }
    if (box.right - box.left != width_ || box.bottom - box.top != height_) {
      *this = Cropped(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
  }
  Draw(picture, placement);
}

}  // namespace tharn::bake
