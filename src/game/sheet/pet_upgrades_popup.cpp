/*
 * Presents pets that have gained a level, as icons and, for a single pet, with a text. A pet that
 * has just reached level 1 first shows an egg, and a delayed call then swaps it for the icon, the
 * tier text and the OK button.
 */
#include "game/sheet/pet_upgrades_popup.h"

#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

constexpr float kHatchingSeconds = 3.5f;

// The session's account keeps pets in two lists, and a match is cleared in both. The popup's own
// copies keep their levelup for the texts.
void MarkAsTold(int petId) {
  const std::shared_ptr<UserData> user = SessionUser();
  for (std::vector<PetData>* list : {&user->pets, &user->equippedPets}) {
    for (PetData& pet : *list) {
      if (pet.id == petId) pet.levelup = 0;
    }
  }
}

}  // namespace

void PetUpgradesPopup::Output(std::vector<PetData> pets) {
  // A hatching still pending from an earlier output would otherwise overwrite this dialog.
  CancelAllCalls();
  ShowEgg(false);
  petShowdown->DestroyChildren();
  for (const PetData& pet : pets) {
    AddIcon(pet);
    MarkAsTold(pet.id);
  }

  // Of several pets, only the icons speak.
  dialog->SetActive(pets.size() == 1);
  if (pets.size() == 1) {
    dialog->text = PetLevelupText(pets[0], Texts::Instance());
    // Replaces the level-up text written just above.
    if (pets[0].GetLevel() == 1) ShowHatching(pets[0]);
  }
  SetActive(true);
  PlayInterfaceSound("small-levelup");
}

void PetUpgradesPopup::ShowHatching(const PetData& pet) {
  ShowEgg(true);
  dialog->text = Fill(Texts::Instance().hasHatched, pet.type);
  // The tier and type are captured by value because the pet belongs to Output's list, which is
  // gone when the call runs.
  CallLater("ShowHatchedEggContent", kHatchingSeconds, [this, tier = pet.tier, type = pet.type] {
    dialog->text = Trim(Fill(Texts::Instance().itsATierX, tier, type));
    ShowEgg(false);
  });
}

void PetUpgradesPopup::ShowEgg(bool shown) {
  hatchedEgg->SetActive(shown);
  petShowdown->SetActive(!shown);
  buttonOk->SetActive(!shown);
}

void PetUpgradesPopup::AddIcon(const PetData& pet) {
  auto& icon = Instantiate<ItemIcon>(petIcon, {petShowdown});
  icon.pet = pet;
  icon.itemTooltip = tooltip;
  icon.OutputPetIcon({.disabled = true, .showUpgrade = true});
  // A skill learnt or upgraded counts from level 2 on; a fresh hatchling gets the ordinary
  // animation.
  const bool learnt = (!pet.newSkill.empty() || !pet.upgradedSkill.empty()) && pet.GetLevel() >= 2;
  (learnt ? icon.itemAnim2 : icon.itemAnim1)->SetActive(true);
}

}  // namespace tharn
