/*
 * Draws a tile from the account it is given and describes it in a tooltip while the pointer is
 * over it. Output decides which buttons show and what each one carries. The tooltip reuses the
 * title and bonus that Output wrote, so Output has to run first.
 */
#include "game/menu/skin_item.h"

#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/placing.h"

namespace tharn {
namespace {

// Empty for what only changes the looks.
std::string BonusOf(std::string_view skinName, const Texts& texts) {
  const std::string* stat = skinName == "Aura of Ukognos" ? &texts.power
                            : skinName == "Aura of Light" ? &texts.health
                                                          : nullptr;
  return stat ? Fill("<color=green>+10% {0} {1}</color>", texts.total, *stat) : "";
}

// Diana and Alaric count as owned without an entry in the account's skins.
bool Owns(const UserData& user, std::string_view skinName) {
  return skinName == "Diana" || skinName == "Alaric" ||
         std::ranges::find(user.skins, skinName, &Skin::skin) != user.skins.end();
}

}  // namespace

void SkinItem::Output(const UserData& user) {
  const Texts& texts = Texts::Instance();
  title->text = texts.skinTitle[entry.skinName];
  bonus->text = BonusOf(entry.skinName, texts);
  bonus->SetActive(!bonus->text.empty());

  const bool isAura = entry.type == "Aura";
  const bool owned = Owns(user, entry.skinName);
  // An aura is compared with the aura worn and a skin with the skin worn, so one of each can be
  // selected.
  const bool worn = (isAura ? user.aura : user.skin) == entry.skinName;
  buttonSelect->SetActive(owned);
  worn ? buttonSelect->Selected() : buttonSelect->Enable();
  buttonSelect->title->text = worn ? texts.selected : texts.select;
  buttonSelect->variation = entry.skinName;

  // A price of 0 hides the button. Too little gold only disables it: 500 gold is enough for a
  // price of 500.
  buttonGold->SetActive(!owned && entry.goldPrice > 0);
  user.gold < entry.goldPrice ? buttonGold->Disable() : buttonGold->Enable();
  // variation2 gets the same formatted text as the title, not a plain number.
  buttonGold->title->text = buttonGold->variation2 =
      WithThousands(entry.goldPrice, Use<Device>().digits);
  // This button carries the skin's id, while the other two carry its name.
  buttonGold->variation = entry.skinId;

  // Tokens pay for skins but not for auras.
  buttonToken->SetActive(!owned && !isAura && user.skin_tokens > 0);
  buttonToken->variation = entry.skinName;
}

void SkinItem::OnPointerEnter() {
  const Texts& texts = Texts::Instance();
  std::string description = texts.skinDescription.Get(entry.skinName);
  if (!bonus->text.empty()) description += "\n\n" + bonus->text;
  itemTooltip->OutputShopDetails(texts.shopTypes["Permanent"], title->text, description, rarity);
  PlaceBeside(itemTooltip->Self(), AreaOf(Self()));
}

void SkinItem::OnPointerExit() {
  // OnHide comes here too, so a tile hidden under the pointer doesn't leave its tooltip behind.
  if (itemTooltip) itemTooltip->SetActive(false);
}

}  // namespace tharn
