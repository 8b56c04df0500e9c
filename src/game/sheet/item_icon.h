// One item or one pet, wherever the game shows it, with its tooltips and the requests about it.
// Set `item` or `pet`, and then call the output of that kind.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/item.h"
#include "game/data/pet_data.h"

namespace tharn {

class Image;
class ItemShowdown;
class ItemTooltip;
class Label;
class Lifewell;
class OnClick;
class ShowPlayer;
struct UserData;

struct ItemIconOptions {
  bool disabled = false;  // cannot be dragged
  int price = 0;          // above 0 for a listing of the market
  bool sold = false, failSold = false;
  int currentPrice = 0;  // of the player's own offer
  bool showEquippedText = false;
};

struct PetIconOptions {
  bool lootAnim = false;
  bool disabled = false;
  bool showUpgrade = false;  // the tooltip adds what the last level brought
};

class ItemIcon : public Component {
 public:
  // The other of the two stays empty, with an id of -1; in an empty place both do.
  Item item;
  PetData pet;
  std::shared_ptr<UserData> user;  // without: the session's
  Ref<ItemShowdown> itemShowdown;  // the loot panel that it opens in place of a tooltip
  // Without `itemTooltip`, it takes those of its sheet or else the scene's.
  Ref<ItemTooltip> itemTooltip, itemTooltip2;
  int subSlot = -1;      // of a place for an artifact
  bool isFixed = false;  // belongs to the scene, which refills it, so no request destroys it
  bool disabled = false;
  bool showUpgrade = false;

  // Wired by the template. Those after the first three may be absent.
  Ref<Image> icon, bg, border;
  Ref<Label> abilityLevel, petLevel, soldText, currentPriceText, equipped, nameText, statsText;
  Ref<Object> badges;  // the skills that it improves or knows
  Template badge;
  Ref<Object> itemAnim1, itemAnim2, hungry;
  Ref<Lifewell> xpBar;
  Ref<OnClick> buyButton;

  bool HasItem() const { return item.id >= 0; }
  bool HasPet() const { return pet.id >= 0; }

  void OutputIcon(const ItemIconOptions& options = {});
  void OutputPetIcon(const PetIconOptions& options = {});
  void showTooltips();
  void hideTooltips();

  // Requests (item_icon_requests.cpp). They outlive the icon, and a refresh follows every answer.
  void Equip(int subslot, int sellPrevious);
  void SellItem();
  void TakeBack();
  void Claim();

  void OnHide() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerPress() override;

 private:
  const UserData& Account();
  void Clear();
  void OutputBadges();
  void AddBadge(const std::string& skillName, int level, int colorStep, bool lit);
  void OutputOffer(const ItemIconOptions& options);
  void OutputListing(int price);
  void AskToReset();

  bool showsTooltips_ = false;
  RoutineHandle claiming_;
};

// Whether the sell-all button of the loot screen sells this.
bool IsSoldWithAll(const Item& item);
// The loot screen offers to sell all at once only where there is more than one thing to sell.
inline constexpr int kLootsWorthSellingAll = 2;
// What the player wears in the slot of an item that is not worn, or null.
const Item* WornInPlaceOf(const Item& item);

}  // namespace tharn
