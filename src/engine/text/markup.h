// The tags of rich text: <b>, <u>, <color=name|#RRGGBB>, <size=N> and <size=N%>.
//
// Translators cross tags, leave them open and close what was never opened, so each kind of tag has
// a stack of its own and no input is an error. Whatever is not a known tag is ordinary text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace tharn {

// Makes text that somebody else wrote safe to put between tags: it is shown exactly as written.
std::string Literal(std::string_view text);

// Rich text as a player reads it, without its tags.
std::string WithoutTags(std::string_view richText);

struct TextStyle {
  bool bold = false;
  bool underline = false;
  float scale = 1;             // of the label's size
  std::optional<Color> color;  // none: the label's own
};

struct StyledText {
  struct Span {
    std::size_t start = 0;  // in bytes; a span ends where the next one starts
    TextStyle style;
  };

  std::string text;         // valid UTF-8
  std::vector<Span> spans;  // the first starts at 0

  const TextStyle& StyleAt(std::size_t index) const;
};

// `<size=N>` scales by N / nominalSize, and by nothing when nominalSize is 0.
StyledText ParseMarkup(std::string_view richText, float nominalSize);

// Text in which tags mean nothing. Byte offsets stay as they were.
StyledText Unstyled(std::string_view text);

}  // namespace tharn
