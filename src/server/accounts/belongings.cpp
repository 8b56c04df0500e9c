/*
 * Fills a UserData with skills, items and pets, using the ids and the build already in it. Skills
 * and worn items go by character and build, while the inventory and the pets go by account. Lists
 * that are appended to rather than assigned should be empty at the start.
 */
#include "server/accounts/belongings.h"

#include <algorithm>
#include <functional>

#include "server/storage/database.h"

namespace tharn::server {

void ReadSkills(Database& db, UserData& user) {
  auto skills = db.All<SkillData>(
      "SELECT * FROM skills WHERE user_id = ? AND build = ? ORDER BY slotEquipped, id", user.id,
      user.current_build);
  auto mods = db.All<ModData>(
      "SELECT mods.*, skillName AS skill_name FROM skills JOIN mods ON skill_id = skills.id "
      "WHERE user_id = ? AND build = ? ORDER BY mods.id",
      user.id, user.current_build);
  // Both queries pick skills by the same character and build, so the search finds the skill of
  // each mod. Mods are attached first because the loop below moves the skills out of this list.
  for (ModData& mod : mods) {
    auto& list = mod.chosen.empty() ? user.emptyMods
                                    : std::ranges::find(skills, mod.skill_id, &SkillData::id)->mods;
    list.push_back(std::move(mod));
  }
  for (SkillData& skill : skills) {
    (skill.slotEquipped >= 0 ? user.equippedSkills : user.inventorySkills)
        .push_back(std::move(skill));
  }
}

void ReadEquipment(Database& db, UserData& user) {
  user.equippedItems = db.All<Item>(
      "SELECT items.*, subslot, 1 AS equipped FROM equipment JOIN items ON items.id = item_id "
      "WHERE character_id = ? AND build = ?",
      user.id, user.current_build);
}

void ReadInventory(Database& db, UserData& user) {
  // Only what this character wears in this build is left out, so an item worn in another build is
  // still listed.
  user.inventoryItems = db.All<Item>(
      "SELECT * FROM items WHERE user_id = ? "
      "AND id NOT IN (SELECT item_id FROM equipment WHERE character_id = ? AND build = ?) ORDER BY "
      "id DESC",
      user.main_id, user.id, user.current_build);
  // Sold items are few, so the others stay where they were read.
  const auto sold =
      std::ranges::stable_partition(user.inventoryItems, std::logical_not(), &Item::deleted);
  // With items 9, 8 and 7, of which 8 is sold, the list now reads 9, 7, 8 and `sold` covers the
  // last one.
  user.soldItems.insert(user.soldItems.end(), std::move_iterator(sold.begin()),
                        std::move_iterator(sold.end()));
  user.inventoryItems.erase(sold.begin(), sold.end());
}

void ReadPets(Database& db, UserData& user) {
  user.pets = db.All<PetData>("SELECT *, subslot >= 0 AS equipped FROM pets WHERE user_id = ?",
                              user.main_id);
  // These are copies; `pets` keeps the equipped ones too.
  std::ranges::copy_if(user.pets, std::back_inserter(user.equippedPets), &PetData::equipped);
  std::ranges::sort(user.equippedPets, {}, &PetData::subslot);
}

}  // namespace tharn::server
