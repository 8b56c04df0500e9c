/*
 * Sets every tile from the session's account, and hides the offers that IsOnSale turns down. Skin
 * tiles are not filtered here, as they choose their own buttons.
 */
#include "game/menu/page_shop.h"

#include "game/data/user_data.h"
#include "game/menu/skin_item.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

bool IsOnSale(std::string_view itemName, const UserData& user) {
  // The offer goes once the account holds the maximum number of slots.
  if (itemName == "Extra Pet Slot") return user.pet_slots < Cst::MAX_PET_SLOTS;
  return itemName != "Alternate Build" && itemName != "Mastery";
}

}  // namespace

void StorePage::Output() {
  const std::shared_ptr<UserData> user = SessionUser();
  for (const Ref<ItemInShop>& offer : Self().FindAllInChildren<ItemInShop>(Search::All)) {
    offer->SetActive(IsOnSale(offer->itemName, *user));
    offer->Output(*user);
  }
  for (const Ref<SkinItem>& tile : Self().FindAllInChildren<SkinItem>()) tile->Output(*user);
}

}  // namespace tharn
