// The options page. Its check boxes store their own values; the page sets them from what is stored.
#pragma once

#include "engine/input/key_code.h"
#include "game/menu/pages.h"

namespace tharn {

class Dropdown;

class Page_Options : public Page {
 public:
  Ref<Object> hideAuras;
  Ref<Dropdown> languageDropdown;  // lists Texts::availableLanguages
  std::string arabicName;          // shown there for a device in Arabic, which is not on the list
  // These two are only for a keyboard and a mouse.
  Ref<Object> shortcutsGO;
  Ref<OnClick> fullscreen;

  void Output();
  void ChangeLanguage(int lang);

  void OnCreate() override;
  void OnShow() override { Output(); }
};

// Shows the key of one skill slot. After a press it takes the next free key in its place.
class Shortcut : public Component {
 public:
  int index = 0;
  Ref<Label> shortcutText, description;
  Ref<Object> icon;    // stands for the second mouse button
  Ref<Object> border;  // shown while it waits

  void Output();
  void ChangeKey();

  void OnPointerPress() override { ChangeKey(); }

 private:
  Routine WaitChoice();
  bool Accepts(KeyCode key) const;
};

}  // namespace tharn
