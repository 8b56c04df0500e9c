// Tells the player which pets have hatched or gained a level since the account was last read.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/pet_data.h"

namespace tharn {

class ItemTooltip;
class Label;

class PetUpgradesPopup : public Component {
 public:
  // Wired by the scene.
  Ref<Label> dialog;
  Ref<Object> petShowdown, hatchedEgg, buttonOk;
  Ref<ItemTooltip> tooltip;
  Template petIcon;

  // Also clears `levelup` on the session's records of these pets.
  void Output(std::vector<PetData> pets);

 private:
  void ShowHatching(const PetData& pet);
  void ShowEgg(bool shown);
  void AddIcon(const PetData& pet);
};

}  // namespace tharn
