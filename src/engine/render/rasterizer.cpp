/*
 * Draws indexed triangles in software, one at a time in list order, so later ones blend over
 * earlier ones. Corners are snapped to whole subpixels, and three edge weights decide exactly
 * which pixel centres a triangle covers. The same weights then interpolate texel and tint. The
 * filtered texture sample is multiplied by the tint and blended onto the target.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cstdint>

namespace tharn {
namespace {

// Corners are rounded to this many steps a pixel. In whole numbers, triangles that share an edge
// neither overlap nor leave a gap.
constexpr std::int64_t kSubpixels = 256;
constexpr int kMostTaps = 4;

struct Point {
  explicit Point(Vec2 pixel)
      : x(std::llround(pixel.x * kSubpixels)), y(std::llround(pixel.y * kSubpixels)) {}
  std::int64_t x, y;
};

class Edge {
 public:
  // With y down, an edge owns the centres exactly on it when it is a left or top edge. Two
  // triangles on either side of a shared edge run it in opposite directions, so just one of them
  // draws those pixels.
  Edge(Point from, Point to)
      : from_(from),
        dx_(to.x - from.x),
        dy_(to.y - from.y),
        ownsItsPixels_(dy_ < 0 || (dy_ == 0 && dx_ > 0)) {}

  // Twice the area of the triangle that the edge makes with the point.
  std::int64_t Weight(std::int64_t x, std::int64_t y) const {
    return dx_ * (y - from_.y) - dy_ * (x - from_.x);
  }
  bool Admits(std::int64_t weight) const { return weight > 0 || (weight == 0 && ownsItsPixels_); }

 private:
  Point from_;
  std::int64_t dx_, dy_;
  bool ownsItsPixels_;
};

Color ToColor(Rgba pixel) { return Color::Bytes(pixel.r, pixel.g, pixel.b, pixel.a); }

Color Bilinear(const Bitmap& texture, Vec2 texel) {
  // Texel centres lie at halves, so 2.5 reads column 2 unmixed. Clamping repeats the border texels
  // instead of reading outside.
  const Vec2 at{Clamp(texel.x - 0.5f, 0, texture.width - 1),
                Clamp(texel.y - 0.5f, 0, texture.height - 1)};
  const int left = ToInt(at.x), right = std::min(left + 1, texture.width - 1);
  const int top = ToInt(at.y), bottom = std::min(top + 1, texture.height - 1);
  const auto row = [&](int y) {
    return Lerp(ToColor(texture.At(left, y)), ToColor(texture.At(right, y)), at.x - left);
  };
  return Lerp(row(top), row(bottom), at.y - top);
}

// Averages over a pixel's footprint in the texture, which is what a card has mipmaps for.
Color Sample(const Bitmap& texture, Vec2 texel, Vec2 perColumn, Vec2 perRow, int taps) {
  Color sum = kClear;
  for (int y = 0; y < taps; ++y) {
    for (int x = 0; x < taps; ++x) {
      // Taps sit at the middles of equal cells around the pixel centre: two per axis fall at -0.25
      // and 0.25.
      sum = sum + Bilinear(texture, texel + perColumn * ((x + 0.5f) / taps - 0.5f) +
                                        perRow * ((y + 0.5f) / taps - 0.5f));
    }
  }
  return sum * (1.f / (taps * taps));
}

void RasterizeTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Blend blend,
                       const Bitmap& texture, Bitmap& target) {
  const Point pa(a.position), pb(b.position), pc(c.position);
  const Edge facingA(pb, pc), facingB(pc, pa), facingC(pa, pb);
  const std::int64_t area = facingA.Weight(pa.x, pa.y);
  // Swapping two corners flips the sign, so either winding is drawn and this recurses only once.
  if (area < 0) return RasterizeTriangle(a, c, b, blend, texture, target);
  if (area == 0) return;

  // Maps target positions to texels; its axes are the texel steps for one column and one row.
  const Affine footprint =
      Affine{b.texel - a.texel, c.texel - a.texel, a.texel} *
      Affine{b.position - a.position, c.position - a.position, a.position}.Inverse();
  // The shorter step decides: a picture drawn at a third of its size takes 3 by 3 taps.
  const int taps =
      Clamp(RoundToInt(std::min(footprint.xAxis.Length(), footprint.yAxis.Length())), 1, kMostTaps);
  // Premultiplied before interpolation, to match the texture's pixels.
  const Color colors[] = {ToColor(a.color.Premultiplied()), ToColor(b.color.Premultiplied()),
                          ToColor(c.color.Premultiplied())};

  const Rect bounds = Rect{a.position, a.position}.Including(b.position).Including(c.position);
  const int lastColumn = std::min(ToInt(bounds.max.x), target.width - 1);
  const int lastRow = std::min(ToInt(bounds.max.y), target.height - 1);
  for (int row = std::max(0, ToInt(bounds.min.y)); row <= lastRow; ++row) {
    for (int column = std::max(0, ToInt(bounds.min.x)); column <= lastColumn; ++column) {
      // The pixel's centre in subpixels: column 3 gives 3 * 256 + 128 = 896.
      const std::int64_t x = column * kSubpixels + kSubpixels / 2,
                         y = row * kSubpixels + kSubpixels / 2;
      const std::int64_t wa = facingA.Weight(x, y), wb = facingB.Weight(x, y),
                         wc = facingC.Weight(x, y);
      if (!facingA.Admits(wa) || !facingB.Admits(wb) || !facingC.Admits(wc)) continue;

      // The three weights add up to the area, so the share of a is what these two leave.
      const float tb = static_cast<float>(wb) / area, tc = static_cast<float>(wc) / area;
      const Vec2 texel = a.texel + (b.texel - a.texel) * tb + (c.texel - a.texel) * tc;
      const Color tint = colors[0] + (colors[1] - colors[0]) * tb + (colors[2] - colors[0]) * tc;
      const Color source = Sample(texture, texel, footprint.xAxis, footprint.yAxis, taps) * tint;
      Rgba& pixel = target.At(column, row);
      // Source colour already carries its alpha, so only the target is scaled here; additive keeps
      // all of it.
      const float kept = blend == Blend::Additive ? 1 : 1 - source.a;
      pixel = ToRgba((source + ToColor(pixel) * kept).WithAlpha(1));
    }
  }
}

}  // namespace

void Rasterize(const Batch& batch, const Bitmap& texture, Bitmap& target) {
  const auto corner = [&](std::size_t i) -> const Vertex& {
    return batch.vertices[batch.indices[i]];
  };
  for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
    RasterizeTriangle(corner(i), corner(i + 1), corner(i + 2), batch.brush.blend, texture, target);
  }
}

}  // namespace tharn
