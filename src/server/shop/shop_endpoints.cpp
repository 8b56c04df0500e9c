/*
 * Sells goods, masteries, builds and skins for gold, or skins for tokens, and lets a character
 * wear what the account owns. The endpoints read the form, find the price and take the payment
 * before handing anything over. A failed Require ends the call, so the code after it can rely on
 * its condition. Skins belong to the account, while the one worn is saved with the character.
 */
#include "server/shop/shop_endpoints.h"

#include "base/lists.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/items/inventory.h"
#include "server/pets/kennel.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"
#include "server/rules/pet_growth.h"
#include "server/skills/builds.h"

namespace tharn::server {
namespace {

const Cst::SkinEntry& SkinNamed(const std::string& name) {
  const Cst::SkinEntry* skin = Prices::FindSkin(name);
  Require(skin, Status::NotFound, "There is no such skin.");
  return *skin;
}

// A skin with a price of 0 belongs to everybody and has no row in the table.
bool Owns(Call& call, const Cst::SkinEntry& skin) {
  return skin.goldPrice == 0 || call.db.Exists("SELECT 1 FROM skins WHERE user_id = ? AND skin = ?",
                                               call.account.id, skin.skinName);
}

void AcquireSkin(Call& call, const Cst::SkinEntry& skin, bool withToken) {
  // Comes before the payment, so nobody pays twice for a skin. It also turns away purchases of
  // free skins, which count as owned.
  Require(!Owns(call, skin), Status::Conflict, "You own that already.");
  if (withToken) {
    Require(skin.type != "Aura", Status::Conflict, "A token does not buy an aura.");
    Require(call.account.skin_tokens > 0, Status::Conflict, "You have no token.");
    AddSkinTokens(call.db, call.account.id, -1);
  } else {
    SpendGold(call.db, call.account.id, skin.goldPrice);
  }
  call.db.Run("INSERT INTO skins (user_id, skin) VALUES (?, ?)", call.account.id, skin.skinName);
}

void BuyMastery(Call& call) {
  CharacterRow& character = call.character;
  Require(character.tharn >= Cst::MINIMUM_THARN_FOR_BUY_MASTERY || !character.is_old_system,
          Status::Forbidden, "Finish Act 1 to unlock");
  // The price depends on how many were bought before: the third is priced with 2, and the count
  // then becomes 3. The update below must follow, or the next one would cost the same.
  SpendGold(call.db, call.account.id, Prices::Mastery(character.masteries_bought++));
  call.db.Update("characters", character);
  AddOfferToEveryBuild(call.db, character, OfferKind::Upgrade);
}

// Gets exactly the XP for level 1, so it arrives hatched, with its first lesson rolled and its
// newborn meals. The empty list means that it can inherit nothing.
PetData HatchedBossPet(Random& random, std::string_view kind) {
  PetData pet = MakeEgg(random, kind, balance::kShopBossPetTier);
  GrowPet(random, pet, PetData::GetXpForLevel(1), {});
  return pet;
}

// The last branch takes any other name for a consumable, so a new kind of goods needs a branch of
// its own above it.
void Deliver(Call& call, const Cst::ShopEntry& entry) {
  const int account = call.account.id;
  const std::string_view name = entry.itemName;
  if (name == "Egg") {
    GivePet(call, account, RollShopEgg(call.random));
  } else if (Contains(Cst::BOSSES, name)) {
    GivePet(call, account, HatchedBossPet(call.random, name));
  } else if (name == "Feed") {
    AddMeals(call.db, account, entry.amount);
  } else if (name == "Skin Token") {
    AddSkinTokens(call.db, account, 1);
  } else if (name == "Extra Pet Slot") {
    // The gold is already spent here, so this refusal relies on the changes of a refused call
    // being undone.
    Require(call.account.pet_slots < Cst::MAX_PET_SLOTS, Status::Conflict,
            "You have all the pet slots.");
    call.db.Run("UPDATE accounts SET pet_slots = pet_slots + 1 WHERE id = ?", account);
  } else {
    GiveItem(call.db, account, MakeConsumable(name));
  }
}

}  // namespace

std::string BuyFromShop(Call& call) {
  const std::string name = call.form.Text("itemName");
  // Called for its check alone: gold is the only currency accepted here.
  call.form.OneOf("currency", {"gold"});
  if (const Cst::ShopEntry* entry = Prices::FindShopEntry(name)) {
    SpendGold(call.db, call.account.id, entry->goldPrice);
    Deliver(call, *entry);
  } else if (name == "Mastery") {
    BuyMastery(call);
  } else if (name == "Alternate Build") {
    BuyBuild(call.db, call.character);
  } else {
    // A name that matched nothing above must be a skin, and an unknown one ends as NotFound in
    // SkinNamed.
    AcquireSkin(call, SkinNamed(name), false);
  }
  return "Bought.";
}

std::string BuySkin(Call& call) {
  AcquireSkin(call, SkinNamed(call.form.Text("skin")),
              call.form.OneOf("currency", {"gold", "token"}) == "token");
  return "Skin bought.";
}

std::string SelectSkin(Call& call) {
  // The type of the skin decides where it goes, so an aura and a skin can be worn together and
  // choosing one leaves the other.
  const Cst::SkinEntry& skin = SkinNamed(call.form.Text("skin"));
  Require(Owns(call, skin), Status::Forbidden, "You do not own that.");
  (skin.type == "Aura" ? call.character.aura : call.character.skin) = skin.skinName;
  call.db.Update("characters", call.character);
  return "Skin selected.";
}

}  // namespace tharn::server
