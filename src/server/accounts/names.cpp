#include "server/accounts/names.h"

#include <unicode/ucasemap.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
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

// ICU writes into a buffer of the caller's, and says how large it must be when it is too small.
template <class Write>
std::optional<std::string> Written(Write write) {
  std::string text(64, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t size = write(text.data(), static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    text.resize(size);
    status = U_ZERO_ERROR;
    size = write(text.data(), size, &status);
  }
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(size);
  return text;
}

// Made once; both only read their tables afterwards, which any thread may do.
class LookAlikes {
 public:
  LookAlikes() {
    UErrorCode status = U_ZERO_ERROR;
    checker_ = uspoof_open(&status);
    folder_ = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) throw std::runtime_error("Cannot load the table of look-alike letters");
  }
  LookAlikes(const LookAlikes&) = delete;
  ~LookAlikes() {
    uspoof_close(checker_);
    ucasemap_close(folder_);
  }

  std::optional<std::string> Skeleton(std::string_view text) const {
    return Written([&](char* out, int32_t room, UErrorCode* status) {
      return uspoof_getSkeletonUTF8(checker_, 0, text.data(), static_cast<int32_t>(text.size()),
                                    out, room, status);
    });
  }

  std::optional<std::string> Folded(std::string_view text) const {
    return Written([&](char* out, int32_t room, UErrorCode* status) {
      return ucasemap_utf8FoldCase(folder_, out, room, text.data(),
                                   static_cast<int32_t>(text.size()), status);
    });
  }

 private:
  USpoofChecker* checker_ = nullptr;
  UCaseMap* folder_ = nullptr;
};

}  // namespace

std::string NameKey(std::string_view name) {
  static const LookAlikes lookAlikes;
  // The table maps a capital I to an l, which folding first would lose, and folding can make a
  // letter that maps further, like the m that looks like "rn".
  auto key = lookAlikes.Skeleton(name);
  if (key) key = lookAlikes.Folded(*key);
  if (key) key = lookAlikes.Skeleton(*key);
  // What is not UTF-8 looks like nothing else, and no key of a real name is like it.
  return key ? *std::move(key) : std::string(name);
}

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
