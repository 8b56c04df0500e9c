/*
 * Searches, converts and formats text without keeping any state. Parse does the work of the number
 * readers, and TakeCharacter that of decoding, validating and counting, so those three agree on
 * where a character ends. Trim and ClipUtf8 return views into the caller's text, which must
 * outlive them.
 */
#include "base/strings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace tharn {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and fails,
  // where dropping it would have given -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number that is out of range sets `error`, as does empty text; "12px" stops before the end
  // and is refused too.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// Takes one character off the front, or one byte when no valid character starts there.
std::optional<char32_t> TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // The text must not be empty. Only the lead byte goes for now, so after a failure the next call
  // starts at the byte behind it.
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start an overlong form,
  // and anything above 0xF4 would pass 0x10FFFF.
  if (lead < 0xC2 || lead > 0xF4 || text.size() < following) return std::nullopt;
  // Keeps the payload bits of the lead: five, four or three for one, two or three following bytes.
  // E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
  char32_t code = lead & (0x3F >> following);
  for (const unsigned char byte : text.substr(0, following)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses codes written with more bytes than they need, such as E0 80 80 for 0, and the
  // surrogates, which are not characters.
  if (code < kSmallest[following] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  text.remove_prefix(following);
  return code;
}

}  // namespace

bool HasText(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 for ever, so it replaces nothing. Inserted text is not
  // searched again: "aaa" with "aa" to "b" gives "ba".
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
    parts.emplace_back(text.substr(0, at));
  }
  parts.emplace_back(text);
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  return fmt::format("{}", fmt::join(parts, separator));
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  while (!text.empty()) result += TakeCharacter(text).value_or(kReplacement);
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
  std::string result;
  for (const char32_t code : text) {
    // The count of following bytes also picks the lead's marker and shift: 0x20AC has two, giving
    // E2, then 82 and AC from six bits each.
    const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    result += static_cast<char>(kLead[following] | code >> 6 * following);
    for (int i = following - 1; i >= 0; --i) {
      result += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
  }
  return result;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    if (!TakeCharacter(text)) return false;
  }
  return true;
}

int CharacterCount(std::string_view text) {
  int count = 0;
  for (; !text.empty(); ++count) TakeCharacter(text);
  return count;
}

std::string_view ClipUtf8(std::string_view text, size_t maxBytes) {
  // Past this check text[maxBytes] exists. It is the first byte to be cut off, and while it
  // continues a character the cut moves back to that character's start.
  if (text.size() <= maxBytes) return text;
  while (maxBytes > 0 && (text[maxBytes] & 0xC0) == 0x80) --maxBytes;
  return text.substr(0, maxBytes);
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }

std::optional<double> ParseNumber(std::string_view text) {
  // from_chars also reads "inf" and "nan", which are turned away here.
  const auto value = Parse<double>(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string ToText(float value) {
  // Catches negative zero as well, which would otherwise keep its sign.
  if (value == 0) return "0";
  // ParseNumber gives nothing for infinities and NaN, so they must not reach the dereference
  // below.
  if (!std::isfinite(value)) return fmt::format("{}", value);
  // Going through seven digits drops the noise of the float: 0.3f is nearly 0.300000012 as a
  // double, but is read back as 0.3.
  const double rounded = *ParseNumber(fmt::format("{:.6e}", value));
  char buffer[64];
  return {buffer, std::to_chars(buffer, std::end(buffer), rounded, std::chars_format::fixed).ptr};
}

std::string WithThousands(int64_t value, const DigitGrouping& grouping) {
  const std::string written = std::to_string(value);
  std::string_view digits = written;
  if (value < 0) digits.remove_prefix(1);
  std::vector<std::string_view> groups;  // from the right
  for (size_t group = 0; !grouping.sizes.empty(); ++group) {
    const int size = grouping.sizes[std::min(group, grouping.sizes.size() - 1)];
    // Stops while digits remain, so no separator comes first. With sizes 3 and 2, 1234567 gives up
    // "567" and "34" and keeps "12", for "12,34,567".
    if (size <= 0 || static_cast<size_t>(size) >= digits.size()) break;
    groups.push_back(digits.substr(digits.size() - size));
    digits.remove_suffix(size);
  }
  const std::string separator = Replace(grouping.separator, "\u00A0", "'");
  std::string text = value < 0 ? "-" : "";
  text += digits;
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) (text += separator) += *group;
  return text;
}

std::string FillWith(std::string_view pattern, std::initializer_list<FillValue> values) {
  std::string result;
  while (!pattern.empty()) {
    const bool isPlaceholder = pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}';
    // Other text gets an index that fails the test below. So does "{x}", and a character below '0'
    // wraps to a huge index. Only one digit fits, so "{10}" is copied as it is.
    const size_t index = isPlaceholder ? static_cast<size_t>(pattern[1] - '0') : values.size();
    if (index < values.size()) {
      result += values.begin()[index].text;
      pattern.remove_prefix(3);
    } else {
      result += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace tharn
