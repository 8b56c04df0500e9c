// A label's layout and geometry. Its drawing is in label_drawing.cpp.
#include "engine/text/label.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/text/typesetter.h"

namespace tharn {

Label::Label(std::string text, float size, int order) : text(std::move(text)), size(size) {
  this->order = order;
}

void Label::SetNominalSize(float nominal) {
  if (!(nominal > 0)) return;
  // With no earlier unit the new one is only recorded. After that, going from 20 to 30 turns a
  // size of 2 into 3.
  if (nominalSize > 0) size *= nominal / nominalSize;
  nominalSize = nominal;
}

std::string Label::PlainText() const { return literal ? Unstyled(text).text : WithoutTags(text); }

// Keeps the last layout until the text or a field of the format differs. The box goes in as ems,
// so a box 10 wide at size 2 allows 5. Carets once asked for stay in the format, or measuring and
// caret queries in turn would lay the text out again each time.
const TextLayout& Label::Layout(bool withCarets) const {
  const bool sameText = layout_ && layout_->source == text;
  const TextFormat format{.literal = literal,
                          .font = font,
                          .nominalSize = nominalSize,
                          .bold = bold,
                          .underline = underline,
                          .lineHeight = kLineHeight,
                          .lineSpacing = lineSpacing,
                          .box = size > 0 ? box / size : Vec2{},
                          .align = align,
                          .wrap = wrap,
                          .shrink = shrink,
                          .withCarets = withCarets || (layout_ && layout_->format.withCarets)};
  if (!sameText || layout_->format != format)
    layout_ = GetWorld().Use<Typesetter>().Lay(text, format);
  return *layout_;
}

Affine Label::LocalFromLayout(const TextLayout& layout) const {
  const float em = size * layout.shrinkFactor;
  // Negative when the text sticks out of the box. With a box 4 high, text 3 high and a share of
  // 0.5, the top lands at 2 - 0.5 = 1.5, which centres it.
  const float spareHeight = box.y - layout.bounds.Height() * em;
  const Vec2 anchor{box.x * (ShareBefore(align) - 0.5f),
                    box.y / 2 - spareHeight * ShareBefore(verticalAlign)};
  return Affine::From(anchor, 0, {em, em});
}

Rect Label::LocalBounds() const {
  const TextLayout& layout = Layout();
  return LocalFromLayout(layout).Bounds(layout.bounds);
}

Vec2 Label::Measure() const { return LocalBounds().Size(); }

int Label::LineCount() const { return static_cast<int>(Layout().lines.size()); }

float Label::ShrinkFactor() const { return Layout().shrinkFactor; }

bool Label::Overflows() const { return Layout().overflows; }

Rect Label::CaretAt(std::size_t index) const {
  const TextLayout& layout = Layout(true);
  // Where a wrapped line ends and the next begins, the caret belongs to the next.
  const TextLayout::Line* line = &layout.lines.front();
  for (const TextLayout::Line& other : layout.lines) {
    if (other.carets.front().index <= index) line = &other;
  }
  // The first stop past the index, so the caret is the one before it: with stops at 0, 1 and 3,
  // index 2 gives the stop at 1. An index before the first stop takes that stop.
  const auto after =
      std::ranges::upper_bound(line->carets, index, {}, &TextLayout::CaretStop::index);
  const float x = line->start.x + after[after == line->carets.begin() ? 0 : -1].x;
  return LocalFromLayout(layout).Bounds({{x, line->area.min.y}, {x, line->area.max.y}});
}

std::size_t Label::IndexAt(Vec2 point) const {
  const TextLayout& layout = Layout(true);
  point = LocalFromLayout(layout).Inverse().Point(point);
  // Goes by the nearest line centre, so a point above or below the text still finds a line.
  const auto line = std::ranges::min_element(layout.lines, {}, [&](const TextLayout::Line& other) {
    return std::abs(other.area.Center().y - point.y);
  });
  auto end = line->carets.end();
  // A wrapped line's last stop shares its index with the next line's first, where CaretAt draws
  // it. Leaving it out keeps a click at the line's end from moving the caret down a line.
  const bool wrapsOn =
      line + 1 != layout.lines.end() && line[1].carets.front().index == end[-1].index;
  if (wrapsOn && line->carets.size() > 1) --end;
  return std::ranges::min_element(line->carets.begin(), end, {},
                                  [&](const TextLayout::CaretStop& stop) {
                                    return std::abs(line->start.x + stop.x - point.x);
                                  })
      ->index;
}

std::vector<Rect> Label::SelectionAreas(std::size_t from, std::size_t to) const {
  if (from > to) std::swap(from, to);
  const TextLayout& layout = Layout(true);
  std::vector<Rect> areas;
  for (const TextLayout::Line& line : layout.lines) {
    // Starting inside out leaves left >= right on a line with fewer than two stops in range, which
    // is then skipped. Taking the least and greatest x also serves right-to-left lines, where x
    // falls as the index rises.
    float left = line.width, right = 0;
    for (const auto& [index, x] : line.carets) {
      if (index < from || index > to) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left >= right) continue;
    areas.push_back(LocalFromLayout(layout).Bounds(
        {{line.start.x + left, line.area.min.y}, {line.start.x + right, line.area.max.y}}));
  }
  return areas;
}

void SetTextLanguage(const std::string& languageTag) { Use<Typesetter>().SetLanguage(languageTag); }

}  // namespace tharn
