/*
 * Sends the icon's requests to equip, sell, take back and claim, and brings the screens in line
 * with the answers. The methods pass ids and flags by value to coroutines on the session, so the
 * work does not depend on the icon. Equipping and trading share one coroutine, which withdraws the
 * item from the loot screens on success. Claiming has its own, since its answer carries gold. Both
 * end in a refresh, even after a failed request.
 */
#include <algorithm>
#include <optional>

#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/wb_reward.h"
#include "game/localisation/texts.h"
#include "game/online/market_checks.h"
#include "game/online/web_api.h"
#include "game/sheet/gold_anim.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

// Takes an item that has been dealt with out of the screens that offer it as loot.
void WithdrawLoot(int itemId) {
  // A pet comes with -1, which is also the id of an empty icon and would match those.
  if (itemId < 0) return;
  for (const Ref<ItemShowdown>& panel : FindAllInScene<ItemShowdown>()) {
    if (panel->itemId == itemId) panel->Hide();
  }
  if (const Ref<WBReward> dialog = FindInScene<WBReward>()) dialog->SetActive(false);

  const Ref<EndStageScreen> results = FindInScene<EndStageScreen>();
  if (!results) return;
  int left = 0;
  int leftToSell = 0;
  for (const Ref<ItemIcon>& icon :
       results->itemShowdownZone->FindAllInChildren<ItemIcon>(Search::All)) {
    // A dying icon can still be found among the children, so counting it would keep the tray open
    // for nothing.
    if (icon->isFixed || icon->IsDying()) continue;
    if (icon->item.id == itemId) {
      icon->Self().Destroy();
    } else {
      ++left;
      // Take two sellable items and an artifact: once one of the items is sold, `left` is 2 and
      // `leftToSell` is 1. The sell-all button goes, as 1 is below 2, and the tray stays.
      leftToSell += IsSoldWithAll(icon->item);
    }
  }
  if (leftToSell < kLootsWorthSellingAll) results->sellAll->SetActive(false);
  // An empty tray would stay as a bare strip under the bar.
  if (left == 0) results->lootTray->SetActive(false);
}

// `itemId` is -1 for a pet, which makes no sound.
Routine MoveBelonging(std::string endpoint, Form form, int itemId, std::string sound,
                      std::string reload) {
  if (co_await WebApi::Post(endpoint, form, WebApi::kTimeout)) {
    if (itemId >= 0) PlayInterfaceSound(sound);
    WithdrawLoot(itemId);
  }
  // The refresh stands outside the check, so an icon left waiting after its drop is redrawn even
  // when the request failed.
  co_await RefreshBelongings(reload);
}

// Both ids go out, and the one that does not apply is -1. The same endpoint sells with `buy` at 0
// and takes back with 1.
void Trade(const Item& item, const PetData& pet, int buy) {
  const bool worn = item.equipped == 1 || pet.equipped;
  StartOnSession(MoveBelonging(
      "item_sell",
      {{"itemid", item.id}, {"petid", pet.id}, WebApi::kUserId, WebApi::kPassword, {"buy", buy}},
      item.id, "coins", worn ? "" : "inventoryAndSkills"));
}

void AnnounceSale(int gold) {
  PlayInterfaceSound("coins");
  if (const Ref<GoldAnim> anim = FindInScene<GoldAnim>()) {
    anim->Output(
        Fill("+{0} {1}", WithThousands(gold, Use<Device>().digits), Texts::Instance().gold));
  }
  if (const Ref<MarketChecks> market = FindInScene<MarketChecks>()) market->itemsToClaim = false;
}

Routine ClaimItemCor(int itemId, bool unsold) {
  const Answer answer = co_await WebApi::Post(
      "market_claim",
      {{"item_id", itemId}, WebApi::kUserId, WebApi::kPassword, {"deleted", unsold ? 1 : 0}},
      WebApi::kTimeout);
  // The answer is the gold that the sale brought; an offer withdrawn unsold brings none.
  if (answer) {
    const std::optional<int> gold = ParseInt(answer.text);
    // An answer that is no number is expected for an unsold offer, and worth a warning for a sale.
    if (!gold) {
      unsold ? Log::Info("Removed non sold item")
             : Log::Warning("Error parsing gold from {}", answer.text);
    } else if (*gold <= 0) {
      Log::Warning("weird");
    } else {
      Log::Info("received gold {}", *gold);
      AnnounceSale(*gold);
    }
  }
  co_await RefreshBelongings("inventoryItems", "sold");
}

}  // namespace

void ItemIcon::Equip(int subslot, int sellPrevious) {
  if (!HasItem() && !HasPet()) return;
  Form form = HasItem() ? Form{{"itemid", item.id}, {"slot", item.slot}}
                        : Form{{"pet_id", pet.id}, {"slot", "pet"}};
  // A pet sends its subslot even when it is -1. An item names one only when a certain place was
  // chosen.
  if (!HasItem() || subslot != -1) form.emplace_back("subslot", subslot);
  form.emplace_back("sell_previous", sellPrevious);
  StartOnSession(MoveBelonging("equip_item", std::move(form), item.id, "equip", ""));
}

void ItemIcon::SellItem() { Trade(item, pet, 0); }

void ItemIcon::TakeBack() { Trade(item, pet, 1); }

void ItemIcon::Claim() {
  // A second press while the claim is under way does nothing, so the same offer is not claimed
  // twice at once.
  if (claiming_.IsRunning()) return;
  claiming_ = StartOnSession(ClaimItemCor(item.id, item.price < item.min_price));
}

}  // namespace tharn
