/*
 * Blurs, sharpens and outlines pictures whose colours are multiplied by alpha. Blurred averages
 * rows, then transposes the picture to treat its columns the same way; Sharpened pushes a picture
 * away from its blurred copy, and Silhouette spreads its alpha over a disc.
 */
#include "bake/filters.h"

#include <algorithm>
#include <cmath>

namespace tharn::bake {
namespace {

// Averages each row over `reach` pixels to either side; the reach may be a fraction.
void AverageRows(Image& image, float reach) {
  // A reach of 1.8 takes three whole pixels and two at 0.8, which is 4.6 in all and the divisor
  // here.
  const int whole = int(reach);
  const float fraction = reach - whole;
  const float weight = 1 / (2 * reach + 1);
  const int last = image.Width() - 1;
  std::vector<Pixel> row;
  for (int y = 0; y < image.Height(); ++y) {
    // The row is copied because the averages overwrite it while later ones still need the old
    // pixels.
    row.assign(&image.At(0, y), &image.At(last, y) + 1);
    const auto at = [&](int x) { return row[std::clamp(x, 0, last)]; };
    Pixel sum;
    for (int x = -whole; x <= whole; ++x) sum += at(x);
    for (int x = 0; x <= last; ++x) {
      image.At(x, y) = (sum + (at(x - whole - 1) + at(x + whole + 1)) * fraction) * weight;
      // The window slides by one pixel, taking in the next and dropping the last, so the cost per
      // pixel does not grow with the reach.
      sum += at(x + whole + 1) + at(x - whole) * -1;
    }
  }
}

Image Transposed(const Image& image) {
  Image result(image.Height(), image.Width());
  result.pivot = {image.pivot.y, image.pivot.x};
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) result.At(y, x) = image.At(x, y);
  }
  return result;
}

}  // namespace

Image Blurred(const Image& image, float radius) {
  Image result = image;
  if (image.Empty() || radius <= 0) return result;
  // The second transposition restores the orientation and the pivot.
  for (int axis = 0; axis < 2; ++axis) {
    for (int pass = 0; pass < 3; ++pass) AverageRows(result, radius * 0.6f);
    result = Transposed(result);
  }
  return result;
}

Image Sharpened(const Image& image, float amount, float radius) {
  Image result = Blurred(image, radius);
  for (size_t i = 0; i < result.Pixels().size(); ++i) {
    // The negative share goes beyond the original: 0.6 with a blurred 0.5 and an amount of 1
    // becomes 0.7.
    result.Pixels()[i] = Mix(image.Pixels()[i], result.Pixels()[i], -amount).Clamped();
  }
  return result;
}

Image Silhouette(const Image& image, Pixel colour, float reach) {
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> disc;
  const int extent = int(std::ceil(reach));
  for (int dy = -extent; dy <= extent; ++dy) {
    for (int dx = -extent; dx <= extent; ++dx) {
      // The rim fades out over one pixel: with a reach of 1.5, a distance of 2 weighs 0.5. A reach
      // of 0 leaves just the pixel itself.
      const float weight = std::min(1.0f, reach + 1 - std::hypot(float(dx), float(dy)));
      if (weight > 0) disc.push_back({dx, dy, weight});
    }
  }
  Image result = image;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      float coverage = 0;
      for (const Tap& tap : disc) coverage = std::max(coverage, image.Get(x + tap.dx, y + tap.dy).a * tap.weight);
      result.At(x, y) = colour * coverage;
    }
  }
  return result;
}

}  // namespace tharn::bake
