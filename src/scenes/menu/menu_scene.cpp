#include "scenes/menu/menu_scene.h"

#include "game/sheet/pet_upgrades_popup.h"
#include "game/sheet/show_player.h"
#include "scenes/kit/messages.h"
#include "scenes/menu/account_screen.h"
#include "scenes/menu/menu_frame.h"
#include "scenes/sheet/sheet.h"

namespace tharn {
namespace {

// In the order of the top menu.
void BuildPages(Pages& pages) {
  pages.showPlayer = BuildSheetPage(AddPage(pages, "ShowPlayer").Self());
  pages.playButtons.push_back(pages.showPlayer->startTharnButton);

  // Game modes

  // Friends, shop, market, skins, news, options and characters
  (void)pages;
}

// What opens over the pages, and what works out of sight.
void BuildOverlays(Pages& pages) {
  pages.petUpgradesPopup = BuildPetUpgradesPopup(pages.Self());
  BuildGoldAnim(pages.Self());

  // For game modes and rewards

  // For friends, the market and the options

  BuildAccountScreen(pages);
  BuildConfirmationPopup(pages.Self());
  kit::MessagePopup(pages.Self());
}

}  // namespace

void BuildMenuScene(Object& root) {
  Pages& pages = BuildMenuFrame(root);
  BuildPages(pages);
  BuildOverlays(pages);
}

}  // namespace tharn
