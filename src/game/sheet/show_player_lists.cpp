// The sheet's lists: equipment, pets, equipped skills and the pages of the inventory.
#include <algorithm>
#include <variant>

#include "base/lists.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/draft_choice_icon.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/mod_icon.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"

namespace tharn {
namespace {

struct Reload {
  std::string_view name;
  bool equipment, equippedSkills, inventory;
};

// "inventoryItems" and "inventorySkills" do the same: what the pages hold depends on the current
// tab, not on the name given here.
constexpr Reload kReloads[] = {
    {"", true, true, true},
    {"items", true, false, true},
    {"skills", false, true, true},
    {"equippedItems", true, false, false},
    {"equippedSkills", false, true, false},
    {"inventoryItems", false, false, true},
    {"inventorySkills", false, false, true},
    {"inventoryAndSkills", false, true, true},
};

using Entry = std::variant<const Item*, const PetData*, const SkillData*>;

// The account's meals, as one item.
Item Meals(int count) {
  Item meals;
  meals.id = 999999;
  meals.name = meals.slot = "Feed";
  meals.special = true;
  // The level carries the number of meals; EntriesOf leaves the item out when it is below 1.
  meals.level = count;
  return meals;
}

// Everything on a tab's pages, but for the placeholders that head each of them.
std::vector<Entry> EntriesOf(const UserData& user, std::string_view tab, const Item& meals) {
  // The entries point into `user` and at `meals`, so both must outlive the list and stay unchanged
  // while it is in use.
  std::vector<Entry> entries;
  if (tab == "skills") {
    for (const SkillData& skill : user.inventorySkills) {
      // Skills without a name are rewards still to be chosen. AddPlaceholders counts them and
      // shows them as one icon.
      if (!skill.skillName.empty()) entries.emplace_back(&skill);
    }
    return entries;
  }
  const bool sold = tab == "sold";
  if (!sold && meals.level >= 1) entries.emplace_back(&meals);
  for (const PetData& pet : user.pets) {
    // Deleted pets go on the "sold" tab and the others on "items". Equipped ones are on neither,
    // as they have their own zone.
    if (!pet.equipped && pet.deleted == sold) entries.emplace_back(&pet);
  }
  for (const Item& item : sold ? user.soldItems : user.inventoryItems) entries.emplace_back(&item);
  return entries;
}

}  // namespace

void ShowPlayer::OutputLists(const std::string& reload, bool tabChanged) {
  // Done whatever is reloaded, so that the tooltip does not go on with an earlier record.
  skillTooltip->user = user;
  const Reload* wanted = FindIf(kReloads, [&](const Reload& row) { return row.name == reload; });
  if (wanted && wanted->equipment) OutputEquipment();
  if (wanted && wanted->equippedSkills) OutputEquippedSkills();
  if (tabChanged || (wanted && wanted->inventory)) OutputInventory();
}

Ref<ItemIcon> ShowPlayer::EquipmentIconFor(const Item& item) const {
  // Subslot "1" and "2" lead to the places with those indexes, and anything else to place 0.
  if (item.IsArtifact()) return artifacts[item.subslot == "1" ? 1 : item.subslot == "2" ? 2 : 0];
  const OrderedMap<std::string_view, Ref<ItemIcon>> places{
      {"helm", helmet}, {"chest", chest},   {"gloves", gloves},     {"pants", pants},
      {"boots", boots}, {"weapon", weapon}, {"necklace", necklace}, {"bracelet", bracelet}};
  return places.Get(item.slot);
}

void ShowPlayer::OutputEquipment() {
  equippedPetsZone->DestroyChildren();
  draftIconsZone->DestroyChildren();
  std::vector<Ref<ItemIcon>> places = equipmentSlots->FindAllInChildren<ItemIcon>(Search::All);
  std::erase_if(places, [](const Ref<ItemIcon>& icon) { return !icon->isFixed; });
  // All the fixed places are emptied before any is filled, and drawn after that, so a place whose
  // item was taken off is drawn empty.
  for (const Ref<ItemIcon>& place : places) place->item = {};

  for (const Item& item : user->equippedItems) {
    if (const Ref<ItemIcon> place = EquipmentIconFor(item)) {
      place->item = item;
    } else if (item.slot.empty() && !item.ability.empty()) {
      Instantiate<DraftChoiceIcon>(draftChoiceIconPrefab, {draftIconsZone})
          .Output(DraftChoiceIcon::PictureOf(item), item.level, 0, Cst::MASTERY_COLOR[item.level],
                  true);
    }
  }
  for (const Ref<ItemIcon>& place : places) {
    place->user = user;
    place->OutputIcon();
  }
  // Bracelets are no longer found, so only those who have one see its place.
  bracelet->Self().Parent()->SetActive(bracelet->HasItem());

  // A copy, because the sorting and padding below must not reach the account's record.
  std::vector<PetData> pets = user->equippedPets;
  std::ranges::stable_sort(pets, {}, &PetData::subslot);
  // Blank pets stand for free slots: one equipped pet and 3 slots give 2 blanks. Taking the larger
  // number keeps resize from dropping a pet. An account without pets gets no blanks.
  if (!user->pets.empty()) pets.resize(std::max(Count(pets), user->pet_slots));
  for (const PetData& pet : pets) AddPet(pet, *equippedPetsZone);
  equippedPetsZone->Parent()->SetActive(!pets.empty() || bracelet->HasItem());
}

void ShowPlayer::OutputEquippedSkills() {
  for (const Ref<SkillSlot>& slot : skillSlots) {
    if (slot->skill) slot->skill->Self().Destroy();
    slot->skill = nullptr;
  }
  for (const SkillData& record : user->equippedSkills) {
    // Records with a slot number outside the array are skipped, and if two name the same slot the
    // first one keeps it.
    if (!IsIndexOf(skillSlots, record.slotEquipped)) continue;
    SkillSlot& slot = *skillSlots[record.slotEquipped];
    if (!slot.skill) slot.skill = AddSkill(record, slot.Self());
  }
  // Every slot is updated, also those left empty, and only once all the skills are in place.
  for (const Ref<SkillSlot>& slot : skillSlots) {
    slot->UpdateLocks();
    slot->UpdateAutocastAnim();
  }
}

void ShowPlayer::OutputInventory() {
  itemSlotsGrid->DestroyChildren();
  // The placeholders are added before the entries, so they head the grid, and they take room on
  // each page: with both present, 32 of 34 places are left.
  const int perPage = itemsPerPage - (IsOwn() && currentTab != "sold" ? AddPlaceholders() : 0);
  const Item meals = Meals(user->feed);
  const std::vector<Entry> entries =
      isForInspects ? std::vector<Entry>() : EntriesOf(*user, currentTab, meals);

  // Rounds up, with at least one page: 70 entries at 32 a page give 3, and none give 1.
  const int pages = std::max(1, (Count(entries) + perPage - 1) / perPage);
  // The list may have shrunk since the last drawing, so the page that was open may be gone.
  inventoryCurrentPage = Clamp(inventoryCurrentPage, 1, pages);
  previousPage->SetActive(inventoryCurrentPage > 1);
  nextPage->SetActive(inventoryCurrentPage < pages);
  pageNumber->text = pages > 1 ? Fill("{0} / {1}", inventoryCurrentPage, pages) : "";

  const int first = perPage * (inventoryCurrentPage - 1);
  // The last page may be short: with 70 entries at 32 a page, page 3 runs from 64 to 69.
  for (int i = first; i < std::min(first + perPage, Count(entries)); ++i) {
    if (const auto* item = std::get_if<const Item*>(&entries[i])) {
      AddItem(**item);
    } else if (const auto* pet = std::get_if<const PetData*>(&entries[i])) {
      AddPet(**pet, *itemSlotsGrid);
    } else {
      AddSkill(*std::get<const SkillData*>(entries[i]), *itemSlotsGrid);
    }
  }
}

int ShowPlayer::AddPlaceholders() {
  const int rewards = std::ranges::count(user->inventorySkills, "", &SkillData::skillName);
  if (rewards > 0) {
    auto& reward = Instantiate<Skill>(_skill, {itemSlotsGrid});
    reward.Self().name.clear();
    StartRoutine(reward.CreateIcon({.numItems = rewards, .inTransform = reward.Self()}));
  }
  const std::vector<ModData>& rolls = user->emptyMods;
  if (!rolls.empty()) {
    auto& icon = Instantiate<ModIcon>(modIconPrefab, {itemSlotsGrid});
    // One icon stands for all the rolls. It carries the one with the lowest id, and the label
    // gives their number.
    icon.modData = std::ranges::min(rolls, {}, &ModData::id);
    icon.numItems->text = ToText(Count(rolls));
  }
  // From 0 to 2, one for each kind of icon and not for each reward or roll.
  return (rewards > 0) + !rolls.empty();
}

void ShowPlayer::AddItem(const Item& item) {
  auto& icon = Instantiate<ItemIcon>(_itemIcon, {itemSlotsGrid});
  icon.item = item;
  icon.user = user;
  icon.OutputIcon({.disabled = item.sold_time > 0,
                   .sold = item.sold_time > 0,
                   .failSold = item.price < item.min_price,
                   .currentPrice = item.price});
}

void ShowPlayer::AddPet(const PetData& pet, Object& parent) {
  auto& icon = Instantiate<ItemIcon>(petIconPrefab, {parent});
  // May be one of the blanks that OutputEquipment adds for free slots.
  icon.pet = pet;
  icon.user = user;
  icon.OutputPetIcon();
}

Skill& ShowPlayer::AddSkill(const SkillData& record, Object& parent) {
  auto& skill = Instantiate<Skill>(_skill, {parent});
  skill.Self().name = record.skillName;
  skill.id = record.id;
  skill.slotEquipped = record.slotEquipped;
  skill.belongsToUser = true;
  skill.SkillVariables(user.get(), {.updateValues = true});
  skill.UpdateValues(user.get());
  skill.BuildDescription();
  StartRoutine(skill.CreateIcon({.disabled = isForInspects, .inTransform = skill.Self()}));
  // OutputEquippedSkills keeps this in its slot, to destroy it at the next redraw. The inventory
  // ignores it, as its skills go with the grid's children.
  return skill;
}

}  // namespace tharn
