#include "game/menu/main_menu.h"

#include "game/assets/tools_looks.h"
#include "game/menu/page_play.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"

namespace tharn {
namespace {

bool ShowsGameMode() {
  const Ref<Page_Play> page = FindInScene<Page_Play>();
  return page && page->currentShownPageIndex != Page_Play::kNone;
}

}  // namespace

void ButtonMenu::OnPointerPress() {
  const auto entry = std::ranges::find(kMenuEntries, Name(), &MenuEntry::name);
  if (entry != kMenuEntries.end()) LoginManager::Instance()->pages->GoTo(entry->page);
}

void MainMenu::SwitchMenu(int index) {
  currentShownPageIndex = index;
  UpdateSelected();
}

void MainMenu::UpdateSelected() {
  for (int index = 0; index < std::ssize(buttons); ++index) {
    ButtonMenu& button = *buttons[index];
    const bool isCurrent = index == currentShownPageIndex;
    // From one mode's page that entry is the way back to all of them.
    if (isCurrent && !(button.Name() == "Game Modes" && ShowsGameMode())) {
      button.Selected();
      Tools::color(button.Self(), kWhite, true);  // an open page's entry is lit, not greyed
    } else {
      button.Enable();
    }
  }
}

void ButtonDisconnect::OnPointerPress() { LoginManager::Instance()->Disconnect(); }

}  // namespace tharn
