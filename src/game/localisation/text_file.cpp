/*
 * Builds the texts of a language in layers: English first, the chosen language over it, then the
 * named placeholders filled in. TextSlots maps each key to a pointer into one TextKeys, and both
 * the file reader and the Composer work through those pointers. A slot map is therefore usable
 * only while its TextKeys exists.
 */
#include "game/localisation/text_file.h"

#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "game/localisation/language.h"
#include "game/settings.h"

namespace tharn {
namespace {

using Slots = std::unordered_map<std::string_view, TextSlot>;

// Throws with the reason when the file cannot be used; `keys` is then partly overwritten.
void ReadOver(TextKeys& keys, const std::filesystem::path& file) {
  const std::optional<std::string> content = ReadFile(file);
  if (!content) throw std::runtime_error("the file cannot be read");
  const Json table = Json::ParseCommented(*content);
  if (!table.IsObject()) throw std::runtime_error("it is not an object");

  const Slots slots = TextSlots(keys);
  // Still 0 while English is read into empty keys, so English sets the count. A later file whose
  // list has another length is refused, since the list is read by position.
  const size_t modeCount = keys.gameModesList.size();
  for (const Json& entry : table) {
    const auto slot = slots.find(entry.key);
    if (slot == slots.end()) {
      // An unknown key costs only a warning; the rest of the file still counts.
      Log::Warning("{} has a text for the unknown key {}", file.string(), entry.key);
      continue;
    }
    const bool fits = std::visit([&](auto* text) { return ReadJson(entry, *text); }, slot->second);
    // Screens pick from the lists without looking at their length first.
    const bool emptyList = entry.IsArray() && entry.size() == 0;
    if (!fits || emptyList || entry.IsNull()) throw std::runtime_error(entry.key + " is malformed");
  }
  if (modeCount != 0 && keys.gameModesList.size() != modeCount) {
    throw std::runtime_error("gameModesList does not name every mode");
  }
}

void Overlay(TextKeys& keys, const std::filesystem::path& directory, std::string_view language) {
  const std::filesystem::path file = directory / fmt::format("{}.json", language);
  try {
    // Reading goes into a copy, so a file that fails halfway leaves the earlier texts whole.
    TextKeys overlaid = keys;
    ReadOver(overlaid, file);
    keys = std::move(overlaid);
  } catch (const std::runtime_error& error) {
    Log::Warning("Ignoring the texts in {}: {}", file.string(), error.what());
  }
}

std::string_view WithoutScheme(std::string_view link) {
  constexpr std::string_view kSchemeEnd = "://";
  const size_t at = link.find(kSchemeEnd);
  return at == std::string_view::npos ? link : link.substr(at + kSchemeEnd.size());
}

// Replaces "{name}" by the setting or the plain text of that name. Numbered placeholders name
// neither, and so are left for the screen that shows the text.
class Composer {
 public:
  Composer(const Slots& slots, const GameSettings& settings) : slots_(slots), settings_(settings) {}

  void operator()(std::string* text) const {
    size_t open = 0;
    while ((open = text->find('{', open)) != std::string::npos) {
      const size_t close = text->find('}', open);
      if (close == std::string::npos) return;
      // In "Hi {tharn}!" the braces are at 3 and 9, so the name is the 5 characters from 4.
      const std::optional<std::string> value = Lookup(text->substr(open + 1, close - open - 1));
      if (value) text->replace(open, close - open + 1, *value);
      // Steps past an inserted value, so a text that names itself cannot loop forever. After an
      // unknown name it moves one character on, leaving "{0}" as it is.
      open += value ? value->size() : 1;
    }
  }
  void operator()(TextList* list) const {
    for (std::string& text : *list) (*this)(&text);
  }
  void operator()(TextMap* map) const {
    for (auto& [id, text] : *map) (*this)(&text);
  }

 private:
  std::optional<std::string> Lookup(std::string_view name) const {
    if (name == "supportAddress") return settings_.supportAddress;
    if (name == "chatInvite") return std::string(WithoutScheme(settings_.chatInviteLink));
    const auto slot = slots_.find(name);
    // Lists and maps have no single text to insert, so their names stay unreplaced like unknown
    // ones.
    if (slot == slots_.end() || !std::holds_alternative<std::string*>(slot->second)) return {};
    return *std::get<std::string*>(slot->second);
  }

  // Both are only referenced and must outlive the Composer.
  const Slots& slots_;
  const GameSettings& settings_;
};

}  // namespace

Slots TextSlots(TextKeys& keys) {
  Slots slots;
  // Visits only the topics of TextTopics, so a file's entry for a member of BlankTexts counts as
  // an unknown key.
  keys.ForEachTopic([&](auto& topic) {
    for (const RecordLayout::Field& field : topic.Layout().Fields()) {
      void* const member = field.In(&topic);
      if (field.type == &kFieldType<TextList>) {
        slots.emplace(field.name, static_cast<TextList*>(member));
      } else if (field.type == &kFieldType<TextMap>) {
        slots.emplace(field.name, static_cast<TextMap*>(member));
      } else {
        // Any field that is neither a list nor a map is cast to a string here; a topic with
        // another member type needs its own branch and a TextSlot alternative.
        slots.emplace(field.name, static_cast<std::string*>(member));
      }
    }
  });
  return slots;
}

std::filesystem::path TextsDirectory() { return DataDirectory() / "texts"; }

TextKeys LoadTexts(std::string_view language, const GameSettings& settings,
                   const std::filesystem::path& directory) {
  TextKeys keys;
  Overlay(keys, directory, kEnglish);
  if (language != kEnglish) Overlay(keys, directory, language);

  const Slots slots = TextSlots(keys);
  const Composer compose(slots, settings);
  // Runs after both overlays, so an English text that the language file lacks still takes in the
  // translated words.
  for (const auto& [name, slot] : slots) std::visit(compose, slot);
  return keys;
}

}  // namespace tharn
