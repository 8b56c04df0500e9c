// Shapes that can be asked about, picked by the pointer and touched by one another. They follow
// their object's position, rotation and scale. Physics reports and never pushes.
#pragma once

#include <vector>

#include "engine/physics/convex.h"
#include "engine/scene/component.h"

namespace tharn {

class Collider : public Component {
 public:
  // An area only answers queries, as a button or a region of the map does. Bodies and triggers
  // also report contacts with one another, to the components on their own objects.
  enum class Role { Area, Body, Trigger };

  Role role = Role::Area;
  // For a projectile: it also touches what it passed between two frames.
  bool fast = false;

  // These see moves made this frame, and answer for a disabled or hidden collider too.
  const Rect& Bounds() const;
  bool Contains(Vec2 point) const { return Overlaps(Convex::Circle(point, 0)); }
  bool Overlaps(const Convex& shape) const;
  bool Overlaps(const Collider& other) const;
  // The point itself when it is inside.
  Vec2 ClosestPoint(Vec2 point) const;
  Separation SeparationFrom(const Collider& other) const;

  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void OnMoved() override { Reshape(); }

 protected:
  virtual void BuildParts(const Affine& transform, std::vector<Convex>& parts) const = 0;
  void Reshape();

 private:
  friend class Physics;

  const std::vector<Convex>& Parts() const;

  mutable std::vector<Convex> parts_;
  mutable std::vector<Rect> partBounds_;
  mutable Rect bounds_;
  mutable bool stale_ = true;

  int proxy_ = -1;
  bool queued_ = false;
  // New at every opening, so that closing and reopening makes each contact a new one.
  uint32_t opening_ = 0;
  int contactCount_ = 0;  // how many of the current contacts are its own
  std::optional<Vec2> lastCenter_;
};

// Under an uneven scale it stays a circle and takes the larger factor.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f, Vec2 offset = {})
      : radius_(radius), offset_(offset) {}

  float Radius() const { return radius_; }
  Vec2 Offset() const { return offset_; }
  void SetShape(float radius, Vec2 offset = {});

 private:
  void BuildParts(const Affine& transform, std::vector<Convex>& parts) const override;

  float radius_;
  Vec2 offset_;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {}) : size_(size), offset_(offset) {}

  Vec2 Size() const { return size_; }
  Vec2 Offset() const { return offset_; }
  void SetShape(Vec2 size, Vec2 offset = {});

 private:
  void BuildParts(const Affine& transform, std::vector<Convex>& parts) const override;

  Vec2 size_;
  Vec2 offset_;
};

// The outline may be concave, but must not cross itself.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> outline = {}) { SetOutline(std::move(outline)); }

  const std::vector<Vec2>& Outline() const { return outline_; }
  void SetOutline(std::vector<Vec2> outline);

 private:
  void BuildParts(const Affine& transform, std::vector<Convex>& parts) const override;

  std::vector<Vec2> outline_;
  std::vector<std::array<Vec2, 3>> triangles_;
};

}  // namespace tharn
