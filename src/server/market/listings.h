// An item's offer on the market. Its price is never stored: it follows from its age.
#pragma once

#include <optional>
#include <vector>

#include "game/data/item.h"
#include "server/clock.h"

namespace tharn::server {

class Database;

struct Listing {
  int item_id = 0;
  int gear_power = 0;
  Seconds listed_at = 0;
  Seconds sold_time = 0;
  int sold_price = 0;

  THARN_RECORD(item_id, gear_power, listed_at, sold_time, sold_price)

  bool IsSold() const { return sold_time > 0; }
  int Price(Seconds now) const;
  bool HasExpired(Seconds now) const;
  // The price fell at its last full hour, less than ten minutes ago.
  bool HasNewPrice(Seconds now) const;
  // Fills in the item's market fields.
  void Describe(Item& item, Seconds now) const;
};

// Offers that were listed at this moment or before have expired.
Seconds ExpiryLine(Seconds now);

// A listing is also tagged with its slot, its set and the skills that it improves.
inline constexpr const char* kAnyTag = "any";
inline constexpr const char* kUniqueTag = "unique";
inline constexpr const char* kInstancesTag = "instances";

void MarkSold(Database& db, int itemId, int price, Seconds now);
void ListItem(Database& db, const Item& item, Seconds now);
std::optional<Listing> FindListing(Database& db, int itemId);
void AddMarketPrices(Database& db, std::vector<Item>& soldItems, Seconds now);

}  // namespace tharn::server
