/*
 * Turns text into colours and back. Parse sends whatever begins with '#' to the hex reader and
 * looks anything else up by exact, case-sensitive name; both give nullopt for text they do not
 * know.
 */
#include "base/color.h"

#include <fmt/format.h>

#include <charconv>

#include "base/maths.h"

namespace tharn {
namespace {

// The names are for text on dark panels, so the dark ones are lighter than their namesakes.
constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},  {"grey", 0x9A9590},      {"gray", 0x9A9590},
    {"red", 0xFF5A4A},    {"green", 0x5FDC5A},  {"blue", 0x5A96FF},      {"yellow", 0xFFE14A},
    {"orange", 0xFF9A2E}, {"purple", 0xC070FF}, {"lightblue", 0xADD8E6},
};

std::optional<Color> ParseHex(std::string_view digits) {
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  // Stops at the first character that is not a hex digit. Empty text and more than eight digits
  // fall through to the default case.
  if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  switch (digits.size()) {
    case 3:
      // Times 17 doubles a digit, so A becomes AA: "#FA0" gives 255, 170, 0.
      return Color::Bytes((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
    case 6:
      return Color::Hex(value);
    case 8:
      // The last two digits are the alpha: 80 gives 128 / 255, about 0.5.
      return Color::Hex(value >> 8, (value & 255) / 255.f);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return ParseHex(text.substr(1));
  for (const auto& [name, rgb] : kNamedColors) {
    if (name == text) return Hex(rgb);
  }
  return std::nullopt;
}

std::string Color::ToHex() const {
  // Sums and products of colours can leave the range, so 1.2 is written as FF. Alpha is left out.
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

}  // namespace tharn
