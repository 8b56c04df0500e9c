// The loot panel: a fresh item with its tooltip, and the buttons that equip or sell it.
#pragma once

#include "engine/scene/component.h"
#include "game/data/item.h"

namespace tharn {

class ItemIcon;
class ItemTooltip;
class Label;
class OnClick;

class ItemShowdown : public Component {
 public:
  int itemId = -1;  // of the item shown last

  // Wired by the scene.
  Ref<Label> reasonText;
  Ref<ItemTooltip> tooltip;
  Ref<ItemTooltip> comparison;  // for what is worn in the same slot
  Ref<ItemIcon> itemIcon;
  Ref<Object> animSpot;
  Ref<OnClick> sell, equip, equipSell;

  void Output(Item item, bool anim);
  void Hide();
};

}  // namespace tharn
