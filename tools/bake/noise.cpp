/*
 * Derives all randomness by hashing a seed and whole grid coordinates, with no state kept between
 * calls, so threads can share it and the order of painting does not matter. Clouds adds up octaves
 * of gradient noise, and Plates finds the nearest of the scattered sites around a point.
 */
#include "bake/noise.h"

#include <algorithm>
#include <cmath>

namespace tharn::bake {
namespace {

uint32_t Scramble(int seed, int a, int b) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and overflow still give
  // repeatable bits.
  uint32_t bits = uint32_t(seed) * 0x9E3779B1u + uint32_t(a) * 0x85EBCA77u + uint32_t(b) * 0xC2B2AE3Du + 0x27D4EB2Fu;
  bits = (bits ^ (bits >> 16)) * 0x7FEB352Du;
  bits = (bits ^ (bits >> 15)) * 0x846CA68Bu;
  return bits ^ (bits >> 16);
}

Vec2 ChancePair(int seed, int x, int y) {
  const uint32_t bits = Scramble(seed, x, y);
  return {(bits & 0xFFFF) / 65535.0f, (bits >> 16) / 65535.0f};
}

int Floor(float value) {
  // The cast cuts towards zero, so negative fractions need one less: -1.25 is cut to -1 and
  // becomes -2.
  return int(value) - (value < int(value));
}

// Gradient noise from about -0.5 to 0.5.
float Swell(Vec2 point, int seed) {
  const int x = Floor(point.x);
  const int y = Floor(point.y);
  const float u = point.x - x;
  const float v = point.y - y;
  const auto slope = [&](int dx, int dy) {
    const Vec2 gradient = ChancePair(seed, x + dx, y + dy);
    return (gradient.x * 2 - 1) * (u - dx) + (gradient.y * 2 - 1) * (v - dy);
  };
  const float across = Ease(0, 1, u);
  const float top = slope(0, 0) * (1 - across) + slope(1, 0) * across;
  const float bottom = slope(0, 1) * (1 - across) + slope(1, 1) * across;
  return top + (bottom - top) * Ease(0, 1, v);
}

}  // namespace

float Chance(int seed, int a, int b) {
  // A float holds 24 bits exactly, so the result stays below 1.
  return (Scramble(seed, a, b) >> 8) / float(1 << 24);
}

float Clouds(Vec2 point, int seed, int octaves) {
  float sum = 0.5f;
  float weight = 0.8f;
  for (int octave = 0; octave < octaves; ++octave) {
    // Turning each octave hides the grid.
    point = {0.8f * point.x + 0.6f * point.y + 0.37f, 0.8f * point.y - 0.6f * point.x + 0.71f};
    sum += weight * Swell(point, seed + 101 * octave);
    point = point * 2;
    weight *= 0.55f;
  }
  return std::clamp(sum, 0.0f, 1.0f);
}

Plate Plates(Vec2 point, int seed) {
  const int cellX = Floor(point.x);
  const int cellY = Floor(point.y);
  float nearest = INFINITY, second = INFINITY;
  int ownerX = 0, ownerY = 0;
  for (int y = cellY - 1; y <= cellY + 1; ++y) {
    for (int x = cellX - 1; x <= cellX + 1; ++x) {
      const Vec2 toSite = Vec2{x + 0.1f, y + 0.1f} + ChancePair(seed, x, y) * 0.8f - point;
      const float squared = toSite.x * toSite.x + toSite.y * toSite.y;
      // Must come before `nearest` changes, since a new nearest site pushes the old one into
      // second place: with 4 and 9 so far, a 1 leaves 1 and 4.
      second = std::min(second, std::max(squared, nearest));
      if (squared >= nearest) continue;
      nearest = squared;
      ownerX = x;
      ownerY = y;
    }
  }
  // The difference is 0 on the border between two plates and grows inwards. Another seed keeps the
  // shade independent of the position of the site.
  return {std::sqrt(second) - std::sqrt(nearest), Chance(seed + 1, ownerX, ownerY)};
}

float Ease(float from, float to, float value) {
  // Equal limits make a hard step instead of a division by zero.
  if (from == to) return value < from ? 0 : 1;
  const float share = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return share * share * (3 - 2 * share);
}

}  // namespace tharn::bake
