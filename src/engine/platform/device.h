// What the game asks of the machine that it runs on. A world that is given none gets a silent,
// English one, so that no test opens a browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tharn {

struct Device {
  static Device OfThisMachine();

  // Web and mail links only; anything else is refused and logged.
  void OpenLink(const std::string& url) const;

  // In English: "French", "Arabic", "Chinese"; "Unknown" for one that has no name here.
  std::string language = "English";
  std::function<void(const std::string& url)> browser;
};

// "fr_CA.UTF-8" gives "French".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace tharn
