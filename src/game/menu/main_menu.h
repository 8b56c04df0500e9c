// The top menu and its entries.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/assets/abutton.h"

namespace tharn {

struct MenuEntry {
  std::string_view name;  // of its button
  std::string_view page;
};

// By menu index.
inline constexpr std::array<MenuEntry, 9> kMenuEntries{{{"Character", "ShowPlayer"},
                                                        {"Game Modes", "Game Modes"},
                                                        {"Friends", "Friends"},
                                                        {"Shop", "Shop"},
                                                        {"Market", "Market"},
                                                        {"Skins", "Skins"},
                                                        {"News", "News"},
                                                        {"Options", "Options"},
                                                        {"Characters", "Characters"}}};

// Opens the page that its object's name stands for.
class ButtonMenu : public Abutton {
 public:
  void OnPointerPress() override;
};

// Its labels follow the language by themselves.
class MainMenu : public Component {
 public:
  std::vector<Ref<ButtonMenu>> buttons;  // by menu index
  int currentShownPageIndex = -1;        // -1: none

  void SwitchMenu(int index);
  void ResetMenu() { SwitchMenu(-1); }
  void UpdateSelected();

  void OnFirstFrame() override { UpdateSelected(); }
};

// Logs out.
class ButtonDisconnect : public Abutton {
 public:
  void OnPointerPress() override;
};

}  // namespace tharn
