/*
 * Computes gold prices from the constants and tables in Cst. Counts and masteries are clamped
 * before use, so values outside the tables get the nearest valid price.
 */
#include "game/data/prices.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/lists.h"
#include "base/maths.h"

namespace tharn::Prices {
namespace {

int Doubled(int price, int times) {
  constexpr int kMostDoublings = 8;
  // The clamp keeps the shift valid and the result within an int: 20000 doubled eight times is
  // 5120000.
  return price << Clamp(times, 0, kMostDoublings);
}

int PerMastery(int price, int mastery) { return ToInt(1.0 * price * std::max(mastery, 1)); }

}  // namespace

const Cst::ShopEntry* FindShopEntry(std::string_view itemName) {
  return FindIf(Cst::SHOP_ENTRIES, [&](const auto& entry) { return entry.itemName == itemName; });
}

const Cst::SkinEntry* FindSkin(std::string_view skin) {
  return FindIf(Cst::SKIN_ENTRIES,
                [&](const auto& entry) { return entry.skinId == skin || entry.skinName == skin; });
}

// The ninth mod and later ones cost as much as the eighth.
int NextMod(int ownMods) { return Cst::modPrices[Clamp(ownMods, 0, Count(Cst::modPrices) - 1)]; }

int Reshape(int mastery) { return PerMastery(Cst::RESHAPE_PRICE, mastery); }

int ReshapeRefund(int ownMods) {
  const auto first = Cst::modPrices.begin();
  // The upper bound is the full count, not the last index, because it marks the end of the sum.
  // Three mods add up to 4100 and give back 2050.
  const int paid = std::accumulate(first, first + Clamp(ownMods, 0, Count(Cst::modPrices)), 0);
  return RoundToInt(paid * Cst::MOD_CASHBACK);
}

int RerollOffer(bool isMastery, int mastery) {
  return PerMastery(Cst::PRICE_REROLL, isMastery ? 1 : mastery);
}

int Mastery(int bought) { return Doubled(Cst::INITIAL_MASTERY_PRICE, bought); }

int AlternateBuild(int buildsOwned) {
  // The first build is not counted, so owning one or none gives the base price and owning two
  // doubles it.
  return Doubled(Cst::ALTERNATE_BUILD_FIRST, std::max(buildsOwned, 1) - 1);
}

// Must match MARKET_MAX_VALUE. A negative base with this exponent would give NaN, hence the max. A
// worth of 50 starts at 773 and may sink to 400.
int MarketStart(int gearPower) { return RoundToInt(std::pow(std::max(gearPower, 0), 1.7)); }

int MarketFloor(int gearPower) { return ToInt(8.0 * std::max(gearPower, 0)); }

}  // namespace tharn::Prices
