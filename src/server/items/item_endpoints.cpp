/*
 * Handles the requests to equip, unequip, sell and take back items and pets. Selling only marks a
 * row as deleted, so that taking back can clear the mark; older marked rows are purged at the next
 * sale. Handlers fetch what the form names through OwnItem or OwnPet before they change it. A
 * refusal halfway through a list undoes the whole request.
 */
#include "server/items/item_endpoints.h"

#include "base/lists.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/items/inventory.h"
#include "server/market/listings.h"
#include "server/pets/kennel.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"

namespace tharn::server {
namespace {

constexpr int kArtifactPlaces = 3;
constexpr std::size_t kMostSoldAtOnce = 500;

// A batch uses this to skip items, while Sell uses it to refuse them.
bool CanBeSold(const Item& item) { return !item.IsArtifact() && !item.special; }

// Pays the price and takes the item off wherever it is worn, in any build. The purge at the end
// skips the newest kSoldKept - 1 other sold items, by id, and removes the rest; with the item just
// sold that makes kSoldKept. Items with a listing neither count nor go, since the listing still
// refers to them.
void Sell(Call& call, const Item& item) {
  Database& db = call.db;
  Require(CanBeSold(item), Status::Conflict, "That item cannot be sold.");
  // A repeated request ends here, so the gold is paid once.
  if (item.deleted) return;
  db.Run("UPDATE items SET deleted = 1 WHERE id = ?", item.id);
  db.Run("DELETE FROM equipment WHERE item_id = ?", item.id);
  AddGold(db, item.user_id, SalePrice(item));
  if (item.gear_power >= Cst::MARKET_MIN_POWER) ListItem(db, item, call.now);
  // What was just sold is always kept, however old it is: it may have been a slip.
  db.Run(
      "DELETE FROM items WHERE id IN (SELECT id FROM items WHERE user_id = ? AND deleted AND id <> "
      "? "
      "AND id NOT IN (SELECT item_id FROM listings) ORDER BY id DESC LIMIT -1 OFFSET ?)",
      item.user_id, item.id, balance::kSoldKept - 1);
}

void TakeBack(Call& call, const Item& item) {
  Database& db = call.db;
  if (!item.deleted) return;
  // A listed item can be taken back until a buyer has it, and this is checked before any gold
  // moves.
  Require(!db.Exists("SELECT 1 FROM listings WHERE item_id = ? AND sold_time > 0", item.id),
          Status::Conflict, "Somebody has bought that item.");
  // The same price that the sale paid.
  SpendGold(db, item.user_id, SalePrice(item));
  // The listing goes along with the mark, or the item could be bought while its owner has it
  // again.
  db.Run("DELETE FROM listings WHERE item_id = ?", item.id);
  db.Run("UPDATE items SET deleted = 0 WHERE id = ?", item.id);
}

// Also takes the pet out of its place, which -1 stands for. No gold changes hands for pets.
void DeletePet(Call& call, const PetData& pet) {
  call.db.Run("UPDATE pets SET deleted = 1, subslot = -1 WHERE id = ?", pet.id);
  call.db.Run(
      "DELETE FROM pets WHERE id IN (SELECT id FROM pets WHERE user_id = ? AND deleted AND id <> ? "
      "ORDER BY id DESC LIMIT -1 OFFSET ?)",
      pet.user_id, pet.id, balance::kSoldKept - 1);
}

// The condition on `deleted` keeps a repeated request from resetting aged_at on a pet that is
// already back.
void RestorePet(Call& call, const PetData& pet) {
  call.db.Run("UPDATE pets SET deleted = 0, aged_at = ? WHERE id = ? AND deleted", call.now,
              pet.id);
}

std::optional<int> WornAt(Call& call, const std::string& slot, int subslot) {
  return call.db.One<int>(
      "SELECT item_id FROM equipment WHERE character_id = ? AND build = ? AND slot = ? AND subslot "
      "= ?",
      call.character.id, call.character.current_build, slot, subslot);
}

// The place that the form names, or else the artifact's own, the first free one or the last.
int ArtifactPlace(Call& call, const Item& artifact) {
  const int named = call.form.IntOr("subslot", -1, -1, kArtifactPlaces - 1);
  if (named >= 0) return named;
  // The first pass looks for the artifact itself, the second for an empty place, as two empty
  // optionals compare equal. With 7, nothing and 9 worn, artifact 9 stays at place 2 and artifact
  // 4 goes to place 1. If all three are taken, place 2 is replaced.
  for (const std::optional<int> occupant : {std::optional(artifact.id), std::optional<int>()}) {
    for (int place = 0; place < kArtifactPlaces; ++place) {
      if (WornAt(call, artifact.slot, place) == occupant) return place;
    }
  }
  return kArtifactPlaces - 1;
}

}  // namespace

std::string Equip(Call& call) {
  if (call.form.Has("pet_id")) {
    EquipPet(call, OwnPet(call, call.form.Int("pet_id")),
             call.form.IntOr("subslot", -1, -1, call.account.pet_slots - 1));
    return "Pet equipped.";
  }
  const Item item = OwnItem(call, call.form.Int("itemid"));
  Require(!item.deleted && !item.special, Status::Conflict, "That item cannot be worn.");
  const int subslot = item.IsArtifact() ? ArtifactPlace(call, item) : 0;
  // Must be read before WearItem overwrites the place.
  const auto previous = WornAt(call, item.slot, subslot);
  WearItem(call.db, call.character, item, subslot);
  // Putting on what is already worn there must not sell it, hence the comparison of ids.
  if (call.form.Flag("sell_previous") && previous && previous != item.id && CanBeSold(item))
    Sell(call, OwnItem(call, *previous));
  return "Item equipped.";
}

std::string Unequip(Call& call) {
  Require(call.form.IntOr("draft_id", -1) <= 0, Status::Conflict, "Draft cards stay on.");
  const int id = call.form.Int("id");
  if (call.form.OneOf("type", {"item", "pet"}) == "pet") {
    // OwnPet runs before the update, so another account's pet is refused untouched.
    call.db.Run("UPDATE pets SET subslot = -1 WHERE id = ?", OwnPet(call, id).id);
  } else {
    // Only the current build is changed; the item stays on in the others.
    call.db.Run("DELETE FROM equipment WHERE item_id = ? AND character_id = ? AND build = ?",
                OwnItem(call, id).id, call.character.id, call.character.current_build);
  }
  return "Unequipped.";
}

std::string SellOrTakeBack(Call& call) {
  const bool takesBack = call.form.Flag("buy");
  // A positive pet id decides the request, and item ids sent with it are not read.
  if (const int petId = call.form.IntOr("petid", -1); petId > 0) {
    (takesBack ? RestorePet : DeletePet)(call, OwnPet(call, petId));
    return "Done.";
  }
  std::vector<int> ids = call.form.Ints("itemids", kMostSoldAtOnce);
  // The single id joins the list, so one loop serves both forms of the request.
  if (const int id = call.form.IntOr("itemid", -1); id > 0) ids.push_back(id);
  // The loot panel lists an egg or a potion among its items; they are not for sale.
  const bool isBatch = call.form.Has("itemids");
  bool hasTraded = false;
  for (const int id : ids) {
    if (id <= 0) continue;
    const Item item = OwnItem(call, id);
    // Sent alone, such an item goes on to Sell and is refused there; in a batch it would otherwise
    // undo the sale of all the others.
    if (isBatch && !CanBeSold(item)) continue;
    (takesBack ? TakeBack : Sell)(call, item);
    // Set even if the item was already in the wanted state, so repeating a request also answers
    // "Done."
    hasTraded = true;
  }
  return hasTraded ? "Done." : "Missing Item ID to sell.";
}

}  // namespace tharn::server
