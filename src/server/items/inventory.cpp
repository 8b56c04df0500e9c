/*
 * Reads, stores and equips items straight in the database; the only check of ownership is the one
 * in OwnItem.
 */
#include "server/items/inventory.h"

#include "server/api/call.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"

namespace tharn::server {

Item OwnItem(Call& call, int id) {
  // Another account's item and an unknown id get the same answer.
  const auto item =
      call.db.One<Item>("SELECT * FROM items WHERE id = ? AND user_id = ?", id, call.account.id);
  Require(item.has_value(), Status::NotFound, "That is not your item.");
  return *item;
}

Item GiveItem(Database& db, int accountId, Item item) {
  const auto owned =
      item.IsArtifact()
          ? db.One<Item>("SELECT * FROM items WHERE user_id = ? AND slot = 'artifact' AND name = ?",
                         accountId, item.name)
          : std::nullopt;
  // The owned copy sets the level and the level of the incoming item is ignored: owning level 2
  // gives 3, and at the maximum it stays.
  if (owned)
    item = MakeArtifact(item.ability, std::min(owned->level + 1, balance::kMaxArtifactLevel));
  item.user_id = accountId;
  // Keeping the old id means that equipment rows naming it still hold.
  item.id = owned ? owned->id : db.Insert("items", item);
  if (owned) db.Update("items", item);
  return item;
}

void WearItem(Database& db, const CharacterRow& character, const Item& item, int subslot) {
  db.Run(
      "INSERT OR REPLACE INTO equipment (character_id, build, slot, subslot, item_id) "
      "VALUES (?, ?, ?, ?, ?)",
      character.id, character.current_build, item.slot, subslot, item.id);
}

}  // namespace tharn::server
