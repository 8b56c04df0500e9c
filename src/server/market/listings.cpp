/*
 * Keeps the market's offers in two tables: one row per offer in listings, and one row per tag in
 * listing_tags, which repeats the power and listing time so that a search can filter on them
 * there. Price, expiry and the new-price mark are worked out from the listing time on every
 * request, so nothing has to be updated as an offer ages.
 */
#include "server/market/listings.h"

#include <set>

#include "base/maths.h"
#include "game/data/prices.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"
#include "server/storage/database.h"

namespace tharn::server {
namespace {

// Long enough to be seen by whoever browses the market now and then, short enough that the mark
// means something: every offer's price falls once an hour.
constexpr Seconds kNewPriceSpan = 10 * kMinute;

}  // namespace

// The extra hour lets the price reached after kMarketHours full hours stand for an hour of its own
// before the offer expires.
Seconds ExpiryLine(Seconds now) { return now - (balance::kMarketHours + 1) * kHour; }

int Listing::Price(Seconds now) const {
  return IsSold() ? sold_price : MarketPrice(gear_power, ToInt((now - listed_at) / kHour));
}

bool Listing::HasExpired(Seconds now) const { return !IsSold() && listed_at <= ExpiryLine(now); }

bool Listing::HasNewPrice(Seconds now) const {
  if (IsSold() || HasExpired(now)) return false;
  const Seconds age = now - listed_at;
  // At an age of 2 h 9 min the remainder is 9 min and the mark shows; at 2 h 10 min it is gone. In
  // the first hour no price has fallen yet.
  return age >= kHour && age % kHour < kNewPriceSpan;
}

void Listing::Describe(Item& item, Seconds now) const {
  item.market_id = item_id;
  item.price = Price(now);
  item.min_price = Prices::MarketFloor(gear_power);
  item.selling_since = ToInt(listed_at);
  item.sold_time = ToInt(sold_time);
  item.recent_price_update = HasNewPrice(now);
}

void ListItem(Database& db, const Item& item, Seconds now) {
  db.Insert("listings", Listing{item.id, item.gear_power, now});
  // A set, because the market search counts matching rows per item: a skill improved twice must
  // still give one row.
  std::set<std::string> tags{kAnyTag, item.slot, item.set_name};
  if (!item.name.empty()) tags.insert(kUniqueTag);
  for (const auto& bonus : item.Masteries()) tags.insert(bonus.skill);
  for (const ModData& mod : item.Mods()) {
    tags.insert(mod.skill_name);
    if (mod.chosen == "instances") tags.insert(kInstancesTag);
  }
  tags.erase("");
  for (const std::string& tag : tags)
    db.Run("INSERT INTO listing_tags VALUES (?, ?, ?, ?)", item.id, tag, item.gear_power, now);
}

void MarkSold(Database& db, int itemId, int price, Seconds now) {
  db.Run("UPDATE listings SET sold_time = ?, sold_price = ? WHERE item_id = ?", now, price, itemId);
  // Searches start from the tags, so this hides the offer, while its listing stays for the seller
  // to claim.
  db.Run("DELETE FROM listing_tags WHERE item_id = ?", itemId);
}

std::optional<Listing> FindListing(Database& db, int itemId) {
  return db.One<Listing>("SELECT * FROM listings WHERE item_id = ?", itemId);
}

void AddMarketPrices(Database& db, std::vector<Item>& soldItems, Seconds now) {
  for (Item& item : soldItems) {
    if (item.gear_power < Cst::MARKET_MIN_POWER) continue;
    if (const auto listing = FindListing(db, item.id)) listing->Describe(item, now);
  }
}

}  // namespace tharn::server
