// The dialog that hands over the world boss's prize after a login.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/data/item.h"

namespace tharn {

class ItemShowdown;
class Label;

class WBReward : public Component {
 public:
  Ref<Label> dialog1, dialog2;
  Ref<ItemShowdown> itemShowdown;

  // Opens as soon as the pets' news is out of the way.
  void Output(std::string dialog1Text, std::string dialog2Text, Item item);

 private:
  Routine WaitUser(std::string dialog1Text, std::string dialog2Text, Item item);
};

}  // namespace tharn
