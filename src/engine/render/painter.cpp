/*
 * Places, clips and fades the patches of one drawable at a time and passes them on to the
 * DrawList. Paint sets up the transform, clip, opacity and blend, then the drawable calls back
 * into Add, which gathers patches of the same page. Paint flushes at the end, so a pending batch
 * holds parts of one drawable.
 */
#include "engine/render/painter.h"

#include "engine/text/glyph_sheet.h"

namespace tharn {

void Painter::Paint(const Drawable& drawable, const Rect& clip, float groupOpacity) {
  screenFromLocal_ = screenFromWorld_ * drawable.Self().Transform();
  // Scaled to nothing, or not a number at all.
  if (!std::isnormal(Cross(screenFromLocal_.xAxis, screenFromLocal_.yAxis))) return;
  clip_ = clip;
  opacity_ = drawable.opacity * groupOpacity;
  pending_.brush.blend = drawable.blend;
  drawable.Draw(*this);
  Flush();
}

bool Painter::IsAligned() const {
  constexpr float kSlack = 1e-4f;
  const Affine& place = screenFromLocal_;
  // Measured against the main part of each axis, so scale does not matter. A quarter turn counts
  // as tilted.
  return std::abs(place.xAxis.y) <= kSlack * std::abs(place.xAxis.x) &&
         std::abs(place.yAxis.x) <= kSlack * std::abs(place.yAxis.y);
}

Vec2 Painter::Snapped(Vec2 local) const {
  if (!IsAligned()) return local;
  const Vec2 pixel = screenFromLocal_.Point(local);
  // The shift is found in pixels and divided back into units: at 72 pixels per unit, pixel 10.4
  // moves by -0.4 / 72.
  return local + Vec2{(std::floor(pixel.x + 0.5f) - pixel.x) / screenFromLocal_.xAxis.x,
                      (std::floor(pixel.y + 0.5f) - pixel.y) / screenFromLocal_.yAxis.y};
}

void Painter::Add(const AtlasPage* page, Patch patch, const Affine& screenFromPatch) {
  if (patch.IsEmpty()) return;
  for (Patch::Corner& corner : patch) corner.position = screenFromPatch.Point(corner.position);
  Rect bounds{patch.begin()->position, patch.begin()->position};
  for (const Patch::Corner& corner : patch) bounds = bounds.Including(corner.position);
  if (!clip_.Overlaps(bounds)) return;
  if (!clip_.Contains(bounds)) {
    patch.CutTo(clip_);
    if (patch.IsEmpty()) return;
    bounds = {clip_.Clamp(bounds.min), clip_.Clamp(bounds.max)};
  }

  // A batch has one brush, so what is pending must leave before the page changes.
  if (page != pending_.brush.page) Flush();
  pending_.brush.page = page;
  pendingBounds_ = pending_.vertices.empty() ? bounds : pendingBounds_.Including(bounds);

  const int first = static_cast<int>(pending_.vertices.size());
  for (const auto& [position, texel, color] : patch) {
    // Patches have y up and vertices y down: on 720 lines a y of 700 becomes 20.
    pending_.vertices.push_back({{position.x, list_.Height() - position.y},
                                 texel,
                                 ToRgba(color.WithAlpha(color.a * opacity_))});
  }
  // A fan around the first corner, which needs a convex patch: four corners give 0 1 2 and 0 2 3.
  for (int last = first + 2; last < first + patch.size(); ++last) {
    for (const int index : {first, last - 1, last}) pending_.indices.push_back(index);
  }
}

Patch Painter::Solid(const Rect& area, Color color) {
  return {area, GlyphSheet::kSolidTexels, color};
}

void Painter::Flush() {
  if (pending_.vertices.empty()) return;
  const auto& [min, max] = pendingBounds_;
  // Turning y over makes the old maximum the new minimum.
  list_.Add(pending_, {{min.x, list_.Height() - max.y}, {max.x, list_.Height() - min.y}});
  pending_.vertices.clear();
  pending_.indices.clear();
}

}  // namespace tharn
