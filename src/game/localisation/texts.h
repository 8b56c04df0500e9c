// The text catalogue: every key in the player's language, and the builders that word the game's
// identifiers. It is a service of the world, loaded when first asked for.
//
//   label.SetText(Fill(Texts::Instance().minChar, 3));
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/signal.h"
#include "game/localisation/language.h"
#include "game/localisation/text_keys.h"

namespace tharn {

class World;

class Texts : public TextKeys {
 public:
  static constexpr const auto& availableLanguages = kSelectableLanguages;

  static Texts& Instance();

  explicit Texts(World& world);
  ~Texts();
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;

  // Stores the player's choice and, unless it is the current language, switches to it.
  void ChangeLanguage(std::string_view id);
  // Chooses the language from the stored choice and the device, and fills every key afresh.
  void UpdateLang();

  // Runs `write` now and after every change of language, for as long as `owner` (a Ref) lives.
  void Follow(auto owner, std::function<void(const Texts&)> write) {
    write(*this);
    refilled_.Connect(std::move(owner), std::move(write));
  }

  // These three give the empty text for an identifier that they do not know.
  std::string AbilityName(std::string_view ability) const;
  std::string Ability(std::string_view ability, std::string_view placeholder) const;
  std::string itemsFlavor(std::string_view uniqueName) const;

  // Named after the first of these that the item has: a unique name, a set, a rarity (0 to 3; -1
  // for none). A set without a slot gives the title of the set itself.
  std::string itemsTitle(int rarity, std::string_view slot, std::string_view setName,
                         std::string_view uniqueName) const;

  // These two give back an identifier that they do not know.
  std::string skillTitle(std::string_view title) const;
  std::string skillType(std::string_view type) const;

  // The medal that `rating + mod` earns: its word, in a colour tag with `colors`, or with
  // `justColors` only the colour. A rating of -1 is a failed run, whatever `mod` is.
  std::string RatingToMedal(int rating, bool colors = true, bool justColors = false,
                            int mod = 0) const;

  std::string language;
  // The device's language, whether or not the game speaks it. The server counts these.
  std::string wantedLanguage;

 private:
  World& world_;
  Signal<const Texts&> refilled_;
};

}  // namespace tharn
