// The floating panel that describes an item, a pet or an offer of the shop. Every output shows it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
struct Item;
struct PetData;
struct UserData;

class ItemTooltip : public Component {
 public:
  // Wired by the scene.
  Ref<Label> title, total, stats, worth, flavor;
  Ref<Object> goldCoin;
  Ref<Image> background, glow;

  // `showUser` is the account that the texts compare with; without, the session's. `second` marks
  // the worn item beside the one that is pointed at.
  void Output(const Item& item, const UserData* showUser = nullptr, bool second = false);
  void Output(const PetData& pet, bool showUpgrade);
  // `rarity` is a step of Cst::MASTERY_COLOR.
  void OutputShopDetails(std::string itemType, std::string thisTitle, std::string description,
                         int rarity);

  // The value of an artifact's ability at a level.
  static std::string CalculateAbilityValue(std::string_view ability, int level);

 private:
  struct Content;
  void Present(const Content& content);
};

}  // namespace tharn
