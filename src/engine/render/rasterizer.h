// Draws a batch into memory as a graphics card would. SDL's own software renderer does not filter
// its triangles, so pictures made with it would not show what players see.
#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace tharn {

// `texture` has premultiplied alpha; `target` is opaque.
void Rasterize(const Batch& batch, const Bitmap& texture, Bitmap& target);

}  // namespace tharn
