// The numbers of a unit, and how demons, guardians and pets come by theirs. Nothing here needs a
// scene: every client works them out for itself, and the sheet shows a pet's.
#pragma once

#include <string_view>
#include <vector>

namespace tharn {

class Random;

struct UnitStats {
  int maxHealth = 0;
  // Bonuses in per cent.
  float moveSpeed = 0, castSpeed = 0, recoverySpeed = 0, hitRecovery = 0, cdreduc = 0;
  float power = 0, range = 0, aoe = 0;
  float stunTime = 0;  // seconds for each unit of stun suffered
  float fireResist = 0, iceResist = 0, electricResist = 0, KBResist = 0, SlowResist = 0;
  float defense = 0, physical_defense = 0, magic_defense = 0;
  bool glaciusTouch = false;  // its physical skills are icy and slow

  // The temper of its fighting logic.
  float reactionTime = 0;
  bool physicalType = false;  // always closes in
  bool hasSmartAim = false, hasSmartMove = false;
};

// What an enemy's numbers depend on, besides its own kind and tier.
struct StageConditions {
  std::string_view mode{};
  int players = 1;
  int difficulty = 1;
  int level = 0;  // the number of the Tharn level
  int guardianGroups = 0;
  bool hasDemons = false;
  int survivorStage = 0, survivorTier = 0;
  bool oldSystem = false;  // the local account's progression
};

struct DemonBuild {
  UnitStats stats;
  float figureScale = 0;
  float bodyRadius = 0;
  float scale = 1;  // of the whole unit
};
DemonBuild DemonStats(std::string_view kind, int tier, int elite, const StageConditions& stage,
                      Random& random);

UnitStats GuardianStats(std::string_view name, int tier, const StageConditions& stage);
std::vector<std::string_view> GuardianKit(std::string_view name, int tier);

UnitStats PetStats(std::string_view kind, int tier, int level, bool hungry = false);

}  // namespace tharn
