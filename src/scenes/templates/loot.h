// The looks of a pick-up: its picture on a ring of light, and the progress of whoever takes it.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

Template LootTemplate();

}  // namespace tharn
