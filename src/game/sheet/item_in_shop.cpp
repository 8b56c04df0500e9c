/*
 * Fills an offer's labels and gold button, and feeds a tooltip while the pointer is over the
 * offer. OutputTexts needs only the localised texts, so it also serves as the callback registered
 * with Texts, while Output adds the price and the button's state from the account. The label and
 * the tooltip build the title with the same helper, so they agree.
 */
#include "game/sheet/item_in_shop.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/placing.h"
#include "game/units/unit_stats.h"

namespace tharn {
namespace {

constexpr int kSoldPetTier = 3;

bool IsPet(std::string_view itemName) { return Contains(Cst::BOSSES, itemName); }

std::string TitleOf(const std::string& itemName, const Texts& texts) {
  return IsPet(itemName) ? Fill("{0} {1} {2}", itemName, texts.tier, kSoldPetTier)
                         : texts.shopTitle[itemName];
}

// Feed gets its XP figure filled in, and other offers that are not pets keep the plain
// description. Pets alone reach the stats block, so the extra lines for Glacius and Vulpyro depend
// on those names being in Cst::BOSSES.
std::string DescriptionOf(const std::string& itemName, const Texts& texts) {
  const std::string description = texts.shopDescription.Get(itemName);
  if (itemName == "Feed") return Fill(description, Cst::XP_PER_FEED);
  if (!IsPet(itemName)) return description;

  std::string text = Fill(description, 1) + "\n\n" + Colored(texts.level + " 1 :", "#00FFFF") +
                     "\n\n" + PetStatsText(PetStats(itemName, kSoldPetTier, 1), texts);
  if (itemName == "Glacius") text += "\n" + Colored(texts.glaciusTouch, "green");
  if (itemName == "Vulpyro") text += "\n" + Colored(texts.canLearnAnySkill, "green");
  return text;
}

// A name that the catalogue lacks shows as it is, with no description.
void LogMissingTexts(const std::string& itemName, const Texts& texts) {
  // A pet's title is composed by TitleOf without a lookup, so only its description can be missing.
  if (!IsPet(itemName) && !texts.shopTitle.Contains(itemName))
    Log::Warning("Item {} not found in texts.shopTitle", itemName);
  if (!texts.shopDescription.Contains(itemName))
    Log::Warning("Item {} not found in texts.shopDescription", itemName);
}

}  // namespace

void ItemInShop::OnCreate() {
  Texts::Instance().Follow(Ref(this), [this](const Texts&) { OutputTexts(); });
}

void ItemInShop::OnFirstFrame() { LogMissingTexts(itemName, Texts::Instance()); }

void ItemInShop::OutputTexts() {
  const Texts& texts = Texts::Instance();
  title->text = TitleOf(itemName, texts);
  if (sale) {
    sale->SetActive(!saleAmount.empty());
    sale->text = saleAmount + "%\n" + texts.off;
  }
  if (innerText) {
    // An amount of 5 shows as x5, and zero falls back to the localised inner text.
    innerText->text = amount > 0 ? Fill("x{0}", amount) : texts.shopInnerText.Get(itemName);
  }
}

void ItemInShop::Output(const UserData& user) {
  OutputTexts();
  // These two cost more with each one bought.
  if (itemName == "Mastery") goldPrice = Prices::Mastery(user.masteries_bought);
  if (itemName == "Alternate Build") {
    goldPrice = Prices::AlternateBuild(user.number_of_builds);
    // An account with 2 builds sees 3, the number that the next build would have.
    if (alternateBuildNumber) alternateBuildNumber->text = ToText(user.number_of_builds + 1);
  }

  buttonGold->SetActive(goldPrice > 0);
  // An offer without a gold price leaves here with its button hidden, so the button's fields keep
  // their former values.
  if (goldPrice <= 0) return;
  // Gold equal to the price is enough.
  user.gold < goldPrice ? buttonGold->Disable() : buttonGold->Enable();
  buttonGold->title->text = buttonGold->variation2 = WithThousands(goldPrice, Use<Device>().digits);
  buttonGold->methodToStart = "BuyItemWithGold";
  // A variation that is already set wins over the item's name.
  if (buttonGold->variation.empty()) buttonGold->variation = itemName;
  buttonGold->variation3 = itemId;
}

void ItemInShop::OnPointerEnter() {
  if (!itemTooltip) return;
  const Texts& texts = Texts::Instance();
  itemTooltip->OutputShopDetails(texts.shopTypes[itemType], TitleOf(itemName, texts),
                                 DescriptionOf(itemName, texts), rarity);
  PlaceBeside(itemTooltip->Self(), AreaOf(Self()));
}

void ItemInShop::OnPointerExit() {
  if (itemTooltip) itemTooltip->SetActive(false);
}

void ItemInShop::OnHide() { OnPointerExit(); }

}  // namespace tharn
