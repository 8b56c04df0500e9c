// The four-corner gradients of titles.
#pragma once

#include <string_view>

#include "base/gradient.h"

namespace tharn::Tools {

// A sheen from the top left to the bottom right.
Gradient CreateVertexGradient(Color color, bool darker = false);
// From a colour's name, "#RRGGBB" or "#RRGGBBAA"; anything else is white.
Gradient CreateVertexGradient(std::string_view color, bool darker = false);

}  // namespace tharn::Tools
