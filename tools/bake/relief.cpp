/*
 * Shades a glyph by treating its coverage as a height field. Relief splits the glyph into
 * connected pieces, measures how deep each pixel lies, and turns that depth plus a wide swelling
 * into heights whose slopes catch the light. The result starts as the backing, a silhouette
 * slightly larger than the glyph, and lit material is mixed over it by coverage. Heights must read
 * the backing's alpha before the pixel loop overwrites it with colour.
 */
#include "bake/relief.h"

#include <algorithm>
#include <cmath>

#include "bake/filters.h"
#include "bake/noise.h"

namespace tharn::bake {
namespace {

// Lengths, as shares of the picture's width.
constexpr float kBevel = 0.045f;
constexpr float kWidestSeam = 0.07f;
constexpr float kOutline = 0.016f;

// Each pixel's distance to the nearest one for which `isSource` holds, as the alpha of a picture.
template <class Test>
Image Distances(const Image& image, Test isSource) {
  struct Step {
    int dx, dy;
    float length;
  };
  // Neighbours that the forward pass has already visited; the backward pass mirrors them. The
  // knight's moves keep slanted distances close: 3 across and 1 down costs 1 + 2.236 = 3.236,
  // against a true 3.162.
  constexpr Step kSteps[] = {{-1, 0, 1},       {0, -1, 1},      {-1, -1, 1.414f}, {1, -1, 1.414f},
                             {-2, -1, 2.236f}, {2, -1, 2.236f}, {-1, -2, 2.236f}, {1, -2, 2.236f}};
  const int width = image.Width();
  const int height = image.Height();
  Image result = image;
  // Starting at the width caps the result, which stays there if the picture has no source.
  for (Pixel& pixel : result.Pixels()) pixel = {.a = isSource(pixel.a) ? 0.0f : float(width)};
  for (const int direction : {1, -1}) {
    for (int i = 0; i < width * height; ++i) {
      const int index = direction > 0 ? i : width * height - 1 - i;
      float& distance = result.Pixels()[index].a;
      if (distance == 0) continue;
      for (const Step& step : kSteps) {
        const int x = index % width + step.dx * direction;
        const int y = index / width + step.dy * direction;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        distance = std::min(distance, result.At(x, y).a + step.length);
      }
    }
  }
  return result;
}

// The glyph's outline with the seams between its pieces closed.
Image Backing(const Image& glyph) {
  // Growing the glyph by this reach and shrinking it again closes seams: no pixel inside one is
  // farther than the reach from a piece, so the second Distances finds no source there.
  const float reach = kWidestSeam / 2 * glyph.Width();
  const Image outside = Distances(glyph, [](float coverage) { return coverage > 0.5f; });
  Image backing = Distances(outside, [&](float distance) { return distance > reach; });
  // Shrinking by less than the reach leaves the outline. At a width of 250 that is 8.75 - 4 =
  // 4.75, so about 4 pixels remain around the glyph.
  const float edge = reach - kOutline * glyph.Width();
  for (Pixel& pixel : backing.Pixels()) pixel = {.a = Ease(edge - 1, edge + 1, pixel.a)};
  return backing;
}

struct Piece {
  float area = 0;
  Vec2 centre{0, 0};  // in shares of the picture's size
};

struct Pieces {
  std::vector<Piece> list;
  std::vector<int> ofPixel;  // -1 outside the glyph
  float largestArea = 0;
};

// The faint pixels of an edge join the first piece that reaches them, but do not link two pieces.
Pieces FindPieces(const Image& glyph) {
  const int width = glyph.Width();
  Pieces pieces;
  pieces.ofPixel.assign(glyph.Pixels().size(), -1);
  for (int seed = 0; seed < int(pieces.ofPixel.size()); ++seed) {
    if (pieces.ofPixel[seed] >= 0 || glyph.Pixels()[seed].a < 0.5f) continue;
    Piece piece;
    std::vector<int> open{seed};
    while (!open.empty()) {
      const int x = open.back() % width;
      const int y = open.back() / width;
      open.pop_back();
      piece.area += 1;
      piece.centre += Vec2{float(x) / width, float(y) / glyph.Height()};
      for (int around = 0; around < 9; ++around) {
        const int nx = x + around % 3 - 1;
        const int ny = y + around / 3 - 1;
        const float coverage = glyph.Get(nx, ny).a;
        if (coverage <= 0 || pieces.ofPixel[ny * width + nx] >= 0) continue;
        // The piece joins the list after its fill, so the list's present size is its index.
        pieces.ofPixel[ny * width + nx] = int(pieces.list.size());
        if (coverage >= 0.5f) open.push_back(ny * width + nx);
      }
    }
    piece.centre = piece.centre / piece.area;
    pieces.largestArea = std::max(pieces.largestArea, piece.area);
    pieces.list.push_back(piece);
  }
  return pieces;
}

// Maps the box to -1..1 on both axes: in a box from 0.2 to 0.6, 0.5 becomes 2 * 0.3 / 0.4 - 1 =
// 0.5. The corners must differ on both axes.
bool Covers(const Inlay& inlay, Vec2 point) {
  const float x = 2 * (point.x - inlay.from.x) / (inlay.to.x - inlay.from.x) - 1;
  const float y = 2 * (point.y - inlay.from.y) / (inlay.to.y - inlay.from.y) - 1;
  return inlay.round ? x * x + y * y <= 1 : std::max(std::abs(x), std::abs(y)) <= 1;
}

// Returns a reference into the style, which must outlive it. Inlays go before the trim. A cut
// inlay tests the pixel itself and so can split a piece; otherwise the piece's centre decides for
// the whole piece.
const Material& MaterialAt(const ReliefStyle& style, const Pieces& pieces, int pixel, Vec2 point) {
  if (pieces.ofPixel[pixel] < 0) return style.body;
  const Piece& piece = pieces.list[pieces.ofPixel[pixel]];
  for (auto inlay = style.inlays.rbegin(); inlay != style.inlays.rend(); ++inlay) {
    if (Covers(*inlay, inlay->cut ? point : piece.centre)) return inlay->material;
  }
  return style.trim && piece.area < style.trimBelow * pieces.largestArea ? *style.trim : style.body;
}

// The ramp needs at least one colour. With five, a tone of 0.6 gives position 2.4, which is
// ramp[2] mixed with 0.4 of ramp[3].
Pixel RampColour(const std::vector<Pixel>& ramp, float tone) {
  const float position = std::clamp(tone, 0.0f, 1.0f) * float(ramp.size() - 1);
  const size_t lower = size_t(position);
  return Mix(ramp[lower], ramp[std::min(lower + 1, ramp.size() - 1)], position - float(lower));
}

// Rounded edges on every piece, over one swelling of the whole object.
Image Heights(const Image& depth, const Image& backing) {
  const float bevel = kBevel * depth.Width();
  const Image swelling = Blurred(backing, 0.09f * depth.Width());
  Image heights = depth;
  for (size_t i = 0; i < heights.Pixels().size(); ++i) {
    float& height = heights.Pixels()[i].a;
    // The exponential climbs steeply at the rim and levels off, which makes the bevel; the linear
    // part keeps wide pieces rising. At a width of 200, depth 9 gives about 5.7 + 0.9 and depth 36
    // about 7.2 + 3.6, before the swelling.
    height = 0.8f * bevel * (1 - std::exp(-1.6f * height / bevel)) + 0.1f * height +
             0.15f * depth.Width() * swelling.Pixels()[i].a;
  }
  return Blurred(heights, 0.006f * depth.Width());
}

// Where on its ramp a material stands under a lamp at the upper left.
float LitTone(const Material& material, Vec2 slope, Vec2 point) {
  const float z = 1 / std::sqrt(1 + slope.x * slope.x + slope.y * slope.y);
  const Vec2 normal = slope * -z;
  const float lamp = std::max(0.0f, -0.45f * normal.x - 0.62f * normal.y + 0.64f * z);
  // This direction lies about halfway between the lamp and a viewer straight ahead; the high power
  // keeps the glint small.
  const float glint = std::pow(std::max(0.0f, -0.27f * normal.x - 0.37f * normal.y + 0.889f * z), 40.0f);
  const float bounce = Ease(0.35f, 0.8f, 0.7f * normal.x + 0.7f * normal.y);
  const float mirrored = std::sin(6 * (0.5f * normal.x + 0.8f * normal.y) + 5 * (point.x + point.y));
  // The sum may leave 0..1, and RampColour clamps it.
  return 0.1f + 0.6f * lamp * lamp + 0.16f * bounce + 0.2f * (0.55f - point.y) +
         material.shine * (0.1f * mirrored + 0.35f * glint + 0.08f);
}

}  // namespace

Image Relief(const Image& glyph, const ReliefStyle& style) {
  const int width = glyph.Width();
  const Pieces pieces = FindPieces(glyph);
  const Image depth = Distances(glyph, [](float coverage) { return coverage < 0.5f; });
  const Image thickness = Blurred(glyph, 0.03f * width);
  Image result = Backing(glyph);
  const Image heights = Heights(depth, result);
  // Heat fades the outline: at heat 1 a quarter of it is left.
  const Pixel seam = Mix(style.body.ramp.front(), {.a = 1}, 0.5f) * (1 - 0.75f * style.body.heat);

  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      Pixel& pixel = result.At(x, y);
      pixel = seam * pixel.a;
      const float coverage = glyph.At(x, y).a;
      if (coverage <= 0) continue;
      const Vec2 point{float(x) / width, float(y) / glyph.Height()};
      const Material& material = MaterialAt(style, pieces, y * width + x, point);
      const Vec2 slope{(heights.Get(x + 1, y).a - heights.Get(x - 1, y).a) / 2,
                       (heights.Get(x, y + 1).a - heights.Get(x, y - 1).a) / 2};
      const float glow = 0.12f + 0.55f * thickness.At(x, y).a + 0.36f * Ease(0, 0.04f * width, depth.At(x, y).a);
      // At heat 0 the lamp alone sets the tone, at 1 the glow alone. Grain is added afterwards, so
      // it mottles both.
      const float tone = std::lerp(LitTone(material, slope, point), glow, material.heat) +
                         material.grain * (Clouds(point * 14, 7, 3) - 0.5f);
      pixel = Mix(pixel, RampColour(material.ramp, tone), coverage);
    }
  }
  return result;
}

}  // namespace tharn::bake
