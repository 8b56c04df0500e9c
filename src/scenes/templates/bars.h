// A bar that stands in the arena: over a unit, or over a pick-up that is being looted.
#pragma once

#include "base/vec.h"
#include "game/units/health_bar.h"

namespace tharn {

// A new child with a Lifewell and its HealthBar, centred on `parent`. It takes `order` and the next.
Lifewell& BuildBar(Object& parent, Vec2 size, int order, HealthBar::Look look = HealthBar::Look::Red);

}  // namespace tharn
