#include "server/market/listings.h"

#include "base/maths.h"
#include "game/data/prices.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"
#include "server/storage/database.h"

namespace tharn::server {

Seconds ExpiryLine(Seconds now) { return now - (balance::kMarketHours + 1) * kHour; }

int Listing::Price(Seconds now) const {
  return IsSold() ? sold_price : MarketPrice(gear_power, ToInt((now - listed_at) / kHour));
}

bool Listing::HasExpired(Seconds now) const { return !IsSold() && listed_at <= ExpiryLine(now); }

void Listing::Describe(Item& item, Seconds now) const {
  item.market_id = item_id;
  item.price = Price(now);
  item.min_price = Prices::MarketFloor(gear_power);
  item.selling_since = ToInt(listed_at);
  item.sold_time = ToInt(sold_time);
}

std::optional<Listing> FindListing(Database& db, int itemId) {
  return db.One<Listing>(
      "SELECT listings.*, gear_power FROM listings JOIN items ON id = item_id WHERE item_id = ?",
      itemId);
}

void AddMarketPrices(Database& db, std::vector<Item>& soldItems, Seconds now) {
  for (Item& item : soldItems) {
    if (item.gear_power < Cst::MARKET_MIN_POWER) continue;
    if (const auto listing = FindListing(db, item.id)) listing->Describe(item, now);
  }
}

}  // namespace tharn::server
