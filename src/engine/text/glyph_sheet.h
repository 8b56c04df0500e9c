// The texture that glyphs are drawn from, each rasterised at the size it has on the screen.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "base/vec.h"
#include "engine/render/bitmap.h"
#include "engine/text/text_layout.h"

namespace tharn {

class GlyphSheet {
 public:
  // A glyph can sit at this many places between one pixel and the next.
  static constexpr int kPhases = 4;
  // Plain white, so that rectangles share a batch with text.
  static constexpr Rect kSolidTexels{{2, 2}, {4, 4}};

  struct Key {
    Typeface* face;
    unsigned glyph;
    float size;     // the em, in pixels
    float outline;  // pixels added all round
    int phase;

    bool operator==(const Key&) const = default;
  };

  struct Entry {
    Rect area;  // in pixels from the pen, y up; empty for a blank
    Rect texels;
  };

  struct Rows {
    int first = 0;
    int end = 0;
  };

  GlyphSheet();

  // Rasterises it when it is new. The sheet may grow for that, but nothing on it moves.
  const Entry& Find(const Key& key);

  // Some glyph found no room, and is blank until the sheet is cleared.
  bool IsFull() const { return full_; }
  void Clear();

  // White, with premultiplied alpha.
  const Bitmap& Pixels() const { return pixels_; }
  Rows TakeChangedRows() { return std::exchange(changed_, {}); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  Entry Rasterize(const Key& key);
  bool MakeRoom(int width, int height);

  Bitmap pixels_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  // Keys hold addresses, so their faces must not be freed and replaced by others.
  std::unordered_map<Typeface*, std::shared_ptr<Typeface>> faces_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  Rows changed_;
  bool full_ = false;
};

}  // namespace tharn
