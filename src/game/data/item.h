// An item of the inventory, the equipment or the market, and the few values that follow from its
// fields.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/record.h"
#include "game/data/skill_records.h"

namespace tharn {

struct Item {
  int id = -1;  // -1: no item.
  int user_id = 0;
  std::string icon;  // Decimal number of the picture in its list; see IconNumber.
  std::string slot;  // An equipment slot, "artifact", "pet", or the kind of a special item.
  std::string subslot;
  std::string set_name;
  std::string name;  // Only uniques and artifacts have one.
  std::string flavor;
  int gear_power = 0;  // The item's worth, which decides its rarity.
  std::string plusSkillType;
  std::string ability;
  int level = 0;  // An artifact's level; the number of meals in a "Feed".
  int plusSkill = 0;
  int ability_value = 0;
  int power = 0, range = 0, aoe = 0, moveSpeed = 0, castSpeed = 0, cdreduc = 0, health = 0, mf = 0;
  bool deleted = false;  // Sold, and listed on the sold tab.
  bool used = false;
  bool special = false;  // A consumable or a reward, not equipment.
  std::string loot_reason;
  int MF_when_looted = 0;
  int wbRank = 0, wbTotalPlayers = 0;
  std::string skill_mastery1, skill_mastery2, skill_mastery3;
  std::string skill_mastery_type;
  int mastery1 = 0, mastery2 = 0, mastery3 = 0;
  int skill_mastery_type_amount = 0;
  std::string mod_skill1, mod_skill2, mod_skill3;
  std::string mod_type1, mod_type2, mod_type3;
  float mod_amount1 = 0, mod_amount2 = 0, mod_amount3 = 0;
  int mod_tier1 = 0, mod_tier2 = 0, mod_tier3 = 0;
  std::string skill_instance_type;
  int skill_instance_type_amount = 0;
  int price = 0;
  int min_price = 0;  // An offer that has sunk below this did not sell.
  int sold_time = 0;
  int market_id = 0, selling_since = 0;
  bool recent_price_update = false;
  int equipped = 0;

  THARN_RECORD(id, user_id, icon, slot, subslot, set_name, name, flavor, gear_power, plusSkillType,
               ability, level, plusSkill, ability_value, power, range, aoe, moveSpeed, castSpeed,
               cdreduc, health, mf, deleted, used, special, loot_reason, MF_when_looted, wbRank,
               wbTotalPlayers, skill_mastery1, skill_mastery2, skill_mastery3, skill_mastery_type,
               mastery1, mastery2, mastery3, skill_mastery_type_amount, mod_skill1, mod_skill2,
               mod_skill3, mod_type1, mod_type2, mod_type3, mod_amount1, mod_amount2, mod_amount3,
               mod_tier1, mod_tier2, mod_tier3, skill_instance_type, skill_instance_type_amount,
               price, min_price, sold_time, market_id, selling_since, recent_price_update, equipped)

  struct SkillBonus {
    std::string skill;
    int amount = 0;
  };

  bool IsArtifact() const { return slot == "artifact"; }

  // The numbered fields as three entries each; an entry whose amount is not above 0 is unused.
  std::array<SkillBonus, 3> Masteries() const;
  std::array<ModData, 3> Mods() const;

  // Nothing when `icon` is no picture number, such as the "old" of the first weapons: draw the
  // fallback picture.
  std::optional<int> IconNumber() const;

  // The stats weighed into one figure, for comparing items at a glance.
  int GetTotalStats() const;

  // What `gear_power` alone is worth: -1 plain, 0 uncommon, 1 rare, 2 epic, 3 legendary.
  int Rarity() const;

  // The colour of the item's frame.
  Color GetColor() const;
};

struct ItemList {
  std::vector<Item> list;

  THARN_RECORD(list)
};

}  // namespace tharn
