// What dropping an item or a pet means.
#include "base/log.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/drag_drop.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/show_player.h"

namespace tharn {

// The first zone that matches in this order decides, so an icon over two zones gets one meaning.
// Food branches off before the zones are tested and can only be eaten.
bool DragDrop::DropItem(const Hits& hits) {
  if (sheet_->isForDrafts) return false;
  const Item& item = itemIcon->item;
  const PetData& pet = itemIcon->pet;
  if (item.slot == "Feed") return DropMeal(hits);

  const bool worn = item.equipped == 1 || pet.equipped;
  if (hits.First<ItemSell>()) {
    itemIcon->SellItem();
    // The sale is requested in both cases, but a worn icon reports false and so does not wait in
    // the sell zone.
    return !worn;
  }
  if (hits.First<ItemBuy>()) {
    itemIcon->TakeBack();
    return true;
  }
  // An equip zone settles the drop: a worn item there returns false, and the breeding and unequip
  // zones below are not tried.
  if (hits.First<DDEquipZone>()) return !worn && DropOnEquipment(hits);

  // A worn pet with one breed left therefore stays worn when dropped on an unequip zone, while one
  // with none left is taken off.
  const bool breeds = itemIcon->HasPet() && pet.breeds_left > 0;
  if (const Ref<BreedingSlot> place = hits.First<BreedingSlot>(); place && breeds) {
    sheet_->breedingScreen->Put(pet, place->Self());
  } else if (hits.First<UnequipZone>() && worn && !breeds) {
    itemIcon->HasPet() ? sheet_->Unequip(pet.id, "pet") : sheet_->Unequip(item.id, "item");
  }
  return false;
}

bool DragDrop::DropMeal(const Hits& hits) {
  if (hits.First<FeedAll>()) {
    sheet_->FeedAll();
    return true;
  }
  // An egg has level 0, so the search passes over it to the next icon under the pointer.
  const Ref<ItemIcon> eater =
      hits.First<ItemIcon>([](const ItemIcon& icon) { return icon.pet.GetLevel() >= 1; });
  if (eater) sheet_->Feed(eater->pet.id);
  return static_cast<bool>(eater);
}

bool DragDrop::DropOnEquipment(const Hits& hits) {
  // A sale cannot be worn: the drop brings it back, like one on the take-back zone.
  if (itemIcon->item.deleted || (itemIcon->HasPet() && itemIcon->pet.deleted)) {
    itemIcon->TakeBack();
    Log::Info("Rebuy deleted cos tried to equip it");
  } else if (itemIcon->HasPet()) {
    // The new pet takes the subslot of a worn pet under the pointer. Without one, -1 goes out as
    // the subslot.
    const Ref<ItemIcon> replaced =
        hits.First<ItemIcon>([](const ItemIcon& icon) { return icon.pet.equipped; });
    if (replaced) Log::Info("Equipping pet in subslot {}", replaced->pet.subslot);
    itemIcon->Equip(replaced ? replaced->pet.subslot : -1, 0);
  } else {
    const Ref<ItemIcon> place =
        hits.First<ItemIcon>([](const ItemIcon& icon) { return icon.subSlot != -1; });
    itemIcon->Equip(place ? place->subSlot : -1, 0);
  }
  return true;
}

}  // namespace tharn
