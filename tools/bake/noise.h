// Repeatable randomness for painting: the same manifest always gives the same pixels.
#pragma once

#include <cstdint>

#include "base/vec.h"

namespace tharn::bake {

// A number from 0 to 1 that depends on nothing but its arguments.
float Chance(int seed, int a, int b = 0);

// Soft clouds around 0.5, with features about one unit wide; each octave adds detail of half the size.
float Clouds(Vec2 point, int seed, int octaves);

// The plane broken into irregular plates about one unit wide.
struct Plate {
  float edgeDistance;
  float shade;  // from 0 to 1, the same all over one plate
};
Plate Plates(Vec2 point, int seed);

// 0 below `from`, 1 above `to` and an S-curve between them.
float Ease(float from, float to, float value);

}  // namespace tharn::bake
