/*
 * Draws glyph outlines with cairo and packs them into one bitmap, left to right on shelves that
 * follow one another downwards. A lookup that misses measures the outline, finds room, draws on a
 * surface of its own and copies the result across, noting the changed rows for whoever takes them.
 * Growth adds rows at the bottom, so texel positions already given out stay right. A blank result
 * is remembered like any other, and a glyph that found no room is tried again only after Clear,
 * which also ends all references to entries.
 */
#include "engine/text/glyph_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <array>

namespace tharn {
namespace {

constexpr int kWidth = 2048;
constexpr int kFirstHeight = 128;
constexpr int kLargestHeight = 4096;
constexpr int kSolidSide = 6;
constexpr int kMargin = 1;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface NewSurface(int width, int height) {
  return {cairo_image_surface_create(CAIRO_FORMAT_A8, width, height), cairo_surface_destroy};
}

// Leaves the glyph's shape as the pen's path, with its origin at (x, y).
Pen Trace(const Surface& surface, const GlyphSheet::Key& key, int x, int y) {
  Pen pen(cairo_create(surface.get()), cairo_destroy);
  // Slight hinting moves edges onto pixel rows only, so widths stay as they were laid out.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(pen.get(), options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(pen.get(), key.face);
  cairo_set_font_size(pen.get(), key.size);
  // Phase 3 of 4 moves the glyph 0.75 of a pixel to the right.
  const cairo_glyph_t glyph{key.glyph, x + static_cast<double>(key.phase) / GlyphSheet::kPhases,
                            static_cast<double>(y)};
  cairo_glyph_path(pen.get(), &glyph, 1);
  return pen;
}

// Screens blend in gamma space, which thins light text on a dark ground. This gives it back.
std::uint8_t Thickened(std::uint8_t coverage) {
  static const auto kTable = [] {
    std::array<std::uint8_t, 256> table;
    // The ends stay put and the middle rises: 0 and 255 map to themselves, 128 to 147.
    for (int i = 0; i < 256; ++i) table[i] = RoundToInt(255 * std::pow(i / 255.0, 0.8));
    return table;
  }();
  return kTable[coverage];
}

}  // namespace

std::size_t GlyphSheet::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<Typeface*>{}(key.face);
  for (const int part : {static_cast<int>(key.glyph), static_cast<int>(key.size * 4),
                         static_cast<int>(key.outline * 4), key.phase}) {
    hash = hash * 1000003 + part;
  }
  return hash;
}

GlyphSheet::GlyphSheet() { Clear(); }

void GlyphSheet::Clear() {
  entries_.clear();
  faces_.clear();
  pixels_ = Bitmap(kWidth, kFirstHeight);
  for (int y = 0; y < kSolidSide; ++y)
    std::fill_n(&pixels_.At(0, y), kSolidSide, Rgba{255, 255, 255, 255});
  shelfX_ = shelfHeight_ = kSolidSide + kMargin;
  shelfY_ = 0;
  changed_ = {0, pixels_.height};
  full_ = false;
}

const GlyphSheet::Entry& GlyphSheet::Find(const Key& key) {
  const auto [entry, isNew] = entries_.try_emplace(key);
  if (isNew) entry->second = Rasterize(key);
  return entry->second;
}

GlyphSheet::Entry GlyphSheet::Rasterize(const Key& key) {
  if (!faces_.contains(key.face)) faces_[key.face] = Retain(key.face);

  double x1, y1, x2, y2;
  // Path extents ignore the surface's size, so a single pixel is enough to measure on.
  cairo_path_extents(Trace(NewSurface(1, 1), key, 0, 0).get(), &x1, &y1, &x2, &y2);
  if (x1 >= x2 || y1 >= y2) return {};
  // Rounded outwards: with x1 = 0.3, x2 = 7.6 and an outline of 1, left is -2 and width is 12,
  // margins included.
  const int left = FloorToInt(x1 - key.outline) - kMargin,
            top = FloorToInt(y1 - key.outline) - kMargin;
  const int width = CeilToInt(x2 + key.outline) + kMargin - left;
  const int height = CeilToInt(y2 + key.outline) + kMargin - top;
  if (!MakeRoom(width, height)) return {};

  const Surface surface = NewSurface(width, height);
  const Pen pen = Trace(surface, key, -left, -top);
  cairo_fill_preserve(pen.get());
  if (key.outline > 0) {
    // A stroke is centred on the path, so half its width falls outside.
    cairo_set_line_width(pen.get(), 2 * key.outline);
    cairo_set_line_join(pen.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(pen.get());
  }
  cairo_surface_flush(surface.get());

  const std::uint8_t* row = cairo_image_surface_get_data(surface.get());
  // Cairo may pad its rows, so the step is the stride and not the width.
  for (int y = 0; y < height; ++y, row += cairo_image_surface_get_stride(surface.get())) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t alpha = Thickened(row[x]);
      pixels_.At(shelfX_ + x, shelfY_ + y) = {alpha, alpha, alpha, alpha};
    }
  }
  // An end of 0 means that nothing is pending. Shelves only move down, so a pending first row is
  // still the topmost.
  changed_ = {changed_.end > 0 ? changed_.first : shelfY_,
              std::max(changed_.end, shelfY_ + height)};

  // Cairo's y points down and the area's points up: with top at -10 and a height of 13, the lower
  // edge lies at -3.
  const Vec2 size(width, height), corner(shelfX_, shelfY_), bottomLeft(left, -top - height);
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return {{bottomLeft, bottomLeft + size}, {corner, corner + size}};
}

bool GlyphSheet::MakeRoom(int width, int height) {
  // Too wide for any shelf: clearing would not help, so full_ is left alone.
  if (width > kWidth) return false;
  if (shelfX_ + width > kWidth) {
    shelfY_ += std::exchange(shelfHeight_, 0);
    shelfX_ = 0;
  }
  while (shelfY_ + height > pixels_.height && pixels_.height < kLargestHeight) {
    pixels_.height *= 2;
    pixels_.pixels.resize(pixels_.pixels.size() * 2);
  }
  const bool fits = shelfY_ + height <= pixels_.height;
  full_ = full_ || !fits;
  return fits;
}

}  // namespace tharn
