// The arithmetic of a hit that needs no scene.
#pragma once

#include <string_view>

#include "base/vec.h"

namespace tharn {

// What is left of a hit or a heal at a later instance of the same cast.
float InstanceFactor(float damageModForInstances, int instanceIndex);

// Whether a unit that stands at `position` has its back to `source`, by more than `margin`.
bool FacesAwayFrom(Vec2 source, Vec2 position, std::string_view facing, Vec2 margin);

// Between players, large numbers count for little more than small ones. `skillMod` is the skill's
// own multiplier, which is left out of the curve.
float FlattenForPlayers(float amount, float skillMod, bool isUltimate);
float FlattenDefenseForPlayers(float defense);

}  // namespace tharn
