/*
 * Rolls items against a budget of worth and prices them by the worth they end up with. RollItem
 * picks the kind; RollEquipment draws the budget, rolls stats by it and lets AddFeatures spend
 * what remains. Set pieces and uniques start from such equipment and are weighed again after their
 * changes, while artifacts take their worth from their level. SalePrice reads the stored
 * gear_power; the market functions take a worth as a plain number.
 */
#include "server/rules/item_rolls.h"

#include <cmath>

#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/rules/balance.h"
#include "server/rules/chance.h"
#include "server/rules/skill_rolls.h"

namespace tharn::server {
namespace {

constexpr int kPlainIcons = 8;
constexpr auto kSkillTypes =
    Cst::Names("fire", "ice", "electric", "physical", "projectile", "buff");

// What each feature adds to an item's worth, beside its stats.
constexpr int kModWorth[] = {0, 8, 16, 30};
constexpr int kInstanceModWorth = 40;
constexpr int kSkillLevelWorth = 10;
constexpr int kTypeLevelWorth = 25;
constexpr int kTypeMasteryWorth = 90;
constexpr int kAbilityWorth = 10;
constexpr int kSetWorth = 40;
constexpr int kUniqueWorth = 100;
constexpr int kArtifactLevelWorth = 25;
// A weapon worth exactly 5 is drawn as a relic.
constexpr int kLeastWorth = 6;
// The worth from which stats can roll their highest.
constexpr float kWorthOfFullStats = 70;

struct Stat {
  int Item::* field;
  int highest;

  bool operator==(const Stat&) const = default;
};
constexpr Stat kHealth{&Item::health, Cst::ITEM_MAX_HEALTH};
constexpr Stat kPower{&Item::power, Cst::ITEM_MAX_POWER};
constexpr Stat kMoveSpeed{&Item::moveSpeed, Cst::ITEM_MAX_MOVESPEED};
constexpr Stat kRange{&Item::range, 15};
constexpr Stat kArea{&Item::aoe, 15};
constexpr Stat kCastSpeed{&Item::castSpeed, 15};
constexpr Stat kBetterLoots{&Item::mf, 40};

struct Slot {
  std::string_view name;
  Stat mainStat;
};
constexpr Slot kSlots[] = {{"helm", kHealth},     {"chest", kHealth}, {"gloves", kCastSpeed},
                           {"boots", kMoveSpeed}, {"weapon", kPower}, {"pants", kHealth},
                           {"necklace", kPower}};

struct Artifact {
  std::string_view name;
  std::string_view ability;
};
constexpr Artifact kArtifacts[] = {
    {"Windwhisper Bolts", "Faster Projectiles"},
    {"Gravity's Favor", "Faster Drops"},
    {"Arcane Foresight", "Faster Cast Speed"},
    {"Tidalpush Talisman", "Projectile Knockback"},
    {"Eternal Hourglass", "Longer Durations"},
    {"Tear of the World-Tree", "Better Buffs"},
    {"Curseweaver's Grimoire", "Better Debuffs"},
    {"Voidgaze Mask", "Longer Stuns"},
    {"Sharpstar Handle", "Piercing Projectiles"},
    {"Rubyred Heart", "Revive once"},
    {"Prismatic Talisman", "Better Loots"},
    {"Sabertooth Pendant", "Stronger Backstabs"},
    {"Sorcerer's Eye", "Stronger Magic Crits"},
    {"Thunderstruck", "Stun Resist"},
    {"Ironclad", "Knockback Resist"},
    {"Leafwalker", "Slow Resist"},
};

struct Unique {
  std::string_view name;
  std::string_view slot;
  std::string_view ability;
};
constexpr Unique kUniques[] = {
    {"Shako", "helm", "Better Loots"},
    {"Sacred Armor", "chest", "Stun Resist"},
    {"Frostburn", "gloves", "Slow Resist"},
    {"War Travelers", "boots", "Knockback Resist"},
    {"Ethereal Weave", "pants", "Cooldown on Teleport"},
    {"Thunder Fury", "weapon", "Your cut skills are also electric"},
    {"Stones of Jordan", "necklace", ""},
};

// Better loots count half: total stats of 40, 10 better loots and a plain mod of tier 2 make 40 +
// 5 + 16 = 61.
int Worth(const Item& item) {
  int worth = item.GetTotalStats() + item.mf / 2 + item.plusSkill * kTypeLevelWorth +
              item.skill_mastery_type_amount * kTypeMasteryWorth;
  for (const ModData& mod : item.Mods())
    worth += kModWorth[mod.tier] + (mod.chosen == "instances" ? kInstanceModWorth : 0);
  for (const auto& bonus : item.Masteries()) worth += bonus.amount * kSkillLevelWorth;
  if (!item.ability.empty()) worth += kAbilityWorth;
  if (!item.set_name.empty()) worth += kSetWorth;
  if (!item.name.empty()) worth += kUniqueWorth;
  return std::max(worth, kLeastWorth);
}

// Better loots count in full at first, and ever less.
float Luck(const Drop& drop) { return std::sqrt(1 + drop.betterLoots / 50.f); }

float RollBudget(Random& random, const Drop& drop) {
  const int level = std::min(drop.itemLevel, balance::kMaxItemLevel);
  float budget =
      (balance::kBaseWorth + balance::kWorthPerItemLevel * level) * random.Float(0.7f, 1.2f);
  // The first miss ends the loop, and three hits in a row multiply the budget by about 4.9. Luck
  // is 1 with no better loots and 2 at 150, which lifts each chance from 15 to 30 percent.
  for (int i = 0; i < 3 && random.Chance(balance::kLuckyChance * Luck(drop)); ++i)
    budget *= balance::kLuckyFactor;
  return budget;
}

void AddStats(Random& random, Item& item, Stat mainStat, float budget) {
  // The square root favours cheap items: a budget of 17.5, a quarter of the full 70, still gives
  // half strength.
  const float strength = std::sqrt(std::min(budget / kWorthOfFullStats, 1.f));
  std::vector<Stat> stats{kHealth, kPower, kMoveSpeed, kRange, kArea, kCastSpeed, kBetterLoots};
  // Without this the main stat could be drawn here and then rolled a second time below.
  std::erase(stats, mainStat);
  // One side stat below a budget of 30, two from 30 and three from 45.
  stats = DrawDifferent(random, stats, Clamp(ToInt(budget / 15), 1, 3));
  stats.push_back(mainStat);
  for (const auto& [field, highest] : stats)
    item.*field = std::max(1, RoundToInt(highest * strength * random.Float(0.4f, 1)));
}

std::string PickSkill(Random& random, const Drop& drop) {
  return !drop.skills.empty() && random.Chance(0.7f)
             ? random.Pick(drop.skills)
             : std::string(random.Pick(Cst::ALL_SKILLS_PLAYERS));
}

void AddSkillLevel(Random& random, Item& item, const Drop& drop, float spare) {
  // std::tie makes tuples of references, so assigning to skill and amount writes into the item.
  // The first unused slot is filled; with all three in use nothing happens.
  for (auto [skill, amount] :
       {std::tie(item.skill_mastery1, item.mastery1), std::tie(item.skill_mastery2, item.mastery2),
        std::tie(item.skill_mastery3, item.mastery3)}) {
    if (amount > 0) continue;
    skill = PickSkill(random, drop);
    // The cap is one level for each 20 spare, between 1 and 3: a spare of 45 allows 1 or 2.
    amount = random.Int(1, 1 + Clamp(ToInt(spare / (2 * kSkillLevelWorth)), 1, 3));
    return;
  }
}

void AddMod(Random& random, Item& item, const Drop& drop, float spare) {
  for (auto [skill, type, amount, tier] :
       {std::tie(item.mod_skill1, item.mod_type1, item.mod_amount1, item.mod_tier1),
        std::tie(item.mod_skill2, item.mod_type2, item.mod_amount2, item.mod_tier2),
        std::tie(item.mod_skill3, item.mod_type3, item.mod_amount3, item.mod_tier3)}) {
    if (tier > 0) continue;
    tier = 1 + (spare >= kModWorth[2]) + (spare >= kModWorth[3]);
    skill = PickSkill(random, drop);
    const ModData mod = RollMod(random, skill, tier);
    type = mod.chosen;
    amount = mod.amount;
    return;
  }
}

// The unnamed parameters are there because the array in AddFeatures needs one function type for
// all its entries.
void AddAbility(Random& random, Item& item, const Drop&, float) {
  const auto& [ability, highest] = random.Pick(Cst::ABILITY_MAX_RANGE);
  if (ability == "Better Loots") return;  // rolled among the stats
  item.ability = ability;
  item.ability_value = random.Int(CeilToInt(highest / 2), ToInt(highest) + 1);
}

void AddTypeBonus(Random& random, Item& item, const Drop&, float spare) {
  // From a spare of 90 this gives a mastery, from 25 one level of a type, and below that nothing.
  if (spare >= kTypeMasteryWorth) {
    item.skill_mastery_type = random.Pick(kSkillTypes);
    item.skill_mastery_type_amount = 1;
  } else if (spare >= kTypeLevelWorth) {
    item.plusSkillType = random.Pick(kSkillTypes);
    item.plusSkill = 1;
  }
}

// Spends what the stats have left of the budget. A few features at most, so that the tooltip fits.
void AddFeatures(Random& random, Item& item, const Drop& drop, float budget) {
  // Repeats set both the odds and the limit: up to three mods and two skill boosts.
  std::array features{AddMod,        AddMod,     AddMod,      AddSkillLevel,
                      AddSkillLevel, AddAbility, AddTypeBonus};
  random.Shuffle(features);
  for (int i = 0; i < 4; ++i) {
    // Worth is taken again after each feature. With a budget of 60 and stats worth 35, a plain mod
    // of tier 2 cuts the spare from 25 to 9. A spare below 8, or a negative one, adds nothing.
    const float spare = budget - Worth(item);
    if (spare >= kModWorth[1]) features[i](random, item, drop, spare);
  }
}

void Name(Item& item, std::string_view name) {
  item.name = name;
  item.icon = std::to_string(Cst::itemNamedToIndex.At(item.name));
}

Item RollSetPiece(Random& random, const Drop& drop) {
  Item item = RollEquipment(random, drop, random.Pick(kSlots).name);
  // When the guardian is in the list, its own set comes up at least three times in four, as the
  // draw over all guardians may hit it too.
  const bool isGuardians = Contains(Cst::ALL_GUARDIANS, drop.guardian) && random.Chance(0.75f);
  item.set_name = isGuardians ? drop.guardian : random.Pick(Cst::ALL_GUARDIANS);
  item.icon = std::to_string(IndexOf(Cst::ALL_GUARDIANS, item.set_name));
  item.gear_power = Worth(item);
  return item;
}

Item RollUnique(Random& random, const Drop& drop) {
  const Unique& unique = random.Pick(kUniques);
  Item item = RollEquipment(random, drop, unique.slot);
  Name(item, unique.name);
  // Replaces whatever ability the features gave, even when the unique's own is empty.
  item.ability = unique.ability;
  const int highest = Cst::UNIQUE_MAX_RANGE.Get(item.name);
  item.ability_value = random.Int(highest / 2, highest + 1);
  if (unique.ability == "Better Loots") item.mf = item.ability_value;
  if (unique.ability.empty()) {
    item.skill_mastery_type = "all";
    item.skill_mastery_type_amount = 1;
  }
  item.gear_power = Worth(item);
  return item;
}

}  // namespace

Item RollEquipment(Random& random, const Drop& drop, std::string_view slot) {
  Item item;
  item.slot = slot;
  item.icon = std::to_string(random.Int(0, kPlainIcons));
  const float budget = RollBudget(random, drop);
  // The slot must be one from kSlots, since the found row is used at once.
  AddStats(random, item, std::ranges::find(kSlots, slot, &Slot::name)->mainStat, budget);
  AddFeatures(random, item, drop, budget);
  item.gear_power = Worth(item);
  return item;
}

Item RollItem(Random& random, const Drop& drop) {
  // Below item level 8 a luck of 0 rules out both uniques and sets.
  const float luck = drop.itemLevel >= balance::kLeastLevelForSets ? Luck(drop) : 0;
  // The kinds are tried in turn, so each later chance applies to what is left: at luck 2 about 7
  // percent are artifacts, 2.2 uniques and 10.9 set pieces.
  Item item = random.Chance(balance::kArtifactChance)
                  ? MakeArtifact(random.Pick(kArtifacts).ability, 1)
              : random.Chance(balance::kUniqueChance * luck) ? RollUnique(random, drop)
              : random.Chance(balance::kSetChance * luck)
                  ? RollSetPiece(random, drop)
                  : RollEquipment(random, drop, random.Pick(kSlots).name);
  item.MF_when_looted = drop.betterLoots;
  return item;
}

Item MakeArtifact(std::string_view ability, int level) {
  const auto* artifact = std::ranges::find(kArtifacts, ability, &Artifact::ability);
  if (artifact == std::end(kArtifacts)) throw std::invalid_argument("No artifact has that ability");
  Item item;
  item.slot = "artifact";
  Name(item, artifact->name);
  item.ability = ability;
  item.level = level;
  if (ability == "Better Loots") item.mf = 10 * level;
  // Worth is not used here, since it would count the name as a unique's and leave out the level.
  item.gear_power = kArtifactLevelWorth * level;
  return item;
}

Item MakeConsumable(std::string_view kind) {
  Item item;
  item.slot = kind;
  item.special = true;
  // A consumable is given no name, so its slot is the key to the icon.
  item.icon = std::to_string(Cst::itemNamedToIndex.At(item.slot));
  return item;
}

int SalePrice(const Item& item) { return item.gear_power * balance::kGoldPerWorth; }

int MarketPrice(int worth, int hoursListed) {
  const int floor = Prices::MarketFloor(worth);
  // Hour 72 still asks the floor; from 73 on the price is one less.
  if (hoursListed > balance::kMarketHours) return floor - 1;
  const double start = Prices::MarketStart(worth);
  const double elapsed = std::max(hoursListed, 0) / double{balance::kMarketHours};
  // The price falls by equal ratios: from a start of 400 to a floor of 100, it is 200 after 36
  // hours.
  return RoundToInt(start * std::pow(floor / start, elapsed));
}

// Gives the first hour whose price is at or below the given one, or 73 if none up to 72 is.
int HoursUntilPrice(int worth, int price) {
  int hours = 0;
  while (hours <= balance::kMarketHours && MarketPrice(worth, hours) > price) ++hours;
  return hours;
}

}  // namespace tharn::server
