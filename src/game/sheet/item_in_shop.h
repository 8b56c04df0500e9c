// One offer of the shop or of the skins page, with its price button and its tooltip.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class ItemTooltip;
class Label;
class OnClick;
struct UserData;

class ItemInShop : public Component {
 public:
  // The offer.
  std::string itemName;  // a key of the shop's titles and descriptions
  std::string itemType;  // a key of `shopTypes`, or empty
  std::string saleAmount;
  std::string itemId;
  int rarity = 1;
  int goldPrice = 0;
  int amount = 0;

  // Wired by the scene; the last three may be absent.
  Ref<OnClick> buttonGold;
  Ref<ItemTooltip> itemTooltip;
  Ref<Label> title, innerText, alternateBuildNumber, sale;

  void Output(const UserData& user);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnHide() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

 private:
  void OutputTexts();
};

}  // namespace tharn
