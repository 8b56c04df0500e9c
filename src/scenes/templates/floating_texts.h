// The numbers and short texts that rise over the battlefield.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

// "Damage" and "Heal" are created over the room, and remove themselves.
Template DamageTemplate();
Template HealTemplate();
// For HealDone::ShowLocally.
Template GainTextTemplate();

}  // namespace tharn
