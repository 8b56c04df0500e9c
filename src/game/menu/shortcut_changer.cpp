/*
 * Holds the key of each slot both in memory and in the preferences. OnCreate stores defaults where
 * they are needed and reads the slots back in order, so `shortcuts` must be empty before it runs;
 * KeyOf and Bind then go by that order.
 */
#include "game/menu/shortcut_changer.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "engine/platform/preferences.h"

namespace tharn {
namespace {

using enum KeyCode;
// The place here is the slot: Mouse1 is slot 0, the digits are 5 to 10 and Space is 11.
constexpr KeyCode kDefaults[] = {Mouse1, Q,      W,      E,      R,      Alpha1,
                                 Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Space};

std::string PreferenceOf(int slot) { return fmt::format("shortcut{}", slot); }

}  // namespace

KeyCode ShortcutChanger::KeyOf(int slot) const {
  return IsIndexOf(shortcuts, slot) ? shortcuts[slot] : None;
}

void ShortcutChanger::Bind(int slot, KeyCode key) {
  // at() throws for a slot that doesn't exist, before anything is stored.
  shortcuts.at(slot) = key;
  Use<Preferences>().SetInt(PreferenceOf(slot), static_cast<int>(key));
}

void ShortcutChanger::OnCreate() {
  auto& preferences = Use<Preferences>();
  // Bindings stored before the digits had their slots.
  const bool resetDigits = !preferences.Has("shortcut10") || preferences.GetInt("shortcut6") == 0 ||
                           preferences.GetInt("shortcut5") == preferences.GetInt("shortcut11");
  // resetDigits is settled before this loop, which itself writes the preferences that it tests.
  for (int slot = 0; slot < Count(kDefaults); ++slot) {
    const bool isDigit = kDefaults[slot] >= Alpha1 && kDefaults[slot] <= Alpha6;
    if (!preferences.Has(PreferenceOf(slot)) || (isDigit && resetDigits)) {
      preferences.SetInt(PreferenceOf(slot), static_cast<int>(kDefaults[slot]));
    }
    shortcuts.push_back(static_cast<KeyCode>(preferences.GetInt(PreferenceOf(slot))));
  }
}

}  // namespace tharn
