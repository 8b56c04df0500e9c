// Text that has been shaped and broken into lines. All lengths are in ems of the label's size, so
// one layout serves every size of window.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/vec.h"
#include "engine/text/font.h"

struct _cairo_font_face;

namespace tharn {

using Typeface = _cairo_font_face;

// Keeps the face alive for as long as the result.
std::shared_ptr<Typeface> Retain(Typeface* face);

// Everything besides the text itself that a layout depends on.
struct TextFormat {
  bool literal = false;
  Font font = Font::Body;
  float nominalSize = 0;
  bool bold = false;
  bool underline = false;
  float lineHeight = 1;
  float lineSpacing = 1;
  Vec2 box;
  Align align = Align::Left;
  bool wrap = false;
  bool shrink = false;
  bool withCarets = false;

  bool operator==(const TextFormat&) const = default;
};

struct TextLayout {
  struct Glyph {
    Typeface* face;  // null for one that only takes room
    unsigned index;
    Vec2 position;  // from the start of its line's baseline
    float advance;
    float size;
    bool underline;
    std::optional<Color> color;
  };

  struct CaretStop {
    std::size_t index;
    float x;
  };

  struct Line {
    std::vector<Glyph> glyphs;
    std::vector<CaretStop> carets;  // by index; only when the format asks for them
    float width = 0;
    float size = 1;  // of its largest glyph
    bool rightToLeft = false;
    Vec2 start;  // of its baseline
    Rect area;
  };

  std::string source;
  TextFormat format;

  // Before shrinking, with x = 0 where the lines are aligned and y = 0 at the top.
  std::vector<Line> lines;
  Rect bounds;

  float shrinkFactor = 1;
  bool overflows = false;
};

}  // namespace tharn
