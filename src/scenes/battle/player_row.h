// The rows that show a player with a rank and a value. Both are as wide as their list.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

// With a portrait and its auras, for rankings and podiums. It can be pressed.
Template PlayerRow();
// Small, for the damage ranking over the battlefield.
Template DamageRow();

}  // namespace tharn
