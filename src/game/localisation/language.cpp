/*
 * Tries the stored language, then the device's, against the selectable ones.
 */
#include "game/localisation/language.h"

#include <algorithm>

namespace tharn {

std::string_view ChooseLanguage(std::string_view stored, std::string_view device) {
  for (const std::string_view wanted : {stored, device}) {
    const auto found = std::ranges::find(kSelectableLanguages, wanted);
    if (found != kSelectableLanguages.end()) return *found;
  }
  // A stored "arabic" does not count: with a German device the loop has already returned German.
  return device == kArabic ? kArabic : kEnglish;
}

}  // namespace tharn
