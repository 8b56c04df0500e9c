// UserData::UpdateFields, with the tables of item abilities and set bonuses.
#include "game/data/account_totals.h"

#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

void Add(int& total, int amount) { total = SaturatingAdd(total, amount); }
void Add(BonusMap& bonuses, const std::string& key, int amount) {
  Add(bonuses.Ensure(key), amount);
}

// Amounts are whole percents while some totals are fractions: 25 becomes 0.25.
float Percent(int amount) { return static_cast<float>(amount) / 100; }

// Items find their row by name, so the text has to match exactly. The effects combine in different
// ways: many add up, Stun Resist multiplies what is left, and Revive once stops at 1, which is
// full health.
struct Ability {
  std::string_view name;
  int perArtifactLevel;  // 0: an artifact has a rolled value like any other item.
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr.
  void (*apply)(AccountTotals& totals, int amount);
};

// The first four do not stack: the item worn last decides. "Better Loots" is the server's business.
// clang-format off
constexpr Ability kAbilities[] = {
    {"Faster Projectiles",  10, [](auto& t, int n) { t.globalFasterProjectiles.Set("projectile", n); }},
    {"Piercing Projectiles", 1, [](auto& t, int n) { t.globalProjectilePierce.Set("projectile", n); }},
    {"Faster Drops",         5, [](auto& t, int n) { t.globalFasterDrops.Set("drop", n); }},
    {"Projectile Knockback", 10, [](auto& t, int n) { t.globalKnockback.Set("projectile", Percent(n)); }},
    {"Faster Cast Speed",    5, [](auto& t, int n) { Add(t.castSpeed, n); }},
    {"Longer Durations",     5, [](auto& t, int n) { Add(t.globalDuration, "all", n); }},
    {"Better Buffs",         5, [](auto& t, int n) { Add(t.globalBuffAmount, "all", n); }},
    {"Better Debuffs",       5, [](auto& t, int n) { Add(t.globalDebuffAmount, "all", n); }},
    {"Longer Stuns",         3, [](auto& t, int n) { Add(t.globalStunInflicted, "all", n); }},
    {"Bigger Area",          5, [](auto& t, int n) { Add(t.globalArea, "all", n); }},
    {"Stun Resist",          5, [](auto& t, int n) { t.stunTime *= Percent(100 - n); }},
    {"Knockback Resist",     5, [](auto& t, int n) { t.KBResist += n; }},
    {"Slow Resist",          5, [](auto& t, int n) { t.SlowResist += n; }},
    {"Revive once",          5, [](auto& t, int n) { t.willReviveAt = std::min(t.willReviveAt + Percent(n), 1.f); }},
    {"Stronger Backstabs",   5, [](auto& t, int n) { t.physicalCritModifierBonus += Percent(n); }},
    {"Stronger Magic Crits", 5, [](auto& t, int n) { t.magicCritModifierBonus += Percent(n); }},
    {"Cooldown on Teleport", 0, [](auto& t, int n) { Add(t.targettedCDReduce, "Teleport", n); }},
};
// clang-format on

struct SetBonus {
  std::string_view set;
  // A minimum, not an exact count: six Nimrod pieces meet the rows for 2, 4 and 6 and get all
  // three. Rows may share a threshold, as Scutarius does at 6.
  int pieces;
  void (*apply)(AccountTotals& totals);
};

// clang-format off
constexpr SetBonus kSetBonuses[] = {
    {"Nimrod",    2, [](auto& t) { Add(t.globalFasterDrops, "drop", 100); }},
    {"Nimrod",    4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "drop", 1); }},
    {"Nimrod",    6, [](auto& t) { Add(t.globalPlusInstances, "drop", 1); t.skinSizeBonus = 30; }},
    {"Vulpyro",   2, [](auto& t) { Add(t.globalDebuffAmount, "ice", 25); }},
    {"Vulpyro",   4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "ice", 1); }},
    {"Vulpyro",   6, [](auto& t) { Add(t.globalPlusInstances, "ice", 1); }},
    {"Cerberus",  2, [](auto& t) { Add(t.globalCastSpeed, "fire", 50); }},
    {"Cerberus",  4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "fire", 1); }},
    {"Cerberus",  6, [](auto& t) { Add(t.globalPlusInstances, "fire", 1); }},
    {"Medusa",    2, [](auto& t) { Add(t.globalStunInflicted, "electric", 20); }},
    {"Medusa",    4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "electric", 1); }},
    {"Medusa",    6, [](auto& t) { Add(t.globalPlusInstances, "electric", 1); }},
    {"Laminex",   2, [](auto& t) { Add(t.moveSpeed, 20); }},
    {"Laminex",   4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "physical", 1); }},
    {"Laminex",   6, [](auto& t) { Add(t.globalLifesteal, "cut", 20); }},
    {"Minos",     2, [](auto& t) { t.damageReceivedNeededForComboBreaker -= 20; }},
    {"Minos",     4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "force", 1); }},
    {"Minos",     6, [](auto& t) { t.bonusDamageLowHP = 35; }},
    {"Scutarius", 2, [](auto& t) { Add(t.globalBuffAmount, "all", 20); }},
    {"Scutarius", 4, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "buff", 1); }},
    {"Scutarius", 6, [](auto& t) { Add(t.globalArea, "buff", 500); }},
    {"Scutarius", 6, [](auto& t) { Add(t.globalDuration, "buff", 100); }},
    {"Phlegyas",  2, [](auto& t) { Add(t.globalCastSpeed, "physical", 50); }},
    {"Phlegyas",  4, [](auto& t) { t.invisibleOnTeleport = true; }},
    {"Phlegyas",  6, [](auto& t) { t.physicalCritModifierBonus += 0.5f; }},
    {"Luci",      2, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "magic", 1); }},
    {"Luci",      4, [](auto& t) { t.magicCritModifierBonus += 0.5f; }},
    {"Luci",      6, [](auto& t) { Add(t.globalPlusInstances, "magic", 1); }},
    {"Glacius",   2, [](auto& t) { Add(t.typesThatHavePlus1Mastery, "physical", 1); }},
    {"Glacius",   4, [](auto& t) { t.glaciusTouch = true; }},
    {"Glacius",   6, [](auto& t) { Add(t.globalPlusInstances, "physical", 1); }},
};
// clang-format on

AccountTotals BareTotals(const UserData& user) {
  AccountTotals totals;
  totals.enemyHitsNeededForUltimate = 40;
  totals.damageReceivedNeededForComboBreaker = 80;
  totals.moveSpeed = 10;
  // Must not start at zero, because Stun Resist scales it: an amount of 20 leaves 0.08, and a
  // second 20 leaves 0.064.
  totals.stunTime = 0.1f;
  totals.totalMF = user.tharn_base_mf;
  // Difficulty 1 and below give no power, and difficulty 4 gives three times the constant.
  // Subtracting 1.0 moves the sum to floating point, so the product is not worked out in int.
  totals.power = ToInt((std::max(user.difficulty, 1) - 1.0) * Cst::PLAYER_UPGRADE_PER_DIFFICULTY);
  for (const SkillData& skill : user.equippedSkills) Add(totals.totalMastery, skill.mastery);
  return totals;
}

void MarkOldWeapons(UserData& user) {
  // Pointers, so the weapons change in the account's own lists and not in copies.
  for (auto* items : {&user.equippedItems, &user.inventoryItems, &user.soldItems}) {
    for (Item& item : *items) {
      if (item.slot == "weapon" && item.gear_power == 5) item.icon = "old";
    }
  }
}

void CountSetsOwned(UserData& user) {
  // Holds views into the items' own strings, which stay valid because neither list changes while
  // this runs.
  std::vector<std::pair<std::string_view, std::string_view>> seen;
  for (const auto* items : {&user.equippedItems, &user.inventoryItems}) {
    for (const Item& item : *items) {
      const std::pair<std::string_view, std::string_view> piece{item.set_name, item.slot};
      // A slot counts once per set: two pieces for the same slot, one worn and one in the
      // inventory, make 1, while pieces for two different slots make 2.
      if (item.set_name.empty() || Contains(seen, piece)) continue;
      seen.push_back(piece);
      Add(user.numberSetsOwned, item.set_name, 1);
    }
  }
}

// An item's cooldown reduction counts for nothing.
void AddStats(AccountTotals& totals, const Item& item) {
  Add(totals.maxHealthBonus, item.health);
  Add(totals.power, item.power);
  Add(totals.range, item.range);
  Add(totals.aoe, item.aoe);
  Add(totals.moveSpeed, item.moveSpeed);
  Add(totals.castSpeed, item.castSpeed);
  Add(totals.totalMF, item.mf);
}

void AddSkillBonuses(AccountTotals& totals, const Item& item) {
  // Skips zero and negative amounts, so an item without a given bonus leaves no entry in the map.
  const auto grant = [](BonusMap& bonuses, const std::string& key, int amount) {
    if (amount > 0) Add(bonuses, key, amount);
  };
  for (const ModData& mod : item.Mods()) {
    if (mod.amount > 0) totals.itemMods.push_back(mod);
  }
  for (const auto& [skill, amount] : item.Masteries())
    grant(totals.skillMasteryBonuses, skill, amount);
  grant(totals.typesThatHavePlus1, item.plusSkillType, item.plusSkill);
  grant(totals.typesThatHavePlus1Mastery, item.skill_mastery_type, item.skill_mastery_type_amount);
  grant(totals.globalPlusInstances, item.skill_instance_type, item.skill_instance_type_amount);
}

void AddAbility(AccountTotals& totals, const Item& item) {
  const Ability* ability =
      FindIf(kAbilities, [&](const Ability& row) { return row.name == item.ability; });
  if (!ability) return;
  // An artifact's ability grows with its level: "Faster Cast Speed" at level 12 gives 12 * 5 = 60,
  // whatever `ability_value` holds. A row with 0, such as "Cooldown on Teleport", takes the item's
  // value even on an artifact.
  const bool byLevel = item.IsArtifact() && ability->perArtifactLevel > 0;
  ability->apply(
      totals, byLevel ? ToInt(1.0 * item.level * ability->perArtifactLevel) : item.ability_value);
}

void Wear(AccountTotals& totals, const Item& item) {
  AddStats(totals, item);
  AddSkillBonuses(totals, item);
  AddAbility(totals, item);
  // Counts worn pieces without looking at their slot, unlike `CountSetsOwned`.
  if (!item.set_name.empty()) Add(totals.numberSetsEquipped, item.set_name, 1);
  if (item.name == "Thunder Fury") totals.thunderFury = true;
}

void AddSetBonuses(AccountTotals& totals) {
  for (const SetBonus& bonus : kSetBonuses) {
    if (totals.numberSetsEquipped.Get(bonus.set) >= bonus.pieces) bonus.apply(totals);
  }
  // The first set found with enough pieces gives its name; if there is none, `fullset` stays
  // empty, as the fresh totals left it.
  const auto* whole = FindIf(totals.numberSetsEquipped,
                             [](const auto& set) { return set.second >= Cst::FULLSET_NUMBER; });
  if (whole) totals.fullset = whole->first;
}

// Takes the tenth from the base and the bonuses gathered so far together: 200 of bonuses on a base
// of 1000 adds 120, which makes 320.
void AddTenthOfHealth(AccountTotals& totals, int baseHealth) {
  const auto health = static_cast<float>(SaturatingAdd(totals.maxHealthBonus, baseHealth));
  Add(totals.maxHealthBonus, RoundToInt(health * 0.1f));
}

}  // namespace

void UserData::UpdateFields(bool fullAutoPreferred) {
  Log::Debug("Player stats Updated");
  // Replaces just the `AccountTotals` part of the account. Starting afresh lets this run again
  // after a change of equipment without counting the same items twice.
  static_cast<AccountTotals&>(*this) = BareTotals(*this);
  // Comes after the reset, which would turn it back to false.
  fullAuto = fullAutoPreferred;

  MarkOldWeapons(*this);
  CountSetsOwned(*this);
  for (const Item& item : equippedItems) Wear(*this, item);
  // Has to follow the items, because some abilities overwrite their entry. With "Faster Drops" at
  // 40 and two Nimrod pieces the entry ends at 140; the other way round, the item would replace
  // the set's 100 and leave 40.
  AddSetBonuses(*this);

  // From here on the gains are shares of the totals, so items and sets must already be in. They
  // also build on each other: if the aura brings the bonuses to 320, a hardcore character with
  // `health` at 0 gets 32 more.
  if (aura == "Aura of Light") AddTenthOfHealth(*this, maxHealth);
  // Integer division: a power of 57 gains 5 + 10 = 15 and becomes 72, and a power of 0 still gains
  // 10.
  if (aura == "Aura of Ukognos") Add(power, power / 10 + 10);
  // Counted from the health carried through a draft run, so elsewhere only from the bonuses.
  if (hardcore) AddTenthOfHealth(*this, health);

  DraftPathToTharn();
}

}  // namespace tharn
