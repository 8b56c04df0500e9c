// What a Drawable draws with. It places, clips and fades what it is given.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/patch.h"

namespace tharn {

class GlyphSheet;

class Painter {
 public:
  Painter(DrawList& list, GlyphSheet& glyphs, const Affine& screenFromWorld)
      : list_(list), glyphs_(glyphs), screenFromWorld_(screenFromWorld) {}

  // Has the drawable draw itself, within `clip` on the screen.
  void Paint(const Drawable& drawable, const Rect& clip, float groupOpacity);

  const Affine& ScreenFromWorld() const { return screenFromWorld_; }
  const Affine& ScreenFromLocal() const { return screenFromLocal_; }
  GlyphSheet& Glyphs() const { return glyphs_; }

  // The part of the drawable's own space that can be seen, or a little more.
  Rect VisibleArea() const { return screenFromLocal_.Inverse().Bounds(clip_); }

  // Whether the drawable's axes run along the screen's, so that edges can lie between pixels.
  bool IsAligned() const;
  // The nearest corner of a pixel, in local units; for a tilted drawable the point itself.
  Vec2 Snapped(Vec2 local) const;

  // A null page is the glyph sheet.
  void Add(const AtlasPage* page, Patch patch, const Affine& screenFromPatch);

  // A patch of plain colour, to be added with a null page.
  static Patch Solid(const Rect& area, Color color);

 private:
  void Flush();

  DrawList& list_;
  GlyphSheet& glyphs_;
  const Affine screenFromWorld_;

  Affine screenFromLocal_;
  Rect clip_;
  float opacity_ = 1;
  Batch pending_;
  Rect pendingBounds_;
};

}  // namespace tharn
