/*
 * Controls what the character sheet shows and whose record it shows. OutputFields settles the
 * record and the tab first, then hides what may be out of date and redraws the header, the start
 * button and the lists from that one shared record. Without a record it stops before drawing
 * anything. Showing and hiding work on the body, apart from the tooltips, which are put away
 * separately.
 */
#include "game/sheet/show_player.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/full_auto.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/market_checks.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/session.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/game_modes.h"

namespace tharn {
namespace {

constexpr float kExplanationSeconds = 4;

}  // namespace

void ShowPlayer::OnShow() {
  inventoryCurrentPage = 1;
  const std::shared_ptr<UserData> account = LoginManager::Instance()->user;
  if (!account) return;
  // Each showing starts from the highest heat that the buttons allow.
  GameModes::Instance()->survivor_tier = account->heat_completed;
  UpdateHeatButtons();
}

void ShowPlayer::OutputFields(std::string tab, std::shared_ptr<UserData> showUser, bool isEndgame,
                              std::string reload) {
  if (showUser) {
    user = std::move(showUser);
    isForInspects = true;
    if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->CloseAll();
  } else if (IsOwn()) {
    // Read again at each redraw, as the session may hold a new record by now. Draft and inspected
    // sheets keep the record they were given.
    user = LoginManager::Instance()->user;
  }
  if (!user) return;

  if (isForDrafts) tab = "skills";
  if (tab != "skills" && tab != "sold") tab = "items";
  // A change of tab starts at page 1 and has the inventory rebuilt, even if `reload` names no
  // list.
  const bool tabChanged = std::exchange(currentTab, tab) != tab;
  if (tabChanged) inventoryCurrentPage = 1;

  hideTooltips();
  breedingScreen->SetActive(false);
  inspect->SetActive(isForInspects);
  fullAuto->SetActive(!isForInspects);
  fullAuto->Output();

  OutputTabs();
  OutputIdentity();
  OutputBuilds();
  OutputLevel();
  OutputRank();
  OutputStats();
  OutputStartButton(isEndgame);
  OutputLists(reload, tabChanged);
  // Taking the flag also clears it, so the choice opens once. IsOwn is tested first, so that
  // another sheet's redraw leaves the flag for the player's own.
  if (IsOwn() && std::exchange(GameModes::Instance()->reOpenLevelup, false)) OpenChoice();
}

void ShowPlayer::OutputTabs() {
  const Ref<MarketChecks> market = FindInScene<MarketChecks>();
  newSale->SetActive(market && market->itemsToClaim);

  const bool onMarket = currentTab == "sold";
  const auto anyOffer = [&](auto test) { return std::ranges::any_of(user->soldItems, test); };
  marketExplained->SetActive(onMarket);
  deleteAll->SetActive(onMarket &&
                       anyOffer([](const Item& offer) { return offer.price < offer.min_price; }));
  itemsTab->SetActive(!isForDrafts);
  soldTabs->SetActive(IsOwn() &&
                      (onMarket || anyOffer([](const Item& offer) { return offer.price > 0; })));

  for (const Ref<OnClick>& button : {itemsTab, skillsTab, soldTabs}) {
    if (!IsOwn()) {
      button->Disable();
    } else {
      button->variation == currentTab ? button->Selected() : button->Enable();
    }
  }
}

void ShowPlayer::OpenChoice(const ModData* modData, bool withAnim) {
  const Ref<ChooseSkill> screen = chooseSkill ? chooseSkill : FindInScene<ChooseSkill>(Search::All);
  if (!screen) return;
  hideTooltips();
  screen->SetActive(true);
  screen->StartRoutine(screen->Output(withAnim, modData ? std::optional(*modData) : std::nullopt));
}

void ShowPlayer::ShowCurrentDraft(std::shared_ptr<UserData> draftUser) {
  Show();
  // Set here and not passed as `showUser`, which would turn the sheet into one for inspection.
  // isForDrafts must be set already, or OutputFields puts the account's record back.
  user = std::move(draftUser);
  OutputFields("skills");
}

void ShowPlayer::Show() {
  SetActive(true);
  body->SetActive(true);
}

void ShowPlayer::Hide() {
  hideTooltips();
  body->SetActive(false);
}

void ShowPlayer::hideTooltips() {
  itemTooltip->SetActive(false);
  itemTooltip2->SetActive(false);
  skillTooltip->SetActive(false);
}

void ShowPlayer::ShowExplanation() {
  switchBuildsExplanation->SetActive(true);
  CallLater("HideExplanation", kExplanationSeconds,
            [this] { switchBuildsExplanation->SetActive(false); });
}

}  // namespace tharn
