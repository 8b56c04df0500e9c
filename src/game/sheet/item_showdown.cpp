/*
 * Shows one looted item in a panel, with its tooltip, its icon, a comparison with the worn piece
 * and the buttons. Output works on its own copy of the item, so marking that copy as equipped
 * steers the buttons, the icon and the texts without changing the caller's item. The panel is made
 * active last, after its parts are filled.
 */
#include "game/sheet/item_showdown.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

// Each bound belongs to the higher grade: 49 gives 1, 50 gives 2 and 500 gives 4.
int LootGrade(int gearPower) {
  return gearPower < 50 ? 1 : gearPower < 200 ? 2 : gearPower < 500 ? 3 : 4;
}

// Finding an artifact again raises the one that is worn.
bool RaisesWornArtifact(const Item& item, const UserData& user) {
  return item.IsArtifact() && item.level > 1 &&
         FindIf(user.equippedItems, [&](const Item& worn) { return worn.name == item.name; });
}

}  // namespace

void ItemShowdown::Output(Item item, bool anim) {
  const Texts& texts = Texts::Instance();
  const std::shared_ptr<UserData> user = SessionUser();
  itemId = item.id;
  if (RaisesWornArtifact(item, *user)) item.equipped = 1;

  reasonText->text =
      item.MF_when_looted > 0 ? Fill(texts.mfWhenLooted, item.MF_when_looted) : std::string();
  if (item.IsArtifact() && item.deleted) reasonText->text += "\n" + texts.checkSoldTab;

  for (const Ref<OnClick>& button : {equip, sell, equipSell}) {
    // A worn item offers no buttons. For an unworn artifact, equip stays usable while both selling
    // buttons are disabled.
    button->SetActive(item.equipped == 0);
    (button != equip && item.IsArtifact()) ? button->Disable() : button->Enable();
  }

  itemIcon->item = item;
  itemIcon->user = user;
  itemIcon->OutputIcon({.disabled = true});
  tooltip->Output(item, user.get());
  comparison->SetActive(false);
  if (const Item* worn = WornInPlaceOf(item)) comparison->Output(*worn, user.get(), true);

  // The panel is reused, so the former animation goes even when no new one is played.
  animSpot->DestroyChildren();
  if (anim && item.Rarity() >= 0) {
    Instantiate(SkinLoader::Instance().ItemLootAnim(LootGrade(item.gear_power)), {animSpot});
  }
  SetActive(true);
}

void ItemShowdown::Hide() { SetActive(false); }

}  // namespace tharn
