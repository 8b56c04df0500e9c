// Text helpers for UTF-8 strings, and numbers to and from text, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tharn {

bool HasText(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty parts, so the empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string_view Trim(std::string_view text);
// Changes ASCII letters only.
std::string ToLower(std::string_view text);

// Each byte that is not part of a valid sequence decodes as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
bool IsValidUtf8(std::string_view text);
int CharacterCount(std::string_view text);
// The longest start of the text that fits and does not end inside a character.
std::string_view ClipUtf8(std::string_view text, size_t maxBytes);

// The whole text must be the number, blanks around it aside; infinities and NaN are not numbers.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

// At most seven significant digits, no trailing zeros and no exponent: "0.3", "1234568".
std::string ToText(float value);
inline std::string ToText(double value) { return ToText(static_cast<float>(value)); }
inline std::string ToText(int value) { return std::to_string(value); }
inline std::string ToText(int64_t value) { return std::to_string(value); }
// How a locale groups the digits of whole numbers: the separator, and the sizes of the groups from
// the right, of which the last repeats; a size of 0 or less leaves the digits before it ungrouped.
struct DigitGrouping {
  std::string separator = ",";
  std::vector<int> sizes = {3};
};
// "1,234,567" in English. A no-break space between groups becomes an apostrophe: "1'234'567".
std::string WithThousands(int64_t value, const DigitGrouping& grouping);

// A value for a "{0}" placeholder.
struct FillValue {
  FillValue(std::string text) : text(std::move(text)) {}
  FillValue(std::string_view text) : text(text) {}
  FillValue(const char* text) : text(text) {}
  FillValue(int value) : text(ToText(value)) {}
  FillValue(int64_t value) : text(ToText(value)) {}
  FillValue(size_t value) : text(std::to_string(value)) {}
  FillValue(float value) : text(ToText(value)) {}
  FillValue(double value) : text(ToText(value)) {}
  std::string text;
};
std::string FillWith(std::string_view pattern, std::initializer_list<FillValue> values);

// Puts values in place of "{0}", "{1}"... Anything else in braces stays as it is, so that a
// pattern which comes from a translation cannot fail.
std::string Fill(std::string_view pattern, const auto&... values) {
  return FillWith(pattern, {FillValue(values)...});
}

}  // namespace tharn
