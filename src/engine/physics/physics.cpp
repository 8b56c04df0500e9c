#include "engine/physics/physics.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>

#include "engine/scene/world.h"

namespace tharn {
namespace {

// A fast collider that moved further than this in a frame was placed there; it did not fly.
constexpr float kLongestFlight = 25;
// Room around a collider in the tree, so that most steps of a walking unit leave the tree alone.
constexpr float kSlack = 0.4f;

b2AABB ToBox(const Rect& rect) { return {{rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}}; }

bool MakesContacts(const Collider& collider) {
  return collider.role != Collider::Role::Area && collider.IsLive() && !collider.IsDying();
}

std::optional<float> FirstTouch(const std::vector<Convex>& arrived, Vec2 travel,
                                const std::vector<Convex>& obstacles) {
  std::optional<float> first;
  for (Convex part : arrived) {
    for (Vec2& point : part.points) point -= travel;
    for (const Convex& obstacle : obstacles) {
      // What it already touched at the start was reported a frame ago.
      const auto time = Overlap(part, obstacle) ? std::nullopt : Sweep(part, travel, obstacle);
      if (time && (!first || *time < *first)) first = time;
    }
  }
  return first;
}

}  // namespace

Physics::Physics(World& world) : world_(world) {
  for (auto& tree : trees_) tree = std::make_unique<b2DynamicTree>();
  world.EachFrame(Phase::Physics, [this] { Step(); });
}

Physics::~Physics() = default;

void Physics::Open(Collider& collider) {
  collider.treeLayer_ = collider.Self().layer;
  collider.proxy_ = trees_.at(collider.treeLayer_)->CreateProxy(ToBox(collider.Bounds()), &collider);
  collider.opening_ = nextOpening_++;
  collider.lastCenter_.reset();
}

void Physics::Close(Collider& collider) {
  trees_[collider.treeLayer_]->DestroyProxy(std::exchange(collider.proxy_, -1));
}

void Physics::FollowLayer(Collider& collider) {
  if (collider.proxy_ < 0 || collider.treeLayer_ == collider.Self().layer) return;
  const b2AABB box = trees_[collider.treeLayer_]->GetFatAABB(collider.proxy_);
  trees_[collider.treeLayer_]->DestroyProxy(collider.proxy_);
  collider.treeLayer_ = collider.Self().layer;
  collider.proxy_ = trees_.at(collider.treeLayer_)->CreateProxy(box, &collider);
}

void Physics::Queue(Collider& collider) {
  collider.queued_ = true;
  queued_.emplace_back(collider);
}

void Physics::UpdateTree() {
  for (const Ref<Collider>& collider : queued_) {
    if (!collider) continue;
    collider->queued_ = false;
    if (collider->proxy_ < 0) continue;
    const Rect& bounds = collider->Bounds();
    b2DynamicTree& tree = *trees_[collider->treeLayer_];
    if (!tree.GetFatAABB(collider->proxy_).Contains(ToBox(bounds))) {
      tree.MoveProxy(collider->proxy_, ToBox(bounds.Grown(kSlack)), {0, 0});
    }
  }
  queued_.clear();
}

void Physics::ForEachNear(const Rect& area, auto&& visit, uint32_t layers) const {
  struct Visitor {
    bool QueryCallback(int proxy) {
      each(*static_cast<Collider*>(tree.GetUserData(proxy)));
      return true;
    }
    const b2DynamicTree& tree;
    decltype(visit)& each;
  };
  for (int layer = 0; layer < kLayers; ++layer) {
    const b2DynamicTree& tree = *trees_[layer];
    if ((layers >> layer & 1) == 0) continue;
    Visitor visitor{tree, visit};
    tree.Query(&visitor, ToBox(area));
  }
}

std::vector<Ref<Collider>> Physics::OverlapCircle(Vec2 center, float radius) {
  UpdateTree();
  const Convex circle = Convex::Circle(center, radius);
  std::vector<Ref<Collider>> found;
  ForEachNear(circle.Bounds(), [&](Collider& collider) {
    if (!collider.IsDying() && collider.Overlaps(circle)) found.emplace_back(collider);
  });
  std::ranges::sort(found, {}, [](const Ref<Collider>& collider) {
    return std::pair(collider->Position().z, collider->opening_);
  });
  return found;
}

void Physics::IgnoreContacts(int layerA, int layerB) {
  ignored_.at(layerA) |= 1u << layerB;
  ignored_.at(layerB) |= 1u << layerA;
}

bool Physics::CanTouch(const Collider& a, const Collider& b) const {
  return MakesContacts(b) && &a.Self() != &b.Self() &&
         (ignored_.at(a.Self().layer) >> b.Self().layer & 1) == 0;
}

void Physics::FindContactsOf(Collider& collider, std::vector<Contact>& found) const {
  const Rect bounds = collider.Bounds();
  const Vec2 travel = bounds.Center() - collider.lastCenter_.value_or(bounds.Center());
  const bool flew = collider.fast && travel != Vec2{} && travel.Length() <= kLongestFlight;
  collider.lastCenter_ = bounds.Center();

  const Rect area =
      flew ? bounds.Including({{bounds.min - travel}, {bounds.max - travel}}) : bounds;
  const uint32_t touchable = ~ignored_.at(collider.Self().layer);
  ForEachNear(area, [&](Collider& other) {
    // The older of two looks for their contact, but a flight is known only to the one that flew.
    const bool isOlder = collider.opening_ < other.opening_;
    if (!(isOlder || flew) || !area.Overlaps(other.Bounds()) || !CanTouch(collider, other)) return;
    std::optional<float> time =
        flew ? FirstTouch(collider.Parts(), travel, other.Parts()) : std::nullopt;
    if (!time && isOlder && collider.Overlaps(other)) time = 1;
    if (!time) return;
    Collider& first = isOlder ? collider : other;
    Collider& second = isOlder ? other : collider;
    found.push_back({uint64_t{first.opening_} << 32 | second.opening_, first, second, *time});
  }, touchable);
}

void Physics::Step() {
  if (world_.clock.delta == 0) return;
  for (Component* component : world_.IndexOf<Collider>()) {
    FollowLayer(static_cast<Collider&>(*component));
  }
  UpdateTree();
  std::vector<Contact> now;
  now.reserve(contacts_.size());
  for (Component* component : world_.IndexOf<Collider>()) {
    auto& collider = static_cast<Collider&>(*component);
    if (MakesContacts(collider)) FindContactsOf(collider, now);
  }
  std::ranges::sort(now, {}, [](const Contact& c) { return std::pair(c.key, c.time); });
  now.erase(std::ranges::unique(now, {}, &Contact::key).begin(), now.end());

  std::vector<Contact> ended, begun, lasting;
  const auto byKey = &Contact::key;
  std::ranges::set_difference(contacts_, now, std::back_inserter(ended), {}, byKey, byKey);
  std::ranges::set_difference(now, contacts_, std::back_inserter(begun), {}, byKey, byKey);
  std::ranges::set_intersection(now, contacts_, std::back_inserter(lasting), {}, byKey, byKey);
  std::ranges::stable_sort(begun, {}, &Contact::time);
  contacts_ = std::move(now);

  // An earlier callback may have closed or destroyed either side.
  const auto holds = [](const Contact& c) {
    return MakesContacts(*c.first) && MakesContacts(*c.second);
  };
  for (const Contact& contact : ended) Report(contact, &Component::OnContactExit);
  for (const Contact& contact : begun) {
    if (holds(contact)) Report(contact, &Component::OnContactEnter);
  }
  for (const Contact& contact : lasting) {
    if (holds(contact)) Report(contact, &Component::OnContactStay);
  }
}

void Physics::EndContactsOf(Collider& collider) {
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& contact) {
    if (contact.first != &collider && contact.second != &collider) return false;
    ended.push_back(contact);
    return true;
  });
  for (const Contact& contact : ended) Report(contact, &Component::OnContactExit);
}

void Physics::Report(const Contact& contact, void (Component::*callback)(Collider&)) {
  if (!contact.first || !contact.second) return;
  Collider& first = *contact.first;
  Collider& second = *contact.second;
  world_.Notify(first.Self(), [&](Component& listener) { (listener.*callback)(second); });
  world_.Notify(second.Self(), [&](Component& listener) { (listener.*callback)(first); });
}

}  // namespace tharn
