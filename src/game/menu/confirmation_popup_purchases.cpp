// What the popup's buttons do once the player has confirmed. The requests outlive the popup.
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/main_menu.h"
#include "game/menu/page_market.h"
#include "game/menu/page_play_tharns.h"
#include "game/menu/page_shop.h"
#include "game/menu/pages.h"
#include "game/online/ladder_checks.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_modes.h"

namespace tharn {
namespace {

// Serves both as the text looked for in the server's answer and as the message shown. Rewording it
// for the player would stop the answer from being recognised.
constexpr std::string_view kNothingToReset = "No skills to reset.";

LoginManager& Session() { return *LoginManager::Instance(); }

// The answer of a purchase is only logged: what the server made of it shows in the refresh.
bool Logged(const Answer& answer) {
  // A failed answer is not logged here. The false result tells the calling routine to stop before
  // it refreshes or redraws anything.
  if (answer) Log::Info("{}", WebApi::WithoutPassword(answer.text));
  return bool(answer);
}

// The purchase routines await this before they redraw, so that the pages are not drawn until the
// refresh has finished.
Routine RefreshQuietly() { return Session().UpdatePlayerCo("items", "", "", false); }

// In full, as the page may just have opened on a sheet that is out of date.
void RedrawSheet() {
  if (const Ref<ShowPlayer> sheet = FindInScene<ShowPlayer>()) sheet->OutputFields("items");
}

void OpenChoice(ChooseSkill& screen, bool withAnim) {
  // The note of a build bought just before would stand over the cards.
  if (screen.showPlayer) screen.showPlayer->switchBuildsExplanation->SetActive(false);
  screen.SetActive(true);
  // Runs on the choice screen itself, unlike the purchase that led here, which runs on the
  // session.
  screen.StartRoutine(screen.Output(withAnim));
}

// The upgrade is chosen at once, in the menu or on the results.
void OpenBoughtMastery() {
  // The menu's choice screen takes precedence. The results are searched only when there are no
  // pages or they have no such screen, and if neither is found the mastery stays bought without a
  // choice being opened.
  if (const Ref<Pages> pages = Session().pages; pages && pages->chooseSkill) {
    return OpenChoice(*pages->chooseSkill, false);
  }
  const Ref<EndStageScreen> results = FindInScene<EndStageScreen>();
  if (!results) return;
  PlayInterfaceSound("loot");
  OpenChoice(*results->chooseSkill, true);
  results->showIncentiveMastery->SetActive(false);
}

// Withdraws the offer from the results, if they are in the scene, and explains the new build on
// the sheet. OpenChoice hides that explanation again when a mastery is bought next.
void ShowBoughtBuild() {
  if (const Ref<EndStageScreen> results = FindInScene<EndStageScreen>()) {
    results->showAlternateBuild->SetActive(false);
  }
  if (const Ref<ShowPlayer> sheet = FindInScene<ShowPlayer>()) sheet->ShowExplanation();
}

// Takes its strings by value, as a coroutine must when its arguments can change while it is
// suspended: the popup's `variation` fields may be rewritten for another question before the
// server answers.
Routine BuyItemCor(std::string itemName, std::string currency, std::string itemId) {
  Log::Info("Buying {} with {}", itemName, currency);
  const Form form{{"itemName", itemName}, {"currency", currency}, {"item_id", itemId}};
  if (!Logged(co_await WebApi::Post("item_buy", form))) co_return;
  co_await RefreshQuietly();

  // A name with "Act" in it keeps the player on the current page and has the list of tharns
  // redrawn at the end. Other items open the player's page, if the popup has one.
  const bool isAct = HasText(itemName, "Act");
  if (const Ref<Page> page = ConfirmationPopup::Instance()->showPlayerPage; page && !isAct) {
    page->Open();
    page->pages->mainMenu->SwitchMenu(0);
  }
  if (itemName == "Alternate Build") ShowBoughtBuild();
  RedrawSheet();
  if (itemName == "Mastery") OpenBoughtMastery();
  if (const auto page = FindInScene<Page_Play_Tharns>(); page && isAct) {
    page->StartRoutine(page->OutputTharns());
  }
}

Routine BuyItemMarketCor(int itemId) {
  Log::Info("Buying item id : {}", itemId);
  if (!Logged(co_await WebApi::Post("market_buy", {{"item_id", itemId}}))) co_return;
  co_await RefreshQuietly();
  RedrawSheet();
  // The market list is fetched by a routine of the page itself, so the sound below does not wait
  // for it.
  if (const auto page = FindInScene<Page_Market>()) page->StartRoutine(page->UpdateItemList());
  PlayInterfaceSound("coins");
}

Routine BuySkinCor(std::string skin, std::string currency) {
  Log::Info("Buying {} skin with {}", skin, currency);
  if (!Logged(co_await WebApi::Post("skin_buy", {{"skin", skin}, {"currency", currency}}))) {
    co_return;
  }
  // Not just the skins: the purchase may have cost gold.
  co_await RefreshQuietly();
  // Skins can be bought with the page closed, in which case the refresh alone is enough.
  if (const auto page = FindInScene<Page_Skins>()) {
    Log::Info("Reloading skins {}", SessionUser()->skin_tokens);
    page->Output();
  }
}

// Shared by the mastery reroll and the skill reset, which differ only in the endpoint. Both apply
// to the build that is current when the form is made. An answer with neither of the two known
// texts is logged and changes nothing on screen.
Routine MasteryReset(std::string itemId, std::string endpoint) {
  const Form form{{"item_id", itemId},
                  WebApi::kUserId,
                  WebApi::kPassword,
                  {"target_build", SessionUser()->current_build}};
  Log::Info("confirmed {}", endpoint);
  const Answer answer = co_await WebApi::Post(endpoint, form, WebApi::kTimeout);
  if (!Logged(answer)) co_return;
  if (HasText(answer.text, kNothingToReset)) {
    // Uses the popup again for the outcome, with a single closing button and a close by itself
    // after 2 game seconds.
    ConfirmationPopup::Instance()->Output(std::string(kNothingToReset), nullptr, std::nullopt, 2);
  } else if (HasText(answer.text, "Success")) {
    PlayInterfaceSound("levelup");
    Session().UpdatePlayer("items", "", "inventoryAndSkills");
  }
}

Routine SkillReshape(std::string skillId) {
  Log::Info("Reshaping skill");
  const Answer answer = co_await WebApi::Post(
      "skill_reshape", {WebApi::kPassword, WebApi::kUserId, {"skill_id", skillId}});
  // The server answers a successful reshape with the gold that is left, as a bare number. An
  // answer of "350" sets the user's gold to 350, and one that is no number ends the routine with
  // nothing changed.
  const std::optional<int> goldLeft = Logged(answer) ? ParseInt(answer.text) : std::nullopt;
  if (!goldLeft) co_return;
  SessionUser()->gold = *goldLeft;
  // Set before the refresh is awaited, so that it already holds while the player is being updated.
  GameModes::Instance()->reOpenLevelup = true;
  co_await Session().UpdatePlayerCo("items", "skills", "skills");
}

}  // namespace

// The kind of purchase is in `variation`. For the two mod purchases `variation3` goes to
// BuyModCor, as the first argument for a new mod and as the second for a reroll. Everything else
// is an item name, with its currency in `variation2` and its id in `variation3`.
void ConfirmationPopup::BuyItemConfirmed() {
  StartOnSession(variation == "SkillMod"         ? Session().BuyModCor(variation3, "")
                 : variation == "RerollSkillMod" ? Session().BuyModCor("", variation3)
                                                 : BuyItemCor(variation, variation2, variation3));
  Close();
}

void ConfirmationPopup::BuyItemMarketConfirmed() {
  // Text that is not a number sends no request, yet the popup closes all the same. Deleting a
  // character and raising the difficulty follow the same pattern.
  if (const std::optional<int> id = ParseInt(variation)) StartOnSession(BuyItemMarketCor(*id));
  Close();
}

void ConfirmationPopup::BuySkinConfirmed() {
  StartOnSession(BuySkinCor(variation, variation2));
  Close();
}

void ConfirmationPopup::ResetMasteryConfirmed() {
  // The session keeps the started routine in `specialCor`. The skill reset uses the same field, so
  // the later of the two replaces the earlier there.
  Session().specialCor = StartOnSession(MasteryReset(variation, "mastery_reroll"));
  Close();
}

void ConfirmationPopup::ResetSkillsConfirmed() {
  Session().specialCor = StartOnSession(MasteryReset(variation, "skill_reset"));
  Close();
}

void ConfirmationPopup::ReshapeSkillConfirmed() {
  StartOnSession(SkillReshape(variation));
  Close();
}

void ConfirmationPopup::DeleteCharaConfirmed() {
  if (const auto id = ParseInt(variation)) StartOnSession(Session().DeleteCharaConfirmedCor(*id));
  Close();
}

void ConfirmationPopup::IncreaseDifficultyConfirmed() {
  if (const auto id = ParseInt(variation)) StartOnSession(Session().IncreaseDifficultyCor(*id));
  Close();
}

void ConfirmationPopup::RefuseGameType() {
  // Sends nothing to the server: the refusal is noted on the LadderChecks in the scene, and is
  // dropped if there is none.
  if (const auto poll = FindInScene<LadderChecks>()) poll->refusedGameTypes.push_back(variation);
  Close();
}

void ConfirmationPopup::RefuseGroup() {
  // Reads `variation2`, where the refusal of a game type reads `variation`, so whoever asks about
  // a group must put the game's id there.
  LadderQueueManager::Instance()->refusedGameIds.push_back(variation2);
  Close();
}

}  // namespace tharn
