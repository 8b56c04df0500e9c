// Vectors, rectangles and 2D transforms. World y points up; angles are in degrees, anticlockwise.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/maths.h"

namespace tharn {

// Gives 2D geometry as small values that are copied freely and hold no references. Vec2 carries
// the arithmetic on which Rect and Affine are built, and Vec3 adds a depth that counts in its
// lengths. Angles turn into radians in FromAngle, which Rotated and Affine::From go through, and
// back into degrees in Angle. Rect relies on min not exceeding max, which nothing here enforces.
struct Vec2 {
  float x = 0;
  float y = 0;

  // The unit vector at an angle from the x axis.
  static Vec2 FromAngle(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  }

  constexpr float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
  // Zero for a vector too short to have a direction.
  Vec2 Normalized() const {
    const float length = Length();
    // The threshold also keeps a zero vector from being divided by its own length.
    return length > kTiny ? Vec2{x / length, y / length} : Vec2{};
  }
  // From -180 to 180.
  float Angle() const { return std::atan2(y, x) * kRadToDeg; }
  Vec2 Rotated(float degrees) const {
    const Vec2 turn = FromAngle(degrees);
    return {x * turn.x - y * turn.y, x * turn.y + y * turn.x};
  }

  // Compares exactly, so results of rounded arithmetic may differ where they look equal.
  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  // Multiplies x by x and y by y, as for a scale; Dot gives the scalar product.
  constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
  constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }
};

constexpr Vec2 operator*(float factor, Vec2 v) { return v * factor; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies anticlockwise of a: (1, 0) and (0, 1) give 1. It is 0 for parallel vectors,
// which Affine::Inverse relies on.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// A position with a depth. The lower z is, the nearer it is to the viewer.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Not explicit, so a Vec2 passes where a Vec3 is expected, at depth 0.
  constexpr Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

  constexpr Vec2 XY() const { return {x, y}; }
  constexpr float SquaredLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SquaredLength()); }
  // Zero for a vector too short to have a direction.
  Vec3 Normalized() const {
    const float length = Length();
    return length > kTiny ? *this / length : Vec3{};
  }

  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
  constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
  constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
  constexpr Vec3& operator/=(float divisor) { return *this = *this / divisor; }
};

constexpr Vec3 operator*(float factor, Vec3 v) { return v * factor; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// A step of at most `step` from one point towards another, never past it.
template <class Vec>
Vec MoveTowards(Vec from, Vec to, float step) {
  const float distance = Distance(from, to);
  // Returning `to` itself makes the arrival exact, free of rounding. The test for 0 matters when
  // `step` is negative, as the first test then fails and the division would be by zero. From 0
  // towards 10 with a step of 4 goes 4/10 of the way.
  return distance <= step || distance == 0 ? to : from + (to - from) * (step / distance);
}

struct Rect {
  Vec2 min;
  Vec2 max;

  static constexpr Rect Around(Vec2 center, Vec2 size) {
    return {center - size / 2, center + size / 2};
  }

  constexpr Vec2 Center() const { return (min + max) / 2; }
  constexpr Vec2 Size() const { return max - min; }
  constexpr float Width() const { return max.x - min.x; }
  constexpr float Height() const { return max.y - min.y; }
  constexpr bool Contains(Vec2 point) const {
    // Points on the edges count as inside.
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  constexpr bool Contains(const Rect& other) const {
    // Two opposite corners are enough, as the sides of both rectangles run along the axes.
    return Contains(other.min) && Contains(other.max);
  }
  constexpr bool Overlaps(const Rect& other) const {
    // Rectangles that merely touch at an edge or corner overlap too.
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
  }
  constexpr Vec2 Clamp(Vec2 point) const {
    // The qualifier is needed, since this method hides the free Clamp by name.
    return {tharn::Clamp(point.x, min.x, max.x), tharn::Clamp(point.y, min.y, max.y)};
  }
  constexpr Rect Grown(float margin) const {
    // A negative margin shrinks the rectangle; beyond half its width or height, min passes max.
    return {min - Vec2{margin, margin}, max + Vec2{margin, margin}};
  }
  constexpr Rect Including(Vec2 point) const {
    return {{std::min(min.x, point.x), std::min(min.y, point.y)},
            {std::max(max.x, point.x), std::max(max.y, point.y)}};
  }
  constexpr Rect Including(const Rect& other) const {
    return Including(other.min).Including(other.max);
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Maps local points to their parent's space: origin + x * xAxis + y * yAxis.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  static Affine From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 turn = degrees == 0 ? Vec2{1, 0} : Vec2::FromAngle(degrees);
    // The y axis is the x axis turned a quarter anticlockwise. Scale applies before the turn: 90
    // degrees with a scale of (2, 3) gives the axes (0, 2) and (-3, 0), give or take rounding.
    return {turn * scale.x, Vec2{-turn.y, turn.x} * scale.y, position};
  }

  // Leaves out the origin, so it suits offsets and directions; positions go through Point.
  constexpr Vec2 Direction(Vec2 local) const { return xAxis * local.x + yAxis * local.y; }
  constexpr Vec2 Point(Vec2 local) const { return origin + Direction(local); }
  constexpr Rect Bounds(const Rect& local) const {
    // All four corners are needed once there is a turn. A unit square at 45 degrees has its min
    // and max corners above each other, and only the other two give it a width.
    const Vec2 first = Point(local.min);
    return Rect{first, first}
        .Including(Point(local.max))
        .Including(Point({local.min.x, local.max.y}))
        .Including(Point({local.max.x, local.min.y}));
  }
  // A transform with a scale of 0 has no inverse; this one then maps everything to zero.
  constexpr Affine Inverse() const {
    const float determinant = Cross(xAxis, yAxis);
    // The braces are spelled out because an Affine made without them would have the identity's
    // axes.
    if (determinant == 0) return {{}, {}, {}};
    Affine inverse{
        Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // Must follow the axes, which Direction uses. For a scale of 2 and origin (6, 0), the axes
    // shrink to a half and the origin becomes (-3, 0), so (6, 0) maps back to zero.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }
  constexpr Affine operator*(const Affine& inner) const {
    // Applies `inner` first and this one after it, so a parent goes on the left of its child.
    // Swapping them gives another transform in general.
    return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
  }
  constexpr bool operator==(const Affine&) const = default;
};

}  // namespace tharn
