// Reads the pixels of the atlas pages that a frame needs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace tharn {

enum class Alpha { Straight, Premultiplied };

// Those that `isLoaded` denies, decoded side by side. A page that cannot be read is logged and
// comes back as one clear pixel.
std::vector<std::pair<const AtlasPage*, Bitmap>> LoadMissingPages(
    const DrawList& list, const std::function<bool(const AtlasPage*)>& isLoaded, Alpha alpha);

}  // namespace tharn
