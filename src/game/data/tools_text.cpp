// Small changes to names, labels and answers.
#include <vector>

#include "base/strings.h"
#include "game/data/tools_text.h"

namespace tharn::Tools {
namespace {

// Covers the alphabets of the game's languages that have capitals.
char32_t Capital(char32_t letter) {
  const auto within = [&](char32_t first, char32_t last) {
    return letter >= first && letter <= last;
  };
  // In these three ranges the capital lies 0x20 lower: é (U+00E9) becomes É (U+00C9). The division
  // sign sits among the letters and would turn into a multiplication sign.
  if (within(U'a', U'z') || within(U'а', U'я') || (within(U'à', U'þ') && letter != U'÷'))
    return letter - 0x20;
  if (letter == U'ё') return U'Ё';
  // Has to come before the pair rule below, whose first range includes this letter and would give
  // it the dotted İ.
  if (letter == U'ı') return U'I';
  // In these blocks every small letter comes right after its capital.
  if (within(U'ā', U'ķ') || within(U'ŋ', U'ŷ')) return letter - letter % 2;
  // Here the capitals have odd codes and the small letters even ones, the reverse of the line
  // above: ž (U+017E) becomes U+017D. A capital stays as it is in both.
  if (within(U'ĺ', U'ň') || within(U'ź', U'ž')) return letter - (letter + 1) % 2;
  return letter;
}

}  // namespace

// Works on whole code points, because a letter such as é takes several bytes in UTF-8 and changing
// the first byte alone would spoil it.
std::string Ucfirst(std::string_view text) {
  std::u32string letters = DecodeUtf8(text);
  if (!letters.empty()) letters.front() = Capital(letters.front());
  return EncodeUtf8(letters);
}

// Only A to Z count, and a text made of nothing else comes back empty.
std::string RemoveTrailingCaps(std::string_view text) {
  while (!text.empty() && text.back() >= 'A' && text.back() <= 'Z') text.remove_suffix(1);
  return std::string(text);
}

// Signs and decimal points go too: "-1.5" becomes "15".
std::string RemoveAllNonDigit(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  return digits;
}

std::string ShortcutToText(std::string_view keyName) {
  // Players count their mouse buttons from 1.
  constexpr std::string_view kMouse = "Mouse";
  if (keyName.starts_with(kMouse)) {
    // "Mouse0" becomes "Mouse1". The sum is done in 64 bits so that the largest int does not
    // overflow. Without a number after the word, the name goes on to the replacements below.
    if (const auto button = ParseInt(keyName.substr(kMouse.size())))
      return Fill("Mouse{0}", int64_t{*button} + 1);
  }

  constexpr std::pair<std::string_view, std::string_view> kShorter[] = {
      {"Alpha", ""}, {"Left", "L"}, {"Right", "R"}, {"Control", "Ctrl"}, {"Arrow", ""},
  };
  std::string text(keyName);
  // The replacements build on each other: "LeftControl" becomes "LControl" and then "LCtrl".
  // "Alpha1" leaves just "1".
  for (const auto& [word, shorter] : kShorter) text = Replace(text, word, shorter);
  return text;
}

// Collects the pieces from each "{" to the next "}" and drops the text between them, so it suits
// flat objects: a nested one ends at the first closing brace. From x{"a":1}y{}{"b":2} it makes
// {"a":1} {"b":2}, as empty braces are skipped.
std::string GetJSONFromString(std::string_view text) {
  std::vector<std::string> objects;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    if (close == text.npos) break;
    if (close > open + 1) objects.emplace_back(text.substr(open, close - open + 1));
    open = close;
  }
  return Join(objects, " ");
}

std::string GetFormDetailsAsString(std::string_view encodedForm) {
  constexpr std::string_view kSecret = "password=";
  std::vector<std::string> fields = Split(encodedForm, '&');
  for (std::string& field : fields) {
    // Keeps the field's name but drops its value, so the text shows that a password was sent
    // without showing it. The name must match exactly from the start of the field.
    if (field.starts_with(kSecret)) field = kSecret;
  }
  return "Form Details:\nBody Content: " + Join(fields, "&") + "\n";
}

}  // namespace tharn::Tools
