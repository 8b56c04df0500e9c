// What the game asks of the machine that it runs on. A world that is given none gets a silent,
// English one, so that no test opens a browser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/strings.h"

namespace tharn {

struct Device {
  static Device OfThisMachine();

  // Web and mail links only; anything else is refused and logged.
  void OpenLink(const std::string& url) const;

  // In English: "French", "Arabic", "Chinese"; "Unknown" for one that has no name here.
  std::string language = "English";
  // How gold and prices are written.
  DigitGrouping digits;
  // Seconds east of UTC of the machine's clock: where the player's day begins.
  int64_t utcOffset = 0;
  std::function<void(const std::string& url)> browser;
};

// "fr_CA.UTF-8" gives "French".
std::string LanguageOfLocale(std::string_view locale);
// What the C library says of a locale's numbers: its thousands separator and its grouping, one
// byte a group from the right, the last repeating unless CHAR_MAX ends it.
DigitGrouping GroupingOfLocale(std::string_view separator, std::string_view groups);

}  // namespace tharn
