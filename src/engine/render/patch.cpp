/*
 * Tints the corners of a convex patch and clips it in place against half-planes, blending texel
 * and colour along with position.
 */
#include "engine/render/patch.h"

namespace tharn {

void Patch::Shade(const Gradient& gradient, const Rect& area) {
  for (Corner& corner : *this) {
    corner.color =
        corner.color * gradient.At(InverseLerp(area.min.x, area.max.x, corner.position.x),
                                   InverseLerp(area.min.y, area.max.y, corner.position.y));
  }
}

void Patch::Cut(Vec2 point, Vec2 inward) {
  // Reads from a copy, because keep refills corners_ from the front.
  const std::array<Corner, kMostCorners> before = corners_;
  const int countBefore = count_;
  count_ = 0;
  const auto keep = [this](const Corner& corner) {
    if (count_ < kMostCorners) corners_[count_++] = corner;
  };
  for (int i = 0; i < countBefore; ++i) {
    const Corner& from = before[i];
    const Corner& to = before[(i + 1) % countBefore];
    const float fromDepth = Dot(from.position - point, inward);
    const float toDepth = Dot(to.position - point, inward);
    if (fromDepth >= 0) keep(from);
    // Strictly below zero, so a corner exactly on the line is not added twice. Depths 3 and -1
    // cross at t = 3 / 4.
    if (fromDepth * toDepth < 0) {
      const float t = fromDepth / (fromDepth - toDepth);
      keep({Lerp(from.position, to.position, t), Lerp(from.texel, to.texel, t),
            Lerp(from.color, to.color, t)});
    }
  }
}

void Patch::CutTo(const Rect& area) {
  // The lower corner bounds left and bottom, the upper one right and top.
  Cut(area.min, {1, 0});
  Cut(area.min, {0, 1});
  Cut(area.max, {-1, 0});
  Cut(area.max, {0, -1});
}

}  // namespace tharn
