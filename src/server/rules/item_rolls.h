// Makes items, and says what they are worth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/item.h"

namespace tharn {
class Random;
}

namespace tharn::server {

struct Drop {
  int itemLevel = 1;
  int betterLoots = 0;
  std::string guardian{};             // whose set it is likeliest to belong to
  std::vector<std::string> skills{};  // of the finder, which its bonuses favour
};

// Equipment of any kind, or an artifact of level 1.
Item RollItem(Random& random, const Drop& drop);
// Plain equipment for one slot.
Item RollEquipment(Random& random, const Drop& drop, std::string_view slot);

// The artifact that has the ability.
Item MakeArtifact(std::string_view ability, int level);
// A scroll or a potion.
Item MakeConsumable(std::string_view kind);

int SalePrice(const Item& item);
// What an offer costs after that many hours. Below Prices::MarketFloor it has expired.
int MarketPrice(int worth, int hoursListed);
// How long until an offer costs at most that; past its expiry when it never will.
int HoursUntilPrice(int worth, int price);

}  // namespace tharn::server
