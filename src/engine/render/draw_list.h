// One frame as triangles, in as few batches as the order of drawing allows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/bitmap.h"
#include "engine/render/drawable.h"

namespace tharn {

struct Vertex {
  Vec2 position;  // in pixels from the top left corner of the screen
  Vec2 texel;     // in pixels from the top left corner of the page
  Rgba color;     // straight alpha
};

// What triangles must share to be drawn in one call.
struct Brush {
  const AtlasPage* page = nullptr;  // null is the glyph sheet
  Blend blend = Blend::Normal;

  bool operator==(const Brush&) const = default;
};

struct Batch {
  Brush brush;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three for each triangle
  float covered = 0;         // square pixels under the bounds of its parts
};

class DrawList {
 public:
  void Reset(int width, int height, Color background);

  // Adds triangles that lie within `bounds` on top of all before. They join an earlier batch when
  // nothing drawn since that one overlaps them, so sprites of two atlases can mingle cheaply.
  void Add(const Batch& triangles, const Rect& bounds);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba Background() const { return background_; }
  std::span<const Batch> Batches() const { return {batches_.data(), used_}; }

 private:
  std::size_t FirstBatchFrom(std::size_t lowest, Brush brush);

  int width_ = 0;
  int height_ = 0;
  Rgba background_;
  std::vector<Batch> batches_;  // those past `used_` are kept for their memory
  std::size_t used_ = 0;

  // A coarse grid over the screen: the last batch that touches each cell.
  int cellSize_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int> topBatch_;
};

inline Rgba ToRgba(Color color) {
  const auto byte = [](float channel) {
    return static_cast<std::uint8_t>(channel > 0 ? std::min(channel, 1.f) * 255 + 0.5f : 0);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace tharn
