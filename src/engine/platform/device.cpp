/*
 * Reads the language, number format and UTC offset from the environment and the C library into a
 * Device, and filters the links that it opens. OfThisMachine takes these values once, so a later
 * change of locale or clock offset does not reach a Device already made. The two parsing functions
 * depend on their arguments alone.
 */
#include "engine/platform/device.h"

#include <SDL_misc.h>
#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "base/log.h"

namespace tharn {
namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"C", "English"},  {"POSIX", "English"}, {"en", "English"}, {"fr", "French"},
    {"de", "German"},  {"pt", "Portuguese"}, {"es", "Spanish"}, {"it", "Italian"},
    {"ru", "Russian"}, {"ja", "Japanese"},   {"zh", "Chinese"}, {"ko", "Korean"},
    {"th", "Thai"},    {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"},
};

std::string_view CurrentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (value && *value) return value;
  }
  return "C";
}

// The machine's own way of writing numbers. Without a locale of its own, or with one that is not
// installed, the English way, as for the language.
DigitGrouping DigitsOfThisMachine() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  const std::string_view code = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || code == "C" || code == "POSIX") return {};
  // The whole name is passed, encoding included, since the separator's bytes depend on it.
  const locale_t locale = newlocale(LC_NUMERIC_MASK, std::string(name).c_str(), locale_t{});
  if (!locale) {
    Log::Info("The locale {} is not installed: numbers are written the English way", name);
    return {};
  }
  // Both strings belong to the locale, so they must be copied into the result before it is freed.
  DigitGrouping digits =
      GroupingOfLocale(nl_langinfo_l(THOUSEP, locale), nl_langinfo_l(GROUPING, locale));
  freelocale(locale);
  return digits;
}

int64_t UtcOffsetOfThisMachine() {
  const time_t now = time(nullptr);
  tm local{};
  // The offset in force right now, daylight saving included.
  return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

}  // namespace

DigitGrouping GroupingOfLocale(std::string_view separator, std::string_view groups) {
  DigitGrouping grouping{.separator = std::string(separator), .sizes = {}};
  for (const char size : groups) {
    if (size <= 0 || size == CHAR_MAX) {
      // A closing 0 marks that no further groups follow: the bytes 3, CHAR_MAX give {3, 0}, while
      // 3, 3 gives {3, 3}.
      grouping.sizes.push_back(0);
      break;
    }
    grouping.sizes.push_back(size);
  }
  return grouping;
}

std::string LanguageOfLocale(std::string_view locale) {
  // The two scripts of Chinese count as languages of their own.
  const std::string_view dialect = locale.substr(0, locale.find_first_of(".@"));
  // Must come before the table, which would match only "zh" and give "Chinese".
  if (dialect == "zh_CN" || dialect == "zh_SG") return "ChineseSimplified";
  if (dialect == "zh_TW" || dialect == "zh_HK") return "ChineseTraditional";

  // Cuts off the region as well: "pt_BR.UTF-8" becomes "pt", which gives "Portuguese".
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  for (const auto& [known, name] : kLanguages) {
    if (known == code) return std::string(name);
  }
  return "Unknown";
}

Device Device::OfThisMachine() {
  return {.language = LanguageOfLocale(CurrentLocale()),
          .digits = DigitsOfThisMachine(),
          .utcOffset = UtcOffsetOfThisMachine(),
          .browser = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open {}", url);
          }};
}

void Device::OpenLink(const std::string& url) const {
  if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
    Log::Warning("Not a link that the game opens: \"{}\"", url);
  } else if (browser) {
    browser(url);
  }
}

}  // namespace tharn
