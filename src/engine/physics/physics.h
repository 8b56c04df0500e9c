// The world's open colliders: queries over all of them, and their contacts, which are reported
// once in every frame in which game time passes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

class b2DynamicTree;

namespace tharn {

class Physics {
 public:
  static constexpr int kLayers = 32;

  explicit Physics(World& world);
  ~Physics();

  // Front-most (lowest z) first, and otherwise in the order in which they opened.
  std::vector<Ref<Collider>> OverlapPoint(Vec2 point) { return OverlapCircle(point, 0); }
  std::vector<Ref<Collider>> OverlapCircle(Vec2 center, float radius);

  // Colliders on objects of these two layers no longer touch. Queries still see them.
  void IgnoreContacts(int layerA, int layerB);

 private:
  friend class Collider;

  struct Contact {
    uint64_t key;  // both openings
    Ref<Collider> first;
    Ref<Collider> second;
    float time;  // how far into the frame a fast collider got there
  };

  void Open(Collider& collider);
  void Close(Collider& collider);
  void Queue(Collider& collider);
  void EndContactsOf(Collider& collider);

  void Step();
  void UpdateTree();
  // A collider whose object changed layers moves to that layer's tree.
  void FollowLayer(Collider& collider);
  // Among the colliders of the layers in `layers`, one bit for each.
  void ForEachNear(const Rect& area, auto&& visit, uint32_t layers = ~0u) const;
  bool CanTouch(const Collider& a, const Collider& b) const;
  void FindContactsOf(Collider& collider, std::vector<Contact>& found) const;
  void Report(const Contact& contact, void (Component::*callback)(Collider&));

  World& world_;
  // One tree for each layer, so that a crowd of bodies that ignore one another costs its members
  // nothing when they look for contacts.
  std::array<std::unique_ptr<b2DynamicTree>, kLayers> trees_;
  std::vector<Ref<Collider>> queued_;
  std::vector<Contact> contacts_;  // by key
  std::array<uint32_t, kLayers> ignored_{};
  uint32_t nextOpening_ = 1;
};

}  // namespace tharn
