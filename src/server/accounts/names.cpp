#include "server/accounts/names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/strings.h"
#include "game/data/cst.h"

namespace tharn::server {
namespace {

constexpr int kMaxNameLength = 12;
constexpr std::u32string_view kPunctuation = U" -_.'";

constexpr auto kLetterRanges = std::to_array<std::pair<char32_t, char32_t>>({
    {U'0', U'9'},
    {U'A', U'Z'},
    {U'a', U'z'},
    {0x00C0, 0x024F},  // accented Latin
    {0x0386, 0x0481},  // Greek, Cyrillic
    {0x048A, 0x052F},  // more Cyrillic
    {0x05D0, 0x05EA},  // Hebrew
    {0x0620, 0x06D3},  // Arabic
    {0x0900, 0x0E5B},  // Indic scripts, Thai
    {0x1E00, 0x1EFF},  // Vietnamese
    {0x3041, 0x30FF},  // kana
    {0x3400, 0x9FFF},  // Chinese characters
    {0xAC00, 0xD7A3},  // Hangul
});

bool IsLetter(char32_t point) {
  return std::ranges::any_of(
      kLetterRanges, [&](auto range) { return point >= range.first && point <= range.second; });
}

}  // namespace

bool IsValidName(std::string_view name) {
  const std::u32string points = DecodeUtf8(name);
  if (std::ssize(points) < Cst::USERNAME_MIN_CHAR || std::ssize(points) > kMaxNameLength)
    return false;
  if (name.starts_with(' ') || name.ends_with(' ') || name.find("  ") != std::string_view::npos)
    return false;
  return std::ranges::any_of(points, IsLetter) && std::ranges::all_of(points, [](char32_t point) {
           return IsLetter(point) || kPunctuation.find(point) != std::u32string_view::npos;
         });
}

}  // namespace tharn::server
