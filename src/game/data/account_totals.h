// What a character's equipment, sets, aura and difficulty add up to. Never sent: each side works it
// out itself.
#pragma once

#include <string>
#include <vector>

#include "base/maths.h"
#include "base/ordered_map.h"
#include "game/data/skill_records.h"

namespace tharn {

// Keyed by skill type, skill name or "all", unless said otherwise.
using BonusMap = OrderedMap<std::string, int>;

// Bonuses are whatever the server sent, so their sums must not overflow.
constexpr int SaturatingAdd(int a, int b) { return ToInt(static_cast<double>(a) + b); }

// All zero until UserData::UpdateFields has run, so a unit without an account gets nothing from its
// empty record.
struct AccountTotals {
  int power = 0, range = 0, aoe = 0, moveSpeed = 0, castSpeed = 0, cdreduc = 0, hitRecovery = 0;
  int totalMF = 0;
  int totalMastery = 0;
  int maxHealthBonus = 0;
  float stunTime = 0;  // Seconds for each unit of stun suffered.
  int enemyHitsNeededForUltimate = 0;
  int damageReceivedNeededForComboBreaker = 0;
  bool fullAuto = false;
  std::string fullset;  // The set that is worn on every slot.
  std::vector<ModData> itemMods;

  float fireResist = 0, iceResist = 0, electricResist = 0, KBResist = 0, SlowResist = 0;
  bool invisibleOnTeleport = false;
  bool thunderFury = false;   // Cutting skills are electric too.
  bool glaciusTouch = false;  // Physical skills are icy and slow.
  float bonusDamageLowHP = 0;
  float willReviveAt = 0;  // Above 0: revives once, with this fraction of its health.
  float skinSizeBonus = 0;
  float magicCritModifierBonus = 0, physicalCritModifierBonus = 0;

  BonusMap globalPlusInstances;
  BonusMap globalProjectilePierce;
  BonusMap globalFasterProjectiles;
  BonusMap globalFasterDrops;
  BonusMap globalLifesteal;
  BonusMap globalCastSpeed;
  OrderedMap<std::string, float> globalKnockback;
  BonusMap globalDuration;
  BonusMap globalBuffAmount;
  BonusMap globalDebuffAmount;
  BonusMap globalStunInflicted;
  BonusMap globalArea;
  BonusMap targettedCDReduce;          // Seconds, by skill name.
  BonusMap skillMasteryBonuses;        // Skill levels, by skill name.
  BonusMap typesThatHavePlus1Mastery;  // Masteries, by skill type.
  BonusMap typesThatHavePlus1;         // Skill levels, by skill type.
  BonusMap numberSetsEquipped;         // Pieces worn, by set.
  BonusMap numberSetsOwned;            // Different slots owned, by set.
};

}  // namespace tharn
