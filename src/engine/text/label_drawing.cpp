// Draws a label from glyphs that are rasterised at their size on the screen and set on its pixels.
#include "engine/render/painter.h"
#include "engine/text/glyph_sheet.h"
#include "engine/text/label.h"

namespace tharn {
namespace {

constexpr float kSmallestPixels = 2;
constexpr float kLargestPixels = 256;  // larger glyphs are enlarged from this
constexpr float kLargestPhasedPixels = 40;
constexpr float kUnderlineDepth = 0.12f;
constexpr float kUnderlineThickness = 0.06f;
constexpr float kGradientHeight = 0.75f;

// Steps too fine to see, so that text which grows or shrinks reuses its glyphs.
float RoundedSize(float pixels) {
  const float step = pixels < 24 ? 0.5f : pixels < 64 ? 1 : pixels < 128 ? 2 : 4;
  return std::min(Round(pixels / step) * step, kLargestPixels);
}

// One coat of paint over the whole text. Without a colour it is the text itself.
struct Coat {
  std::optional<Color> color;
  float outline = 0;  // ems
  Vec2 offset;        // ems
};

// Works in a space of its own: pixel-sized units along the label's axes, starting on a pixel.
class LabelDrawing {
 public:
  LabelDrawing(const Label& label, const TextLayout& layout, const Affine& localFromLayout,
               Painter& painter)
      : label_(label), layout_(layout), painter_(painter) {
    const Affine place = painter.ScreenFromLocal() * localFromLayout;
    em_ = std::max(place.xAxis.Length(), place.yAxis.Length());
    place_ = {place.xAxis / em_, place.yAxis / em_,
              painter.ScreenFromLocal().Point(painter.Snapped(localFromLayout.origin))};
    visible_ = localFromLayout.Inverse().Bounds(painter.VisibleArea());
  }

  void Paint(const Coat& coat) {
    if (!(em_ >= kSmallestPixels)) return;
    for (const TextLayout::Line& line : layout_.lines) {
      if (!visible_.Overlaps(line.area.Grown(line.size))) continue;
      const Vec2 start = WholePixels(line.start) + WholePixels(coat.offset);
      const Rect shaded{start, start + Vec2{line.width, line.size * kGradientHeight} * em_};
      for (const TextLayout::Glyph& glyph : line.glyphs) {
        if (glyph.face) PaintGlyph(glyph, start, coat, shaded);
        if (glyph.underline && glyph.advance > 0) PaintUnderline(glyph, start, coat, shaded);
      }
    }
  }

 private:
  Vec2 WholePixels(Vec2 ems) const { return {Round(ems.x * em_), Round(ems.y * em_)}; }

  Color ColorOf(const TextLayout::Glyph& glyph, const Coat& coat) const {
    const std::optional<Color>& own = coat.color ? coat.color : glyph.color;
    return own ? own->WithAlpha(own->a * label_.color.a) : label_.color;
  }

  void PaintGlyph(const TextLayout::Glyph& glyph, Vec2 start, const Coat& coat,
                  const Rect& shaded) {
    const float wanted = glyph.size * em_;
    const float size = RoundedSize(wanted);
    if (size < kSmallestPixels) return;
    const float outline = coat.outline > 0 ? std::max(1.f, Round(coat.outline * size * 2) / 2) : 0;

    const int phases = size > kLargestPhasedPixels ? 1 : GlyphSheet::kPhases;
    const float x = Round(glyph.position.x * em_ * phases) / phases;
    const Vec2 pen = start + Vec2{std::floor(x), Round(glyph.position.y * em_)};
    const int phase = ToInt((x - std::floor(x)) * GlyphSheet::kPhases);
    const auto& [area, texels] =
        painter_.Glyphs().Find({glyph.face, glyph.index, size, outline, phase});
    if (area.Width() <= 0) return;

    const float zoom = std::max(1.f, wanted / kLargestPixels);
    Add({{pen + area.min * zoom, pen + area.max * zoom}, texels, ColorOf(glyph, coat)}, glyph, coat,
        shaded);
  }

  void PaintUnderline(const TextLayout::Glyph& glyph, Vec2 start, const Coat& coat,
                      const Rect& shaded) {
    const float top = -std::max(1.f, Round(glyph.size * em_ * kUnderlineDepth));
    const float thickness = std::max(1.f, Round(glyph.size * em_ * kUnderlineThickness));
    const float rim = Round(coat.outline * glyph.size * em_);
    const Vec2 from{Round(glyph.position.x * em_), top - thickness - rim};
    const Vec2 to{Round((glyph.position.x + glyph.advance) * em_), top + rim};
    Add(Painter::Solid({start + from, start + to}, ColorOf(glyph, coat)), glyph, coat, shaded);
  }

  // The gradient shades the label's own colour; a colour that the text names keeps its hue.
  void Add(Patch patch, const TextLayout::Glyph& glyph, const Coat& coat, const Rect& shaded) {
    if (label_.gradient && !coat.color && !glyph.color) patch.Shade(*label_.gradient, shaded);
    painter_.Add(nullptr, patch, place_);
  }

  const Label& label_;
  const TextLayout& layout_;
  Painter& painter_;
  float em_;  // in pixels
  Affine place_;
  Rect visible_;  // in ems
};

}  // namespace

void Label::Draw(Painter& painter) const {
  if (text.empty() || !(size > 0 && color.a > 0)) return;
  const TextLayout& layout = Layout();
  LabelDrawing drawing(*this, layout, LocalFromLayout(layout), painter);
  if (shadow.offset != Vec2{}) drawing.Paint({shadow.color, outline.width, shadow.offset});
  if (outline.width > 0) drawing.Paint({outline.color, outline.width, {}});
  drawing.Paint({});
}

}  // namespace tharn
