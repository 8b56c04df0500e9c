/*
 * Loads the catalogue of one language and announces it. Construction and a changed choice both end
 * in UpdateLang, which picks the language, replaces the inherited keys, sets the script tag and
 * then emits to the followers.
 */
#include "game/localisation/texts.h"

#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/localisation/text_file.h"
#include "game/settings.h"

namespace tharn {
namespace {

constexpr std::string_view kLanguagePreference = "language";

// These three share characters but draw them differently; no other language needs telling apart.
const char* ScriptTagOf(std::string_view language) {
  if (language == "japanese") return "ja";
  if (language == "korean") return "ko";
  return language == "chinese" ? "zh-cn" : "en";
}

}  // namespace

Texts& Texts::Instance() { return Use<Texts>(); }

Texts::Texts(World& world) : world_(world) { UpdateLang(); }

Texts::~Texts() = default;

void Texts::ChangeLanguage(std::string_view id) {
  // Stored before the switch, because UpdateLang reads the choice back from the preferences.
  world_.Use<Preferences>().SetString(kLanguagePreference, id);
  if (id != language) UpdateLang();
}

void Texts::UpdateLang() {
  wantedLanguage = ToLower(world_.Use<Device>().language);
  language =
      ChooseLanguage(world_.Use<Preferences>().GetString(kLanguagePreference), wantedLanguage);
  // Assigns the TextKeys base alone, so the language fields and the followers' connections survive
  // the change.
  static_cast<TextKeys&>(*this) = LoadTexts(language, world_.Use<GameSettings>());
  SetTextLanguage(ScriptTagOf(language));
  // Comes last, so that followers read the new keys under the new script tag.
  refilled_.Emit(*this);
}

}  // namespace tharn
