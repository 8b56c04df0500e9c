// Expands a manifest's "figures" into a sequence for every animation and facing.
#pragma once

#include <array>
#include <string_view>

#include "bake/manifest.h"

namespace tharn::bake {

// In the order of the package's directions.
inline constexpr std::array<std::string_view, 8> kFacings = {"W", "NW", "N", "NE", "E", "SE", "S", "SW"};

void AddFigure(Commission& commission, const std::string& skin, const Node& figure, const Studio& studio);

}  // namespace tharn::bake
