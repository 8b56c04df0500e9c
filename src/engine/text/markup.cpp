/*
 * Turns tagged text into plain text plus spans of style. ParseMarkup repairs the encoding first,
 * then walks the source from left to right: a recognised tag changes the set of open tags and
 * starts a span with their combined style, and other bytes are copied to the output. Spans
 * therefore rise by start, which StyleAt needs for its search. Literal works the other way,
 * escaping what ParseMarkup would read as a tag.
 */
#include "engine/text/markup.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tharn {
namespace {

constexpr std::string_view kLessThanTag = "<lt>";
constexpr std::size_t kLongestTag = 32;
constexpr float kSmallestScale = 0.1f;
constexpr float kLargestScale = 8;

// With a nominal size of 20, "30" gives 1.5 and "50%" gives 0.5, while "1%" is raised to 0.1.
std::optional<float> ParseScale(std::string_view value, float nominalSize) {
  const bool percent = value.ends_with('%');
  if (percent) value.remove_suffix(1);
  float number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  // The number must fill the value, so "12px" is refused. from_chars also reads "inf" and "nan",
  // which must not reach the clamp.
  if (error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
  const float whole = percent ? 100 : nominalSize;
  return whole > 0 ? std::clamp(number / whole, kSmallestScale, kLargestScale) : 1;
}

// Replaces byte for byte, so that a caret's offset means the same before and after.
std::string ValidUtf8(std::string_view text) {
  std::string valid(text);
  const char* end = valid.data() + valid.size();
  // A zero byte counts as invalid here too. The search goes on from the byte just replaced, which
  // now passes.
  const char* bad = valid.data();
  while (!g_utf8_validate_len(bad, end - bad, &bad)) valid[bad - valid.data()] = '?';
  return valid;
}

class OpenTags {
 public:
  explicit OpenTags(float nominalSize) : nominalSize_(nominalSize) {}

  // Takes what stands between the angle brackets; false when that is no tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") return ++bold_, true;
    if (tag == "u") return ++underline_, true;
    if (tag == "/b") return Close(bold_);
    if (tag == "/u") return Close(underline_);
    if (tag == "/color") return Close(colors_);
    if (tag == "/size") return Close(scales_);
    if (tag.starts_with("color=")) return Open(colors_, Color::Parse(ValueOf(tag)));
    if (tag.starts_with("size=")) return Open(scales_, ParseScale(ValueOf(tag), nominalSize_));
    return false;
  }

  TextStyle Style() const {
    return {.bold = bold_ > 0,
            .underline = underline_ > 0,
            .scale = scales_.empty() ? 1 : scales_.back().value_or(1),
            .color = colors_.empty() ? std::nullopt : colors_.back()};
  }

 private:
  template <class T>
  using Stack = std::vector<std::optional<T>>;

  static std::string_view ValueOf(std::string_view tag) {
    std::string_view value = tag.substr(tag.find('=') + 1);
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
  }

  // A value that cannot be read changes nothing, but still pairs with its closing tag.
  template <class T>
  static bool Open(Stack<T>& stack, std::optional<T> value) {
    // Repeats the value in force: an unreadable size inside one of 50% puts 0.5 on the stack
    // twice, so one closing tag still leaves 0.5.
    stack.push_back(value || stack.empty() ? value : stack.back());
    return true;
  }

  template <class T>
  static bool Close(Stack<T>& stack) {
    // A stray closing tag still counts as a tag, so it vanishes from the text.
    if (!stack.empty()) stack.pop_back();
    return true;
  }

  static bool Close(int& depth) {
    depth = std::max(0, depth - 1);
    return true;
  }

  float nominalSize_;
  int bold_ = 0;
  int underline_ = 0;
  Stack<Color> colors_;
  Stack<float> scales_;
};

}  // namespace

std::string Literal(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    if (character == '<') {
      escaped += kLessThanTag;
    } else {
      escaped += character;
    }
  }
  return escaped;
}

std::string WithoutTags(std::string_view richText) { return ParseMarkup(richText, 0).text; }

// Steps back from the first span that starts later: with starts 0 and 3, index 2 falls in the
// first. Without a span at 0 there could be nothing to step back to.
const TextStyle& StyledText::StyleAt(std::size_t index) const {
  return std::prev(std::ranges::upper_bound(spans, index, {}, &Span::start))->style;
}

StyledText ParseMarkup(std::string_view richText, float nominalSize) {
  const std::string source = ValidUtf8(richText);
  StyledText styled{.text = {}, .spans = {{}}};
  OpenTags tags(nominalSize);
  for (std::string_view rest = source; !rest.empty();) {
    const std::size_t close =
        rest.front() == '<' ? rest.substr(0, kLongestTag).find('>') : std::string_view::npos;
    // An inner less-than sign rules the tag out, so the outer one becomes text and the inner one
    // gets its own try.
    const std::string_view tag = close == std::string_view::npos ? "" : rest.substr(1, close - 1);
    if (rest.starts_with(kLessThanTag)) {
      styled.text += '<';
      rest.remove_prefix(kLessThanTag.size());
    } else if (!tag.empty() && tag.find('<') == std::string_view::npos && tags.Apply(tag)) {
      // Tags with no text between them share one span, so bold followed at once by underline gives
      // a single span with both.
      if (styled.spans.back().start == styled.text.size()) styled.spans.pop_back();
      styled.spans.push_back({styled.text.size(), tags.Style()});
      rest.remove_prefix(close + 1);
    } else {
      styled.text += rest.front();
      rest.remove_prefix(1);
    }
  }
  return styled;
}

StyledText Unstyled(std::string_view text) { return {.text = ValidUtf8(text), .spans = {{}}}; }

}  // namespace tharn
