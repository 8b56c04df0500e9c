/*
 * Keeps each collider as convex parts in world space, rebuilt only when a query finds them stale.
 * Moving or reshaping merely marks them and queues the collider with Physics; Parts then has the
 * subclass build them and works out their boxes. Overlap, closest point and separation all run
 * over these parts, so one-part circles and many-triangle polygons share the same code.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// A collider whose numbers have run wild touches nothing, rather than spoiling the tree.
bool IsSane(const Convex& part) {
  constexpr Rect kUniverse = Rect::Around({}, {1e7f, 1e7f});
  // A NaN radius fails this test too, since comparing with NaN is false.
  return part.radius < 1e7f &&
         std::ranges::all_of(part.points, [&](Vec2 point) { return kUniverse.Contains(point); });
}

// The box beyond which nothing overlaps the shape: Overlap allows a gap of kTiny, and this leaves
// far more room than the rounding of the shapes' numbers could take.
Rect Reach(const Convex& shape) {
  const Rect bounds = shape.Bounds();
  const float size = std::max({std::abs(bounds.min.x), std::abs(bounds.min.y),
                               std::abs(bounds.max.x), std::abs(bounds.max.y)});
  // The margin grows with the coordinates, as float rounding does: at a farthest coordinate of 100
  // it is 0.01 + 0.01 = 0.02.
  return bounds.Grown(1e-2f + 1e-4f * size);
}

}  // namespace

const std::vector<Convex>& Collider::Parts() const {
  if (!std::exchange(stale_, false)) return parts_;
  parts_.clear();
  BuildParts(Self().Transform(), parts_);
  // One wild part empties the whole collider.
  if (!std::ranges::all_of(parts_, IsSane)) parts_.clear();
  partBounds_.clear();
  for (const Convex& part : parts_) partBounds_.push_back(part.Bounds());
  // Starting from the first part keeps the origin out of the box.
  bounds_ = partBounds_.empty() ? Rect{} : partBounds_.front();
  for (const Rect& part : partBounds_) bounds_ = bounds_.Including(part);
  return parts_;
}

const Rect& Collider::Bounds() const {
  Parts();
  return bounds_;
}

bool Collider::Overlaps(const Convex& shape) const {
  // Bounds also refreshes parts_ and partBounds_, which are read directly below.
  if (!Bounds().Overlaps(shape.Bounds())) return false;
  // The box of a collider of one part is that part's.
  if (parts_.size() == 1) return Overlap(parts_.front(), shape);
  // Most of an area's many triangles lie far from any one shape, and are passed over unasked.
  const Rect reach = Reach(shape);
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (partBounds_[i].Overlaps(reach) && Overlap(parts_[i], shape)) return true;
  }
  return false;
}

bool Collider::Overlaps(const Collider& other) const {
  return std::ranges::any_of(Parts(), [&](const Convex& part) { return other.Overlaps(part); });
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
  std::optional<Separation> nearest;
  for (const Convex& part : Parts()) {
    const Separation gap = Separate(Convex::Circle(point, 0), part);
    if (!nearest || gap.distance < nearest->distance) nearest = gap;
  }
  // The normal points from the point towards the part. For a circle of radius 1 at the origin and
  // the point (3, 0), the distance is 2 and the normal (-1, 0), which gives (1, 0). Without parts
  // the point itself comes back.
  return nearest && nearest->distance > 0 ? point + nearest->normal * nearest->distance : point;
}

Separation Collider::SeparationFrom(const Collider& other) const {
  std::optional<Separation> nearest;
  for (const Convex& mine : Parts()) {
    for (const Convex& theirs : other.Parts()) {
      const Separation gap = Separate(mine, theirs);
      // Overlaps have negative distances, so the smallest is the deepest overlap, or the narrowest
      // gap if nothing overlaps.
      if (!nearest || gap.distance < nearest->distance) nearest = gap;
    }
  }
  return nearest.value_or(Separation{});
}

void Collider::OnShow() { GetWorld().Use<Physics>().Open(*this); }
void Collider::OnHide() { GetWorld().Use<Physics>().Close(*this); }

void Collider::OnDestroy() {
  if (role != Role::Area) GetWorld().Use<Physics>().EndContactsOf(*this);
}

void Collider::Reshape() {
  stale_ = true;
  // The test of proxy_ comes first for a reason: PolygonCollider's constructor gets here before
  // the collider has been opened, and must not reach for the world.
  if (proxy_ >= 0 && !queued_) GetWorld().Use<Physics>().Queue(*this);
}

void CircleCollider::SetShape(float radius, Vec2 offset) {
  radius_ = radius;
  offset_ = offset;
  Reshape();
}

void CircleCollider::BuildParts(const Affine& transform, std::vector<Convex>& parts) const {
  const float scale = std::max(transform.xAxis.Length(), transform.yAxis.Length());
  parts.push_back(Convex::Circle(transform.Point(offset_), std::abs(radius_) * scale));
}

void BoxCollider::SetShape(Vec2 size, Vec2 offset) {
  size_ = size;
  offset_ = offset;
  Reshape();
}

void BoxCollider::BuildParts(const Affine& transform, std::vector<Convex>& parts) const {
  const auto [min, max] = Rect::Around(offset_, size_);
  // The corners go round the box in order, because Separate takes each pair of neighbours as an
  // edge. Transforming all four lets the box turn with its object.
  parts.push_back({{transform.Point(min), transform.Point({max.x, min.y}), transform.Point(max),
                    transform.Point({min.x, max.y})},
                   4});
}

void PolygonCollider::SetOutline(std::vector<Vec2> outline) {
  outline_ = std::move(outline);
  // Cutting is done once for each outline, in the object's own space; a move only transforms the
  // finished triangles.
  triangles_ = Triangulate(outline_);
  Reshape();
}

void PolygonCollider::BuildParts(const Affine& transform, std::vector<Convex>& parts) const {
  for (const auto& [a, b, c] : triangles_) {
    parts.push_back({{transform.Point(a), transform.Point(b), transform.Point(c)}, 3});
  }
}

}  // namespace tharn
