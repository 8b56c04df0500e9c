// The world's open colliders: queries over all of them, and their contacts, which are reported
// once in every frame in which game time passes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/overlap_pairs.h"

class b2DynamicTree;

namespace tharn {

class Physics {
 public:
  static constexpr int kLayers = OverlapPairs::kKinds;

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
  // Keeps each collider's count of its current contacts.
  static void Count(const Contact& contact, int change);

  // A collider as this frame's contacts see it.
  struct Mover {
    Collider* collider;
    Rect bounds;
    Rect area;  // also what it passed on a flight
    Vec2 travel;
    bool flew;
  };

  void Step();
  // The tree serves queries only, and is brought up to date when one comes.
  void UpdateTree();
  void ForEachNear(const Rect& area, auto&& visit) const;
  bool CanTouch(const Collider& a, const Collider& b) const;
  static Mover Prepare(Collider& collider);
  std::vector<Contact> FindContacts();
  void FindContact(const Mover& mover, const Mover& other, std::vector<Contact>& found) const;
  // `heard` is the callback's bit in Component::Hears.
  void Report(const Contact& contact, void (Component::*callback)(Collider&), uint8_t heard);

  World& world_;
  std::unique_ptr<b2DynamicTree> tree_;
  std::vector<Ref<Collider>> queued_;
  std::vector<Contact> contacts_;  // by key
  std::vector<Mover> movers_;
  std::vector<Rect> areas_;
  std::vector<uint8_t> layers_;
  OverlapPairs pairs_;
  OverlapPairs::Ignored ignored_{};
  uint32_t nextOpening_ = 1;
};

}  // namespace tharn
