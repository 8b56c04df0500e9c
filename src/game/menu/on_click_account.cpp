// The actions on the player's account: the sheet's controls, loot, skins, mods and purchases.
#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/text/markup.h"
#include "game/assets/clicks_should_be_blocked.h"
#include "game/assets/main_text.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play_survivor.h"
#include "game/menu/page_shop.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "game/stage/stage_manager.h"
#include "rooms/client/view.h"

namespace tharn {
namespace {

LoginManager& Session() { return *LoginManager::Instance(); }

// The sheet

void ShowTab(OnClick& button) {
  SheetFor(button.Self())->OutputFields(button.variation, {}, false, "inventoryAndSkills");
}

// Unlike ShowTab, this goes through RefreshBelongings, and on the session, so the routine does not
// depend on the button.
void ShowTabWithUpdate(OnClick& button) {
  StartOnSession(RefreshBelongings("inventoryItems", button.variation));
}

void ChangePage(OnClick& button) {
  ShowPlayer& sheet = *SheetFor(button.Self());
  // Any variation other than "previous" turns forward.
  sheet.inventoryCurrentPage += button.variation == "previous" ? -1 : 1;
  sheet.OutputFields(sheet.currentTab, {}, false, "inventoryItems");
}

void ChangeHeat(OnClick& button) {
  // Here the fallback is the other way round: anything but "plus" lowers the tier.
  GameModes::Instance()->survivor_tier += button.variation == "plus" ? 1 : -1;
  // Heat buttons sit on both the sheet and the survivor page, and either may be absent, so each is
  // updated only if it is found.
  if (const Ref<ShowPlayer> sheet = SheetFor(button.Self())) sheet->UpdateHeatButtons();
  if (const auto page = FindInScene<Page_Play_Survivor>()) page->UpdateHeatButtons();
}

void ChangeCoop(OnClick& button) {
  GameModes::Instance()->isCoop ^= true;
  if (const Ref<ShowPlayer> sheet = SheetFor(button.Self())) sheet->UpdateCoopButton();
}

void ChangeAutocast(OnClick& button) {
  const SkillSlot& slot = *button.Self().FindInParents<SkillSlot>();
  // An empty slot has no skill to switch. The slot itself must be among the button's parents,
  // since it is dereferenced untested.
  if (slot.skill) slot.showPlayer->ChangeAutocast(slot.skill->id);
}

void ChooseBuild(OnClick& button) {
  const std::optional<int> build = ParseInt(button.variation);
  // A variation that is not a number and the build already in use both end here, without a
  // request.
  if (!build || build == SessionUser()->current_build) return;
  // With 3 builds owned, 3 can still be chosen, while 4 only brings up the text about buying more.
  if (*build <= SessionUser()->number_of_builds) {
    StartOnSession(Session().ChooseBuildCor(button.variation));
  } else {
    MainText::Show(Texts::Instance().buyBuilds, 3);
  }
}

void Breed(OnClick& button) { SheetFor(button.Self())->breedingScreen->Breed(button.Position()); }

// The results screen. The player may have left it by the time an answer comes.

ItemIcon& LootBeside(const OnClick& button) {
  // The button and the icon hang below the same parent, and the first icon found there is taken. A
  // layout without one breaks the dereference.
  return *button.Self().Parent()->FindInChildren<ItemIcon>();
}

void EquipFromEndgame(OnClick& button) {
  LootBeside(button).Equip(-1, button.variation == "sellPrevious" ? 1 : 0);
}

void SellFromEndgame(OnClick& button) { LootBeside(button).SellItem(); }

Routine SellAllCor(std::string itemIds, Ref<Object> lootPanel) {
  const Answer answer = co_await WebApi::Post(
      "item_sell", {{"itemids", itemIds}, WebApi::kUserId, WebApi::kPassword}, WebApi::kTimeout);
  // An answer with this text sold nothing, so there is no sound of coins, but the panel still
  // closes.
  if (answer && answer.text != "Missing Item ID to sell.") PlayInterfaceSound("coins2");
  if (answer && lootPanel) lootPanel->SetActive(false);
  // Runs even when no answer came, since the sale may have gone through on the server all the
  // same.
  co_await RefreshBelongings("inventoryItems");
}

void SellAll(OnClick&) {
  const EndStageScreen& results = *FindInScene<EndStageScreen>();
  std::vector<std::string> ids;
  for (const Ref<ItemIcon>& icon : results.itemShowdownZone->FindAllInChildren<ItemIcon>()) {
    // Fixed icons and items that IsSoldWithAll turns down are left out. Items 12 and 15 are sent
    // as "12,15".
    if (!icon->isFixed && IsSoldWithAll(icon->item)) ids.push_back(ToText(icon->item.id));
  }
  StartOnSession(SellAllCor(Join(ids, ","), results.showLoots));
}

Routine SkipTharnCor(Ref<OnClick> button, Ref<StageManager> stage) {
  // Disabled for the length of the request, so that a second press cannot send another skip. Only
  // a failure enables the button again.
  button->Disable();
  const Answer answer = co_await WebApi::Post("tharn_skip", {}, WebApi::kTimeout);
  if (!answer && button) button->Enable();
  if (!answer || !stage) co_return;
  // Goes to everyone in the room, so that the other players' stages learn of the skip too. If this
  // stage has ended during the wait, nothing is sent.
  stage->view->Call<&StageManager::TharnGotSkipped>(rooms::Target::All, SessionUser()->tharn,
                                                    answer.text);
}

void SkipTharn(OnClick& button) {
  // The stage may be missing here, because SkipTharnCor tests it after the answer.
  StartOnSession(SkipTharnCor(button, FindInScene<StageManager>()));
}

// Skins

Routine SelectSkinCor(std::string skin) {
  if (!co_await WebApi::Post("skin_select", {{"skin", skin}})) co_return;
  // The account is updated before the pages are drawn, so that they show the new choice. Either
  // page may have been closed by then.
  co_await Session().UpdatePlayerCo("items", "skins", "", false);
  if (const auto shop = FindInScene<Page_Shop>()) shop->Output();
  if (const auto skins = FindInScene<Page_Skins>()) skins->Output();
}

void SelectSkin(OnClick& button) { StartOnSession(SelectSkinCor(button.variation)); }

// Questions

ConfirmationPopup& Popup() { return *ConfirmationPopup::Instance(); }

// The button's callback holds only which member to call and asks for the popup again when pressed.
// What the question is about lies in the popup's variation fields, so callers must fill those in
// first.
void Confirm(std::string question, const Sprite* picture, void (ConfirmationPopup::*confirmed)(),
             int minimumGold = -1) {
  Popup().Output(std::move(question), picture,
                 {{Texts::Instance().confirm, [confirmed] { (Popup().*confirmed)(); }}}, 0,
                 minimumGold);
}

std::optional<int> PriceOn(const OnClick& button) {
  // Keeps only the digits of the text on the button, so "1,500" gives 1500. Callers give up when
  // no number is left.
  return ParseInt(Tools::RemoveAllNonDigit(button.variation2));
}

void BuySkin(OnClick& button) {
  const Texts& texts = Texts::Instance();
  // A skin costs exactly one token; otherwise variation2 is the gold price as written on the
  // button and goes into the question unchanged.
  const bool withToken = button.variation2 == "token";
  Popup().variation = button.variation;
  Popup().variation2 = withToken ? "token" : "gold";
  Confirm(withToken ? Fill(texts.buyItemWith, button.variation, "1 " + texts.token)
                    : Fill(texts.buyItemWithGold, button.variation, button.variation2),
          SkinLoader::Instance().Front(button.variation), &ConfirmationPopup::BuySkinConfirmed);
}

void BuyItemWithGold(OnClick& button) {
  const std::string& name = button.variation;
  Log::Info("Trying to buy {} with {} gold", name, button.variation2);
  const std::optional<int> price = PriceOn(button);
  // Leaves before the popup is touched, so a button without a readable price does not change what
  // the popup holds.
  if (!price) return;
  const Texts& texts = Texts::Instance();
  ConfirmationPopup& popup = Popup();
  popup.variation = name;
  popup.variation2 = "gold";
  popup.variation3 = button.variation3;
  popup.variation4 = texts.reroll + " " + button.variation4;

  const std::string amount = WithThousands(*price, Use<Device>().digits);
  // A reroll that says in variation4 what it is for gets a question built from that; without it,
  // the question uses the shop title as for other items.
  const bool isReroll = name == "RerollSkillMod" && !button.variation4.empty();
  const bool named = Cst::itemNamedToIndex.Contains(name);
  // An item that is not in the index can still be bought and only goes without its picture.
  if (!named) Log::Info("Item {} not found in Cst.itemNamedToIndex", name);
  Confirm(isReroll ? Fill("{0} ? ({1} {2})", popup.variation4, amount, texts.gold)
                   : Fill(texts.buyItemWithGold, texts.shopTitle[name], amount),
          named ? SkinLoader::Instance().NamedPicture(name) : nullptr,
          &ConfirmationPopup::BuyItemConfirmed, *price);
}

void BuyItemFromMarket(OnClick& button) {
  const std::optional<int> price = PriceOn(button);
  // While a ClicksShouldBeBlocked is found in the scene, the press is dropped and no question
  // appears.
  if (!price || FindInScene<ClicksShouldBeBlocked>()) return;
  // The popup acts on variation3; variation is only the name that the question shows.
  Popup().variation = button.variation3;
  Confirm(Fill(Texts::Instance().buyItemWithGold, button.variation,
               WithThousands(*price, Use<Device>().digits)),
          button.spriteVariation, &ConfirmationPopup::BuyItemMarketConfirmed, *price);
}

// The button's variation tells the popup which character to act on, variation2 picks the skin for
// the picture, and variation3 fills the {0} of the question, passed through Literal so that it is
// shown as text and not read as markup.
void ConfirmForCharacter(const OnClick& button, std::string_view question,
                         void (ConfirmationPopup::*confirmed)()) {
  Popup().variation = button.variation;
  Confirm(Fill(question, Literal(button.variation3)),
          SkinLoader::Instance().Front(button.variation2), confirmed);
}

void DeleteChara(OnClick& button) {
  ConfirmForCharacter(button, Texts::Instance().sureToDelete,
                      &ConfirmationPopup::DeleteCharaConfirmed);
}

void IncreaseDifficulty(OnClick& button) {
  ConfirmForCharacter(
      button,
      "By increasing the difficulty, you go back to Tharn N°1 and lose access to Act2 games until "
      "you reach it again.\n\nAre you sure you want to do it for {0}?",
      &ConfirmationPopup::IncreaseDifficultyConfirmed);
}

// Mods and rerolls

void BuyNewModNoConfirm(OnClick& button) {
  // The card goes, so that a double click buys one mod.
  if (const Ref<ShowPlayer> sheet = SheetFor(button.Self())) sheet->hideTooltips();
  StartOnSession(Session().BuyModCor(button.variation3, "", button.variation2));
}

// The first argument is empty and the second is set, the reverse of BuyNewModNoConfirm, which uses
// the same call.
void RerollMod(OnClick& button) { StartOnSession(Session().BuyModCor("", button.variation)); }

void RerollChoices(OnClick& button) {
  // Disabled before the routine starts, so that a double click rerolls once. The routine runs on
  // the screen and not on the session, so it belongs to the choices that it replaces.
  button.Disable();
  ChooseSkill& screen = *FindInScene<ChooseSkill>();
  screen.StartRoutine(screen.RerollChoicesCor(button.variation));
}

void RerollDraftChoices(OnClick& button) {
  // Guards against a double click in the same way as RerollChoices.
  button.Disable();
  ShowDraftChoices& window = *FindInScene<ShowDraftChoices>();
  window.StartRoutine(window.RerollDraftChoicesCor());
}

// Buttons refer to these rows by name in methodToStart. After a rename, a button with the old name
// still builds, and only a warning in the log tells of it when it is pressed.
constexpr OnClick::Action kActions[] = {
    {"ShowTab", ShowTab},
    {"ShowTabWithUpdate", ShowTabWithUpdate},
    {"ChangePage", ChangePage},
    {"ChangeHeat", ChangeHeat},
    {"ChangeCoop", ChangeCoop},
    {"ChangeAutocast", ChangeAutocast},
    {"ChooseBuild", ChooseBuild},
    {"Breed", Breed},
    {"EquipFromEndgame", EquipFromEndgame},
    {"SellFromEndgame", SellFromEndgame},
    {"SellAll", SellAll},
    {"SkipTharn", SkipTharn},
    {"SelectSkin", SelectSkin},
    {"BuySkin", BuySkin},
    {"BuyItemWithGold", BuyItemWithGold},
    {"BuyItemFromMarket", BuyItemFromMarket},
    {"BuyNewModNoConfirm", BuyNewModNoConfirm},
    {"RerollMod", RerollMod},
    {"RerollChoices", RerollChoices},
    {"RerollDraftChoices", RerollDraftChoices},
    {"DeleteChara", DeleteChara},
    {"IncreaseDifficulty", IncreaseDifficulty},
};

}  // namespace

// The table has static storage, so the span and the pointers that FindAction takes from it stay
// valid for the whole run.
std::span<const OnClick::Action> AccountActions() { return kActions; }

}  // namespace tharn
