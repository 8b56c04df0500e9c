// Small helpers that need no scene, one header a topic. Those that need objects, units or a room
// live beside them, in the same namespace: game/units/tools_room.h and game/assets/tools_looks.h.
#pragma once

#include "game/data/tools_geometry.h"
#include "game/data/tools_gradients.h"
#include "game/data/tools_numbers.h"
#include "game/data/tools_text.h"
