// The Tharn levels: who attacks in each, when, and how it is won.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"

namespace tharn {

class Random;

// Guardians that enter together: name to tier.
using GuardianGroup = OrderedMap<std::string, int>;

struct Tharn {
  int tier = 0;                           // The level's number; 0 for presets and draft levels.
  std::vector<GuardianGroup> guardians;   // In the order in which they enter.
  OrderedMap<std::string, float> demons;  // Kind to weight.

  // The next group comes on the timer, unless one of the two health fractions is set (-1 is off).
  float guardian_spawn_timer = 0;
  float guardian_spawn_when_previous_at = -1;
  float guardian_spawn_when_boss_loses_x = -1;

  float demon_spawn_timer = 0;  // 0: no timed waves.
  int howManyDemons = 0;        // Per wave.
  int howManyWaves = 0;         // -1: for as long as the level lasts.
  float increaseAmountPerWave = 0;
  float surviveTime = 0;
  std::string winCondition;  // "guardians", "demons", "survive", or empty for the presets.
  bool dontRespawnBoss = false;
  bool nearBorders = false;
  std::string type;  // Only draft levels have one.
};

// The built-in levels, and the presets of survival and competitive games.
struct Tharns {
  // The survival guardians come in their written order.
  Tharns();
  // The survival guardians come in a random order.
  explicit Tharns(Random& random);

  // One shared table, for everything but the order of the survival guardians.
  static const Tharns& BuiltIn();

  // The level of that number, or null.
  const Tharn* Level(int tier) const;

  // The highest tier at which a guardian leads one of the first `tharnProgress` levels, or -1.
  int TierThisGuardian(int tharnProgress, std::string_view guardianName) const;
  // The guardians of the first `tharnProgress` levels, in the order in which they are met.
  std::vector<std::string> UnlockedGuardians(int tharnProgress) const;

  Tharn survival;
  std::vector<Tharn> competitive;
  std::vector<Tharn> list;
};

}  // namespace tharn
