// The character sheet: header, stats, equipment, pets, skills and the paged inventory. A sheet has
// one role for its whole life: the player's own, a draft character's, or another player's.
//
//   sheet->OutputFields("items");
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/account_totals.h"

namespace tharn {

class BreedingScreen;
class ButtonLoading;
class ChooseSkill;
class FullAuto;
class Image;
class ItemIcon;
class ItemTooltip;
class Label;
class Lifewell;
class OnClick;
class ShowSkillDetails;
class Skill;
class SkillSlot;
struct Item;
struct PetData;
struct SkillData;
struct UserData;

// Marks the object under which the sheets of inspected players are made.
class InspectPlayerGO : public Component {};

class ShowPlayer : public Component {
 public:
  static constexpr int itemsPerPage = 34;

  std::shared_ptr<UserData> user;
  bool isForDrafts = false;
  bool isForInspects = false;  // from the first output of another player's record
  std::string currentTab;      // "items", "skills" or "sold"
  int inventoryCurrentPage = 1;
  bool currentlyDragging = false;
  Ref<ChooseSkill> chooseSkill;  // without: the scene's

  // Drawing (show_player.cpp, show_player_header.cpp, show_player_lists.cpp)

  // `showUser` is a player to inspect. `reload` names the lists to rebuild: empty for all, "items",
  // "skills", "equippedItems", "equippedSkills", "inventoryItems", "inventorySkills" or
  // "inventoryAndSkills"; anything else rebuilds none.
  void OutputFields(std::string tab, std::shared_ptr<UserData> showUser = {},
                    bool isEndgame = false, std::string reload = {});
  void ShowCurrentDraft(std::shared_ptr<UserData> draftUser);
  void Show();
  // Out of sight, but still active: it goes on being redrawn, and lends its tooltips.
  void Hide();
  void hideTooltips();
  // For a few seconds.
  void ShowExplanation();
  void UpdateHeatButtons();
  void UpdateCoopButton();
  // Opens the choice of a skill that the player has won or, given a roll, of a mod.
  void OpenChoice(const ModData* modData = nullptr, bool withAnim = false);

  // Requests (show_player_requests.cpp). Each is followed by a refresh and a redraw.

  // `type` is "item" or "pet".
  void Unequip(int id, std::string type);
  void Feed(int petId);
  void FeedAll();
  void Breed(const PetData& first, const PetData& second);
  void ChangeAutocast(int id);

  void OnShow() override;

  // Wired by the scene

  Template _itemIcon, petIconPrefab, _skill, modIconPrefab, draftChoiceIconPrefab, enemyIconPrefab;

  Ref<Object> body;  // all but the tooltips
  Ref<Object> inspect, nextTharn, showUpcomingEnemies, post80, builds, switchBuildsExplanation;
  Ref<Label> playerName, level, xpText, hardcoreAndTier, tharn, totalMasteryText, rankText;
  Ref<Label> health, moveSpeed, castSpeed, power, range, aoe, betterLoots, gold;
  Ref<Image> characterFront;
  std::array<Ref<Image>, 5> stars;
  Ref<Lifewell> xpBar, pveEloBar;
  std::vector<Ref<OnClick>> selectBuildButtons;

  Ref<Object> equipmentSlots, equippedPetsZone, draftIconsZone;
  Ref<ItemIcon> helmet, chest, gloves, pants, boots, weapon, necklace, bracelet;
  std::array<Ref<ItemIcon>, 3> artifacts;
  std::array<Ref<SkillSlot>, 13> skillSlots;  // by slot number
  Ref<FullAuto> fullAuto;

  Ref<Object> itemSlotsGrid, newSale, marketExplained;
  Ref<OnClick> itemsTab, skillsTab, soldTabs, previousPage, nextPage, deleteAll;
  Ref<Label> pageNumber;
  Ref<Object> sellZone, buyZone, feedZone, dropZoneIndicator;
  Ref<BreedingScreen> breedingScreen;

  Ref<OnClick> startTharnButton, plusHeat, minusHeat;
  Ref<ButtonLoading> startTharnOriginalText;
  Ref<Object> startTharnAnim, coopBlock;
  Ref<Label> difficulty, coop;

  Ref<ItemTooltip> itemTooltip, itemTooltip2;
  Ref<ShowSkillDetails> skillTooltip;

 private:
  bool IsOwn() const { return !isForDrafts && !isForInspects; }
  void OutputTabs();

  void OutputIdentity();
  void OutputBuilds();
  void OutputLevel();
  void OutputRank();
  void OutputStats();
  void OutputStartButton(bool isEndgame);
  void OfferToPlayAgain(const std::string& mode);
  void ShowHeat(bool shown);

  void OutputLists(const std::string& reload, bool tabChanged);
  void OutputEquipment();
  void OutputEquippedSkills();
  void OutputInventory();
  int AddPlaceholders();  // gives their number
  Ref<ItemIcon> EquipmentIconFor(const Item& item) const;
  void AddItem(const Item& item);
  void AddPet(const PetData& pet, Object& parent);
  Skill& AddSkill(const SkillData& record, Object& parent);
};

}  // namespace tharn
