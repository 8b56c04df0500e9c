// The languages of the game, and which of them a player gets. A language's id is its English name
// in lower case.
#pragma once

#include <array>
#include <string_view>

namespace tharn {

inline constexpr std::string_view kEnglish = "english";

// Not offered on the options page: only a device set to Arabic gets it.
inline constexpr std::string_view kArabic = "arabic";

// In the order of the options page's drop-down.
inline constexpr std::array<std::string_view, 13> kSelectableLanguages = {
    kEnglish,   "french",  "german", "portuguese", "spanish", "italian", "russian",
    "japanese", "chinese", "korean", "thai",       "polish",  "turkish"};

// The player's stored choice if it is selectable, else the device's language if the game speaks it,
// else English. The result views one of the constants above.
std::string_view ChooseLanguage(std::string_view stored, std::string_view device);

}  // namespace tharn
