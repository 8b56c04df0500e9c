/*
 * Plain functions that shape the numbers of a hit and keep no state between calls.
 */
#include "game/skills/hit_maths.h"

#include <algorithm>
#include <cmath>

#include "game/data/cst.h"

namespace tharn {

float InstanceFactor(float damageModForInstances, int instanceIndex) {
  // At -0.3 an instance, indices 0 to 3 keep 1, 0.7, 0.4 and 0.3, the last by the floor.
  return std::max(0.3f, 1 + damageModForInstances * static_cast<float>(instanceIndex));
}

bool FacesAwayFrom(Vec2 source, Vec2 position, std::string_view facing, Vec2 margin) {
  const auto isAhead = [&](char direction) {
    switch (direction) {
      case 'E':
        return position.x > source.x + margin.x;
      case 'W':
        return position.x < source.x - margin.x;
      case 'N':
        return position.y > source.y + margin.y;
      case 'S':
        return position.y < source.y - margin.y;
      default:
        return false;
    }
  };
  // A facing of two letters, such as "NE", must pass on both axes. An empty one would satisfy
  // all_of, hence the first test.
  return !facing.empty() && std::ranges::all_of(facing, isAhead);
}

float FlattenForPlayers(float amount, float skillMod, bool isUltimate) {
  if (amount <= 0 || skillMod <= 0) return amount;
  const float plain = amount / skillMod;
  const float flattened = (isUltimate ? 2 : 1) * Cst::LOG_PVP_REDUCTION * std::log10(plain) - 1;
  // Takes the smaller of the two, so the curve never raises a hit.
  return plain < flattened ? amount : flattened * skillMod;
}

float FlattenDefenseForPlayers(float defense) {
  if (defense <= 0) return defense;
  // A defense of 100 becomes 5 * 2 - 1 = 9, while 1 would give -1 and is clamped to 0.
  return Clamp(5 * std::log10(defense) - 1, 0, defense);
}

}  // namespace tharn
