/*
 * Fills the options from the stored preferences and lets a skill slot take a new key.
 * Page_Options::Output also redraws the Shortcut rows beneath it, and a change of language goes
 * through it again so that the texts follow. A press on a row starts a routine that looks at the
 * keys frame by frame until Accepts agrees to one, which ShortcutChanger then stores.
 */
#include "game/menu/page_options.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "engine/ui/dropdown.h"
#include "game/assets/acheckbox.h"
#include "game/assets/main_text.h"
#include "game/assets/tools_looks.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/shortcut_changer.h"
#include "game/settings.h"
#include "game/sheet/session.h"

namespace tharn {

void Page_Options::OnCreate() {
  const int chosen = IndexOf(Texts::availableLanguages, Texts::Instance().language);
  chosen < 0 ? languageDropdown->ShowNoChoice(arabicName) : languageDropdown->SetValue(chosen);
  // Connected after the value is set, so that setting it above does not run ChangeLanguage.
  languageDropdown->changed.Connect(Ref(this), [this](int lang) { ChangeLanguage(lang); });
}

void Page_Options::Output() {
  const bool onDesktop = Use<GameSettings>().desktopControls;
  shortcutsGO->SetActive(onDesktop);
  fullscreen->SetActive(onDesktop);
  hideAuras->SetActive(!SessionUser()->aura.empty());

  for (const Ref<Acheckbox>& box : Self().FindAllInChildren<Acheckbox>()) {
    const OnClick& option = *box->Get<OnClick>();
    box->Translate();
    // Each box's button names a preference in variation and, in variation2, the stored value that
    // counts as checked.
    Use<Preferences>().GetString(option.variation) == option.variation2 ? box->Enable()
                                                                        : box->Disable();
  }
  for (const Ref<Shortcut>& row : Self().FindAllInChildren<Shortcut>()) row->Output();
}

void Page_Options::ChangeLanguage(int lang) {
  if (!IsShown()) return;
  Texts::Instance().ChangeLanguage(Texts::availableLanguages[lang]);
  Log::Info("Language changed to {}", Texts::availableLanguages[lang]);
  Output();
}

void Shortcut::Output() {
  const KeyCode key = ShortcutChanger::Instance()->KeyOf(index);
  icon->SetActive(key == KeyCode::Mouse1);
  // Reads the icon's state, so the icon has to be set first.
  shortcutText->text = icon->IsActive() ? "" : Tools::ShortcutToText(key);
  description->text = index == Cst::ULTIMATE_SLOT ? Texts::Instance().ultimate : "";
  border->SetActive(false);
}

void Shortcut::ChangeKey() {
  // Stops the wait of every row, this one included, so that one key press can't be taken by two
  // slots.
  for (const Ref<Shortcut>& row : FindAllInScene<Shortcut>()) {
    row->StopAllRoutines();
    row->Output();
  }
  StartRoutine(WaitChoice());
}

Routine Shortcut::WaitChoice() {
  border->SetActive(true);
  while (true) {
    // The loop ends only on an accepted key, so without this wait it would never let the frame
    // finish.
    co_await NextFrame();
    for (const KeyCode key : Use<Input>().KeysDown()) {
      if (!Accepts(key)) continue;
      ShortcutChanger::Instance()->Bind(index, key);
      co_return Output();
    }
  }
}

bool Shortcut::Accepts(KeyCode key) const {
  const int holder = IndexOf(ShortcutChanger::Instance()->shortcuts, key);
  // Mouse0 and the slot's own key are refused without a message. With W on slot 2, pressing W for
  // slot 3 finds holder 2, shows the message and keeps waiting.
  if (key == KeyCode::Mouse0 || holder == index) return false;
  if (holder >= 0) MainText::Show("Shortcut " + Tools::ShortcutToText(key) + " already used", 1);
  return holder < 0;
}

}  // namespace tharn
