// A convex piece of a picture. It starts as a rectangle, and fills and clips cut bits off it.
#pragma once

#include <array>

#include "base/color.h"
#include "base/gradient.h"
#include "base/vec.h"

namespace tharn {

class Patch {
 public:
  struct Corner {
    Vec2 position;
    Vec2 texel;
    Color color;
  };

  // `area` has y up and `texels` y down, so the top of one shows at the top of the other.
  Patch(const Rect& area, const Rect& texels, Color color)
      : corners_{{{area.min, {texels.min.x, texels.max.y}, color},
                  {{area.max.x, area.min.y}, texels.max, color},
                  {area.max, {texels.max.x, texels.min.y}, color},
                  {{area.min.x, area.max.y}, texels.min, color}}} {}

  // Multiplies the colours by a gradient that is spread over `area`.
  void Shade(const Gradient& gradient, const Rect& area);

  // Keeps what lies on the side of `point` that `inward` points to.
  void Cut(Vec2 point, Vec2 inward);
  void CutTo(const Rect& area);

  bool IsEmpty() const { return count_ < 3; }
  int size() const { return count_; }
  Corner* begin() { return corners_.data(); }
  Corner* end() { return corners_.data() + count_; }

 private:
  // Each cut adds at most one corner: two for a dial and four for a clip.
  static constexpr int kMostCorners = 10;

  std::array<Corner, kMostCorners> corners_;
  int count_ = 4;
};

}  // namespace tharn
