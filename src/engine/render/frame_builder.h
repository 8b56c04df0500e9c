// Turns what a world's camera sees into a DrawList. It needs no window and keeps no object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/text/glyph_sheet.h"

namespace tharn {

class DrawGroup;

class FrameBuilder {
 public:
  // Valid until the next call. Without a camera the frame is black.
  const DrawList& Build(World& world);

  // What the list's batches without a page are drawn from.
  GlyphSheet& Glyphs() { return glyphs_; }

 private:
  // What an object has from the groups above it.
  struct Inherited {
    int layer;
    float height;
    float opacity;
    Rect clip;  // on the screen
  };

  struct Item {
    int layer;
    int order;
    float height;
    std::uint32_t placeInTree;
    const Drawable* drawable;
    float opacity;
    Rect clip;
  };

  void Gather(const Object& object, Inherited inherited);
  void Apply(const DrawGroup& group, Inherited& inherited) const;

  Rect screen_;
  Affine screenFromWorld_;
  std::vector<Item> items_;
  GlyphSheet glyphs_;
  DrawList list_;
};

}  // namespace tharn
