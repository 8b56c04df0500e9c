// The language files: one JSON object per language, from key to a text, a list of texts or a
// dictionary of texts. content/texts/README.md describes them for translators.
#pragma once

#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "game/localisation/text_keys.h"

namespace tharn {

struct GameSettings;

using TextSlot = std::variant<std::string*, TextList*, TextMap*>;

// The members of `keys` by the names that they have in a file.
std::unordered_map<std::string_view, TextSlot> TextSlots(TextKeys& keys);

// Where the files that ship with the game are.
std::filesystem::path TextsDirectory();

// The texts of a language, with English for whatever its file lacks. A file that is missing or
// damaged is logged and left out as a whole.
TextKeys LoadTexts(std::string_view language, const GameSettings& settings,
                   const std::filesystem::path& directory = TextsDirectory());

}  // namespace tharn
