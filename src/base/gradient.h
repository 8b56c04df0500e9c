// A colour for each corner of a rectangle or of a line of text.
#pragma once

#include "base/color.h"
#include "base/maths.h"

namespace tharn {

struct Gradient {
  Color topLeft{1, 1, 1, 1};
  Color topRight{1, 1, 1, 1};
  Color bottomLeft{1, 1, 1, 1};
  Color bottomRight{1, 1, 1, 1};

  static Gradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
  constexpr bool operator==(const Gradient&) const = default;

  // (0, 0) is the bottom left corner and (1, 1) the top right; beyond them the colour stays.
  Color At(float x, float y) const {
    return Lerp(Lerp(bottomLeft, bottomRight, x), Lerp(topLeft, topRight, x), y);
  }
};

}  // namespace tharn
