#include "server/market/market_endpoints.h"

#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/items/inventory.h"
#include "server/market/listings.h"
#include "server/skills/builds.h"

namespace tharn::server {
namespace {

constexpr int kMostShown = 150;     // five pages
constexpr int kMostPriced = 5'000;  // how many matches a price limit is tried on

// The skills that an item must improve one of, as "|Fireball|Surge|"; empty for any item.
std::string WantedSkills(Call& call) {
  const std::string key = ToLower(call.form.TextOrEmpty("skillWanted"));
  if (key.empty()) return "";
  std::vector<std::string> names;
  if (key == "ownedskills") {
    for (const SkillData& skill : SkillsIn(call.db, Build::Current(call.character)))
      names.push_back(skill.skillName);
  } else {
    // The page sends the key of the skill's text: "fireTrap" for "Fire Trap".
    const auto* name = FindIf(Cst::ALL_SKILLS_PLAYERS, [&](std::string_view skill) {
      return ToLower(Replace(skill, " ", "")) == key;
    });
    Require(name, Status::BadRequest, "There is no such skill.");
    names.emplace_back(*name);
  }
  return "|" + Join(names, "|") + "|";
}

std::vector<Listing> NewestMatches(Call& call, int limit) {
  const Form& form = call.form;
  return call.db.All<Listing>(
      "SELECT listings.*, gear_power FROM listings CROSS JOIN items ON id = item_id "
      "WHERE sold_time = 0 AND listed_at > ?1 AND user_id <> ?2 "
      "AND ?3 IN ('', slot) AND ?4 IN ('', set_name) AND (NOT ?5 OR name <> '') "
      "AND (NOT ?6 OR skill_instance_type_amount > 0 "
      "  OR 'instances' IN (mod_type1, mod_type2, mod_type3)) "
      "AND (?7 = '' OR instr(?7, '|' || mod_skill1 || '|') OR instr(?7, '|' || skill_mastery1 || "
      "'|') "
      "  OR instr(?7, '|' || mod_skill2 || '|') OR instr(?7, '|' || skill_mastery2 || '|') "
      "  OR instr(?7, '|' || mod_skill3 || '|') OR instr(?7, '|' || skill_mastery3 || '|')) "
      "ORDER BY listed_at DESC LIMIT ?8",
      ExpiryLine(call.now), call.account.id, form.TextOrEmpty("slot"), form.TextOrEmpty("set"),
      form.Flag("unique"), form.Flag("instances"), WantedSkills(call), limit);
}

Item ListedItem(Database& db, const Listing& listing) {
  Item item = *db.One<Item>("SELECT * FROM items WHERE id = ?", listing.item_id);
  item.deleted = false;
  return item;
}

}  // namespace

std::string ListMarket(Call& call) {
  const int maxPrice = call.form.IntOr("maxPrice", 0, 0);
  ItemList offers;
  for (const Listing& listing : NewestMatches(call, maxPrice > 0 ? kMostPriced : kMostShown)) {
    if (maxPrice > 0 && listing.Price(call.now) > maxPrice) continue;
    listing.Describe(offers.list.emplace_back(ListedItem(call.db, listing)), call.now);
    if (Count(offers.list) == kMostShown) break;
  }
  return offers.list.empty() ? "[]" : ToJson(offers, Defaults::Omit);
}

std::string BuyFromMarket(Call& call) {
  const auto listing = FindListing(call.db, call.form.Int("item_id"));
  Require(listing && !listing->IsSold() && !listing->HasExpired(call.now), Status::Conflict,
          "That item is no longer for sale.");
  const Item item = ListedItem(call.db, *listing);
  Require(item.user_id != call.account.id, Status::Conflict, "That is your own item.");
  const int price = listing->Price(call.now);
  SpendGold(call.db, call.account.id, price);
  GiveItem(call.db, call.account.id, item);
  call.db.Run("UPDATE listings SET sold_time = ?, sold_price = ? WHERE item_id = ?", call.now,
              price, item.id);
  return "Item bought.";
}

std::string ClaimListing(Call& call) {
  const auto listing = FindListing(call.db, OwnItem(call, call.form.Int("item_id")).id);
  Require(listing && (listing->IsSold() || listing->HasExpired(call.now)), Status::Conflict,
          "There is nothing to claim.");
  call.db.Run("DELETE FROM items WHERE id = ?", listing->item_id);
  if (!listing->IsSold()) return "Removed.";
  const int share = ToInt(listing->sold_price * (Cst::MARKET_PERCENT_SELLER / 100.0));
  AddGold(call.db, call.account.id, share);
  return std::to_string(share);
}

std::string CheckSales(Call& call) {
  const bool hasSold = call.db.Exists(
      "SELECT 1 FROM items CROSS JOIN listings ON item_id = id WHERE user_id = ? AND sold_time > 0",
      call.account.id);
  return hasSold ? "Items to Claim." : "No items to claim.";
}

std::string RemoveExpiredListings(Call& call) {
  call.db.Run(
      "DELETE FROM items WHERE user_id = ? AND EXISTS "
      "(SELECT 1 FROM listings WHERE item_id = items.id AND sold_time = 0 AND listed_at <= ?)",
      call.account.id, ExpiryLine(call.now));
  return "Expired offers removed.";
}

}  // namespace tharn::server
