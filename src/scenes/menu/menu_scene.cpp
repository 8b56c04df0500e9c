/*
 * Assembles the menu scene in three steps: the frame, the pages, then the overlays. The order
 * matters, because the frame creates the Pages object that the other two steps fill, and pages
 * register themselves in its list as they are added.
 */
#include "scenes/menu/menu_scene.h"

#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/wb_reward.h"
#include "game/online/ladder_checks.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "game/sheet/show_player.h"
#include "scenes/kit/messages.h"
#include "scenes/menu/account_screen.h"
#include "scenes/menu/menu_frame.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/play_page.h"
#include "scenes/results/choice_screen.h"
#include "scenes/results/draft_window.h"
#include "scenes/results/notices.h"
#include "scenes/sheet/sheet.h"

namespace tharn {
namespace {

// In the order of the top menu.
void BuildPages(Pages& pages) {
  // The sheet is built inside a plain Page, and its component is kept apart in showPlayer.
  pages.showPlayer = BuildSheetPage(AddPage(pages, "ShowPlayer").Self());
  // Reads the button through showPlayer, so it must follow the assignment above.
  pages.playButtons.push_back(pages.showPlayer->startTharnButton);

  BuildPlayPage(pages);
  BuildFriendsPage(pages);
  BuildShopPage(pages);
  BuildMarketPage(pages);
  BuildSkinsPage(pages);
  BuildNewsPage(pages);
  BuildOptionsPage(pages);
  BuildCharactersPage(pages);
}

// What opens over the pages, and what works out of sight.
void BuildOverlays(Pages& pages) {
  // Builders that return their component have it stored on the hub; those that take the hub itself
  // can store what they need.
  pages.petUpgradesPopup = BuildPetUpgradesPopup(pages.Self());
  BuildGoldAnim(pages.Self());

  pages.chooseSkill = BuildChoiceScreen(pages.Self());
  BuildDraftWindow(pages.Self());
  pages.wbReward = BuildWBReward(pages.Self());
  pages.ladderChecks = BuildLadderChecks(pages.Self());

  BuildInvitations(pages);
  BuildCharacterCreation(pages);
  BuildRegionChooser(pages);
  BuildBugReport(pages.Self());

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
