// Bakes content/sounds.json: mixes the effects from their layers and evens out every level.
#pragma once

#include <filesystem>

#include "bake/studio.h"

namespace tharn::bake {

inline constexpr char kSoundBatch[] = "sounds";

// Writes sounds/ into the output folder, unless it is up to date. Throws with the name of a sound
// that fails.
void BakeSounds(const Folders& folders);

}  // namespace tharn::bake
