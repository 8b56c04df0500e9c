// The tile of a skin or an aura: it is bought there, and then chosen there.
#pragma once

#include "engine/scene/component.h"
#include "game/data/prices.h"

namespace tharn {

class ItemTooltip;
class Label;
class OnClick;
struct UserData;

class SkinItem : public Component {
 public:
  Cst::SkinEntry entry;
  int rarity = 1;

  Ref<OnClick> buttonSelect, buttonGold, buttonToken;
  Ref<Label> title, bonus;
  Ref<ItemTooltip> itemTooltip;

  void Output(const UserData& user);

  void OnHide() override { OnPointerExit(); }
  void OnPointerEnter() override;
  void OnPointerExit() override;
};

}  // namespace tharn
