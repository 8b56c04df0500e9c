// Filters that look at a pixel's neighbours. None changes the size of the picture: pad it first.
#pragma once

#include "bake/image.h"

namespace tharn::bake {

// Close to a Gaussian blur; it reaches about twice the radius.
Image Blurred(const Image& image, float radius);
Image Sharpened(const Image& image, float amount, float radius);
// The picture's shape in one colour, grown by `reach` pixels.
Image Silhouette(const Image& image, Pixel colour, float reach = 0);

}  // namespace tharn::bake
