// Pictures of a world, drawn without a window or a display.
#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace tharn {

class World;

// What the world's camera sees, at the size of its Screen.
Bitmap TakeScreenshot(World& world);

// The same as a PNG file; missing folders are made. Throws when it cannot be written.
void SaveScreenshot(World& world, const std::string& file);

}  // namespace tharn
