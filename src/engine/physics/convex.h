// The geometry under the colliders: every shape is a list of convex parts in world space.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/vec.h"

namespace tharn {

// A point with a radius, which makes a circle, or a triangle or quadrilateral without one.
struct Convex {
  static Convex Circle(Vec2 center, float radius) { return {{center}, 1, radius}; }

  Rect Bounds() const;

  std::array<Vec2, 4> points;
  int count = 0;
  float radius = 0;
};

// Moving the first shape by `normal * distance` makes the two just touch.
struct Separation {
  float distance = 0;  // negative while they overlap
  Vec2 normal;         // from the first shape towards the second
};

bool Overlap(const Convex& a, const Convex& b);
Separation Separate(const Convex& a, const Convex& b);
// How far along `travel`, from 0 to 1, `moving` first touches `still`.
std::optional<float> Sweep(const Convex& moving, Vec2 travel, const Convex& still);
// Cuts a simple polygon, concave or not and wound either way, into triangles.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline);

}  // namespace tharn
