#include "server/market/market_endpoints.h"

#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/items/inventory.h"
#include "server/market/listings.h"
#include "server/rules/item_rolls.h"
#include "server/skills/builds.h"

namespace tharn::server {
namespace {

constexpr int kMostShown = 150;  // five pages

struct Search {
  int maxPrice = Form::kMax;
  std::vector<std::string> tags;    // an offer needs them all; the rarest comes first
  std::vector<std::string> skills;  // and one of these, if there are any
};

// The page sends the key of the skill's text: "fireTrap" for "Fire Trap".
std::string SkillOfKey(const std::string& key) {
  const auto* name = FindIf(Cst::ALL_SKILLS_PLAYERS, [&](std::string_view skill) {
    return ToLower(Replace(skill, " ", "")) == ToLower(key);
  });
  Require(name, Status::BadRequest, "There is no such skill.");
  return std::string(*name);
}

Search ReadSearch(Call& call) {
  const Form& form = call.form;
  Search search;
  if (const int limit = form.IntOr("maxPrice", 0, 0); limit > 0) search.maxPrice = limit;
  if (form.Has("set")) search.tags.push_back(form.Text("set"));
  if (form.Flag("unique")) search.tags.push_back(kUniqueTag);
  if (form.Flag("instances")) search.tags.push_back(kInstancesTag);
  if (const std::string key = form.TextOrEmpty("skillWanted"); key == "ownedSkills") {
    for (const SkillData& skill : SkillsIn(call.db, Build::Current(call.character)))
      search.skills.push_back(skill.skillName);
  } else if (!key.empty()) {
    search.tags.push_back(SkillOfKey(key));
  }
  if (form.Has("slot")) search.tags.push_back(form.Text("slot"));
  if (search.tags.empty()) search.tags.push_back(kAnyTag);
  return search;
}

// The highest worth up to `limit` that may have a match; 0 when there is none.
int NextWorth(Database& db, const Search& search, int limit) {
  return *db.One<int>("SELECT max(gear_power) FROM listing_tags WHERE tag = ? AND gear_power <= ?",
                      search.tags.front(), limit);
}

// Among offers of one worth the price depends only on the age, so a price limit is a range of the
// index. The cheapest come first.
std::vector<Listing> MatchesOfWorth(Call& call, const Search& search, int worth, int limit) {
  const Seconds cheapEnough = call.now - HoursUntilPrice(worth, search.maxPrice) * kHour;
  return call.db.All<Listing>(
      "SELECT * FROM listing_tags offer "
      "WHERE tag = ?1 AND gear_power = ?2 AND listed_at > ?3 AND listed_at <= ?4 "
      "AND (SELECT total(tag IN (SELECT value FROM json_each(?5))) = json_array_length(?5) "
      "  AND (?6 = '[]' OR max(tag IN (SELECT value FROM json_each(?6)))) "
      "  FROM listing_tags WHERE item_id = offer.item_id) "
      "AND (SELECT user_id FROM items WHERE id = item_id) <> ?7 "
      "ORDER BY listed_at LIMIT ?8",
      search.tags.front(), worth, ExpiryLine(call.now), cheapEnough, ToJson(search.tags),
      ToJson(search.skills), call.account.id, limit);
}

Item ListedItem(Database& db, const Listing& listing) {
  Item item = *db.One<Item>("SELECT * FROM items WHERE id = ?", listing.item_id);
  item.deleted = false;
  return item;
}

}  // namespace

// The best items that the price limit allows come first.
std::string ListMarket(Call& call) {
  const Search search = ReadSearch(call);
  ItemList offers;
  for (int worth = NextWorth(call.db, search, search.maxPrice / Prices::MarketFloor(1));
       worth > 0 && Count(offers.list) < kMostShown;
       worth = NextWorth(call.db, search, worth - 1)) {
    for (const Listing& listing :
         MatchesOfWorth(call, search, worth, kMostShown - Count(offers.list)))
      listing.Describe(offers.list.emplace_back(ListedItem(call.db, listing)), call.now);
  }
  return offers.list.empty() ? "[]" : ToJson(offers);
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
  MarkSold(call.db, item.id, price, call.now);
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

// The sale itself stands: the seller keeps what the shop paid, and gives up the buyer's share.
std::string WithdrawUnsoldListings(Call& call) {
  call.db.Run(
      "DELETE FROM items WHERE user_id = ? AND EXISTS "
      "(SELECT 1 FROM listings WHERE item_id = items.id AND sold_time = 0)",
      call.account.id);
  return "Unsold offers withdrawn.";
}

}  // namespace tharn::server
