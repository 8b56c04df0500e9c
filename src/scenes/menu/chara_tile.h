// The tile of a starting skin: a CharaSelector.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

// The picture is a square of that side, and the rest goes with it.
Template CharaSelectorTemplate(float pictureSize = 2.6f);

}  // namespace tharn
