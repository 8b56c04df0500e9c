#include "engine/text/typesetter.h"

#include <algorithm>
#include <utility>

namespace tharn {
namespace {

constexpr float kCapitalHeight = 0.714f;
constexpr float kSmallestShrink = 0.35f;
constexpr int kShrinkSteps = 6;
constexpr float kSlack = 1e-3f;
constexpr std::size_t kRecentLayouts = 512;
constexpr std::size_t kLongestText = 20'000;

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789 +-.,:%/'") == std::string::npos;
}

// Stacks and aligns the lines. Their height follows from their size alone, never from the fonts
// in them, so that a fallback script does not shift a line; capitals are centred in it.
void Place(TextLayout& layout) {
  const TextFormat& format = layout.format;
  float top = 0;
  for (TextLayout::Line& line : layout.lines) {
    float left = -line.width * ShareBefore(format.align);
    if (line.rightToLeft && format.wrap && format.align == Align::Left && format.box.x > 0) {
      left = format.box.x / layout.shrinkFactor - line.width;
    }
    const float height = line.size * format.lineHeight;
    line.area = {{left, top - height}, {left + line.width, top}};
    line.start = {left, top - (height + line.size * kCapitalHeight) / 2};
    layout.bounds = &line == &layout.lines.front() ? line.area : layout.bounds.Including(line.area);
    top -= height * format.lineSpacing;
  }
}

// How large the lines could be, as they are broken now, and stay in the box.
float LargestFit(const TextLayout& layout) {
  const auto share = [](float room, float needed) {
    return room > 0 && needed > room + kSlack ? room / needed : 1;
  };
  float widest = 0;
  for (const TextLayout::Line& line : layout.lines) widest = std::max(widest, line.width);
  return std::min(share(layout.format.box.x, widest),
                  share(layout.format.box.y, layout.bounds.Height()));
}

void ShrinkAsBroken(TextLayout& layout) {
  Place(layout);
  const float fit = LargestFit(layout);
  if (layout.format.shrink) layout.shrinkFactor = std::max(fit, kSmallestShrink);
  layout.overflows = fit < layout.shrinkFactor;
}

}  // namespace

std::shared_ptr<const TextLayout> Typesetter::Lay(const std::string& text,
                                                  const TextFormat& format) {
  const auto blank = [&] {
    return std::make_shared<TextLayout>(TextLayout{.source = text, .format = format});
  };
  if (IsNumber(text) && !format.wrap && !format.withCarets) {
    const auto layout = blank();
    SetNumber(*layout);
    return layout;
  }

  const auto findIn = [&](const Recent& layouts) -> std::shared_ptr<const TextLayout> {
    for (auto [it, end] = layouts.equal_range(text); it != end; ++it) {
      if (it->second->format == format) return it->second;
    }
    return nullptr;
  };
  std::shared_ptr<const TextLayout> layout = findIn(recent_);
  if (layout) return layout;
  layout = findIn(older_);
  if (!layout) {
    const auto fresh = blank();
    SetProse(*fresh);
    layout = fresh;
  }
  if (recent_.size() >= kRecentLayouts) older_ = std::exchange(recent_, {});
  recent_.emplace(text, layout);
  return layout;
}

void Typesetter::SetLanguage(const std::string& languageTag) {
  shaper_.SetLanguage(languageTag);
  ForgetRecent();
}

void Typesetter::ForgetRecent() {
  recent_.clear();
  older_.clear();
}

// Damage, timers and counters change every frame. Digits neither join nor reorder, so a number is
// put together from glyphs that were shaped once.
void Typesetter::SetNumber(TextLayout& layout) {
  const TextFormat& format = layout.format;
  TextLayout::Line& line = layout.lines.emplace_back();
  line.glyphs.reserve(layout.source.size());
  for (const char character : layout.source) {
    const auto [known, isNew] = numberGlyphs_.try_emplace({character, format.font, format.bold});
    if (isNew) {
      known->second = shaper_.Shape(Unstyled({&character, 1}), format, 0, {}).front().glyphs.at(0);
    }
    TextLayout::Glyph& glyph = line.glyphs.emplace_back(known->second);
    glyph.position.x += line.width;
    glyph.underline = format.underline;
    line.width += glyph.advance;
  }
  ShrinkAsBroken(layout);
}

void Typesetter::SetProse(TextLayout& layout) {
  const TextFormat& format = layout.format;
  const std::string_view source = std::string_view(layout.source).substr(0, kLongestText);
  const StyledText styled =
      format.literal ? Unstyled(source) : ParseMarkup(source, format.nominalSize);
  const auto shape = [&](float width, Shaper::Breaks breaks) {
    layout.lines = shaper_.Shape(styled, format, width, breaks);
    // Many texts end in a line break that is not meant to take room. In a field it is.
    if (!format.literal && styled.text.ends_with('\n')) layout.lines.pop_back();
  };
  if (!format.wrap || format.box.x <= 0) {
    shape(0, {});
    return ShrinkAsBroken(layout);
  }

  const auto fitsAt = [&](float factor, Shaper::Breaks breaks) {
    layout.shrinkFactor = factor;
    shape(format.box.x / factor, breaks);
    Place(layout);
    layout.overflows = LargestFit(layout) < factor - kSlack;
    return !layout.overflows;
  };
  if (!format.shrink) {
    fitsAt(1, Shaper::Breaks::Anywhere);
    return;
  }
  // Without a height the lines may be as many as they need, but a word too long for the width
  // still shrinks as it would in a box, so that measuring a text agrees with showing it.
  if (fitsAt(1, Shaper::Breaks::BetweenWords)) return;
  // A word that is too long at any size is broken inside rather than shrunk out of sight.
  const Shaper::Breaks breaks = fitsAt(kSmallestShrink, Shaper::Breaks::BetweenWords)
                                    ? Shaper::Breaks::BetweenWords
                                    : Shaper::Breaks::Anywhere;
  if (breaks == Shaper::Breaks::Anywhere && fitsAt(1, breaks)) return;

  // Smaller text breaks elsewhere, so the largest size that fits has to be searched for.
  float fitting = kSmallestShrink, tooLarge = 1;
  for (int step = 0; step < kShrinkSteps; ++step) {
    const float middle = (fitting + tooLarge) / 2;
    (fitsAt(middle, breaks) ? fitting : tooLarge) = middle;
  }
  fitsAt(fitting, Shaper::Breaks::Anywhere);
}

}  // namespace tharn
