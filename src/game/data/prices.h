// What everything costs in gold. No request carries a price: the client shows these and the server
// charges them.
#pragma once

#include <array>
#include <string_view>

namespace tharn {

namespace Cst {

// A skill's first mod, its second, and so on.
inline constexpr std::array modPrices{300, 800, 3000, 20000, 50000, 100000, 200000, 300000};
inline constexpr float MOD_CASHBACK = 0.5f;
inline constexpr int PRICE_REROLL_MOD = 2000;
inline constexpr int PRICE_REROLL = 250;
inline constexpr int RESHAPE_PRICE = 250;
inline constexpr int INITIAL_MASTERY_PRICE = 1000;
inline constexpr int MINIMUM_THARN_FOR_BUY_MASTERY = 65;
inline constexpr int ALTERNATE_BUILD_FIRST = 20000;
inline constexpr int ACT_2_GOLD_COST = 20000;
inline constexpr int ACT_3_GOLD_COST = 33000;
inline constexpr int DRAFT_COST = 0;
inline constexpr int SKIP_GOLD_PRICE_MOD = 8;
inline constexpr int MAX_PET_SLOTS = 4;

// An offer on the market starts at the first formula of the item's worth and sinks to the second.
inline constexpr std::string_view MARKET_MAX_VALUE = "x^1.7";
inline constexpr std::string_view MARKET_MIN_VALUE = "8*x";
inline constexpr int MARKET_MIN_POWER = 50;
inline constexpr int MARKET_PERCENT_SELLER = 50;

struct ShopEntry {
  std::string_view itemName;
  int goldPrice = 0;
  int amount = 0;  // Above 0 for what is sold in a bundle.
};

inline constexpr std::array<ShopEntry, 9> SHOP_ENTRIES{{
    {"Egg", 3000},
    {"Feed", 25000, 5000},
    {"Mastery Reset Scroll", 5000},
    {"Skill Reset Potion", 10000},
    {"Skin Token", 15000},
    {"Extra Pet Slot", 200000},
    {"Glacius", 100000},
    {"Luci", 130000},
    {"Vulpyro", 150000},
}};

struct SkinEntry {
  std::string_view skinId;    // As a purchase names it.
  std::string_view skinName;  // As the account's list of skins names it.
  std::string_view type;      // "Skin" or "Aura".
  int goldPrice = 0;          // 0: everyone owns it.
};

inline constexpr std::array<SkinEntry, 9> SKIN_ENTRIES{{
    {"Diana", "Diana", "Skin", 0},
    {"Alaric", "Alaric", "Skin", 0},
    {"Uruk", "Uruk", "Skin", 5000},
    {"Korgar", "Korgar", "Skin", 10000},
    {"Lila", "Lila", "Skin", 10000},
    {"Talos", "Talos", "Skin", 20000},
    {"Skelli", "Skelli", "Skin", 30000},
    {"ukognos", "Aura of Ukognos", "Aura", 500000},
    {"light", "Aura of Light", "Aura", 500000},
}};

}  // namespace Cst

namespace Prices {

// Null for what the shop does not sell.
const Cst::ShopEntry* FindShopEntry(std::string_view itemName);
// By id or by name.
const Cst::SkinEntry* FindSkin(std::string_view skin);

// The next mod of a skill that has `ownMods` already.
int NextMod(int ownMods);
// What reshaping a skill costs, and what it gives back for the skill's mods.
int Reshape(int mastery);
int ReshapeRefund(int ownMods);
// Another roll of a level-up offer; `mastery` is that of its first card.
int RerollOffer(bool isMastery, int mastery);
// Both double with each one bought.
int Mastery(int bought);
int AlternateBuild(int buildsOwned);

// Where the price of an item of that worth starts on the market, and how far it may sink.
int MarketStart(int gearPower);
int MarketFloor(int gearPower);

}  // namespace Prices
}  // namespace tharn
