#include "scenes/menu/menu_scene.h"

#include "scenes/kit/messages.h"
#include "scenes/menu/account_screen.h"
#include "scenes/menu/menu_frame.h"

namespace tharn {
namespace {

// In the order of the top menu.
void BuildPages(Pages& pages) {
  // The account sheet

  // Game modes

  // Friends, shop, market, skins, news, options and characters
  (void)pages;
}

// What opens over the pages, and what works out of sight.
void BuildOverlays(Pages& pages) {
  // For the account sheet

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
