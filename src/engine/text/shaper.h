// Turns styled text into lines of glyphs. Pango chooses fonts, shapes, orders and breaks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/markup.h"
#include "engine/text/text_layout.h"

struct _PangoLayout;
struct _PangoLayoutLine;

namespace tharn {

class Shaper {
 public:
  enum class Breaks { BetweenWords, Anywhere };

  void SetLanguage(const std::string& languageTag);

  // The lines are not placed yet. A width of 0 breaks them only where the text does.
  std::vector<TextLayout::Line> Shape(const StyledText& styled, const TextFormat& format,
                                      float width, Breaks breaks);

 private:
  void SetText(const StyledText& styled, const TextFormat& format);
  TextLayout::Line ReadLine(_PangoLayoutLine& source, const StyledText& styled,
                            const TextFormat& format);

  std::shared_ptr<_PangoLayout> layout_;  // made on first use, which is what loads the fonts
  std::string language_ = "en";
  // Glyphs point at these.
  std::unordered_map<Typeface*, std::shared_ptr<Typeface>> faces_;
};

}  // namespace tharn
