/*
 * Measures shapes made of a core, which is a point or a polygon of up to four corners, and a
 * radius around it. Box2D finds the gap between the cores, and the radii are taken off afterwards;
 * when the cores themselves meet, an edge search finds the way out instead. Sweep leaves both core
 * and radius to Box2D. Triangulate cuts outlines into triangles that fit the same shape type.
 */
#include "engine/physics/convex.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <limits>

namespace tharn {
namespace {

const b2Transform kIdentity(b2Vec2(0, 0), b2Rot(0));

// Lends a shape's corners to Box2D.
class Corners {
 public:
  explicit Corners(const Convex& shape) : shape_(shape) {
    for (int i = 0; i < shape.count; ++i) points_[i].Set(shape.points[i].x, shape.points[i].y);
  }
  // The proxy keeps a pointer to points_, so this object must outlive the query that uses it.
  void Fill(b2DistanceProxy& proxy) const { proxy.Set(points_, shape_.count, shape_.radius); }

 private:
  const Convex& shape_;
  b2Vec2 points_[4];
};

// The shortest way from one shape to the other, radii left out; zero when they overlap.
Vec2 GapBetweenCores(const Convex& a, const Convex& b) {
  if (a.count == 1 && b.count == 1) return b.points[0] - a.points[0];
  const Corners cornersA(a), cornersB(b);
  b2DistanceInput input;
  cornersA.Fill(input.proxyA);
  cornersB.Fill(input.proxyB);
  input.transformA = input.transformB = kIdentity;
  input.useRadii = false;
  // Box2D reads the cache as a starting guess, so it must begin empty.
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return {output.pointB.x - output.pointA.x, output.pointB.y - output.pointA.y};
}

// How far the shape extends along a unit direction, its radius included.
float Reach(const Convex& shape, Vec2 direction) {
  float reach = Dot(shape.points[0], direction);
  for (int i = 1; i < shape.count; ++i) reach = std::max(reach, Dot(shape.points[i], direction));
  return reach + shape.radius;
}

// For overlapping cores the way out is across an edge of one of them.
Separation ShallowestWayOut(const Convex& a, const Convex& b) {
  const auto along = [&](Vec2 normal) {
    // The near side of b less the far side of a. If a ends at x = 2 and b begins at 1.5, the
    // normal (1, 0) gives -0.5.
    return Separation{-Reach(b, -normal) - Reach(a, normal), normal};
  };
  // Two single points have no edges, so this first direction is their answer.
  Separation best = along({1, 0});
  for (const Convex* shape : {&a, &b}) {
    for (int i = 0; i < shape->count; ++i) {
      const Vec2 edge = (shape->points[(i + 1) % shape->count] - shape->points[i]).Normalized();
      if (edge == Vec2{}) continue;
      // Both sides are tried, so the corners may run either way round, as they do after a
      // mirroring scale.
      for (const Separation way : {along({edge.y, -edge.x}), along({-edge.y, edge.x})}) {
        // The values are negative here, and the greatest is the shortest push: -0.5 beats -2.
        if (way.distance > best.distance) best = way;
      }
    }
  }
  return best;
}

bool IsEar(const std::vector<Vec2>& outline, const std::array<Vec2, 3>& corner) {
  const auto [a, b, c] = corner;
  // In a counter-clockwise outline a negative cross product marks a corner that bends inwards. A
  // straight one gives 0 and may be cut as a flat triangle.
  if (Cross(b - a, c - b) < 0) return false;
  return std::ranges::none_of(outline, [&](Vec2 p) {
    // Corners are left out by value, so a repeated point does not block its own ear. Points on the
    // border do block it.
    return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
           Cross(a - c, p - c) >= 0;
  });
}

}  // namespace

Rect Convex::Bounds() const {
  Rect bounds{points[0], points[0]};
  for (int i = 1; i < count; ++i) bounds = bounds.Including(points[i]);
  return bounds.Grown(radius);
}

bool Overlap(const Convex& a, const Convex& b) {
  const float reach = a.radius + b.radius + kTiny;
  return GapBetweenCores(a, b).SquaredLength() <= reach * reach;
}

Separation Separate(const Convex& a, const Convex& b) {
  const Vec2 gap = GapBetweenCores(a, b);
  const float length = gap.Length();
  // So short a gap gives no reliable direction to divide out.
  if (length <= kTiny) return ShallowestWayOut(a, b);
  // Circles of radius 1 with centres 1.5 apart give 1.5 - 1 - 1 = -0.5, an overlap although the
  // cores are apart.
  return {length - a.radius - b.radius, gap / length};
}

std::optional<float> Sweep(const Convex& moving, Vec2 travel, const Convex& still) {
  const Corners movingCorners(moving), stillCorners(still);
  b2ShapeCastInput input;
  stillCorners.Fill(input.proxyA);
  movingCorners.Fill(input.proxyB);
  input.transformA = input.transformB = kIdentity;
  input.translationB.Set(travel.x, travel.y);
  b2ShapeCastOutput output;
  if (!b2ShapeCast(&output, &input)) return std::nullopt;
  // A share of the travel: 0.25 of a travel of 8 means contact after 2.
  return output.lambda;
}

std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  }
  // A negative sum means clockwise, and IsEar needs the other way round.
  if (area < 0) std::ranges::reverse(outline);

  std::vector<std::array<Vec2, 3>> triangles;
  // An outline that crosses itself runs out of ears; what is left of it is dropped.
  for (size_t i = 0; outline.size() >= 3 && i < outline.size();) {
    const size_t count = outline.size();
    const std::array corner{outline[(i + count - 1) % count], outline[i], outline[(i + 1) % count]};
    if (IsEar(outline, corner)) {
      triangles.push_back(corner);
      outline.erase(outline.begin() + static_cast<ptrdiff_t>(i));
      // A cut can turn a corner passed over earlier into an ear, so the search starts again. A
      // square loses one corner, then another, and yields two triangles.
      i = 0;
    } else {
      ++i;
    }
  }
  return triangles;
}

}  // namespace tharn
