#include "engine/physics/physics.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <stdexcept>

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

Physics::Physics(World& world) : world_(world), tree_(std::make_unique<b2DynamicTree>()) {
  world.EachFrame(Phase::Physics, [this] { Step(); });
}

Physics::~Physics() = default;

void Physics::Open(Collider& collider) {
  collider.proxy_ = tree_->CreateProxy(ToBox(collider.Bounds()), &collider);
  collider.opening_ = nextOpening_++;
  collider.lastCenter_.reset();
}

void Physics::Close(Collider& collider) { tree_->DestroyProxy(std::exchange(collider.proxy_, -1)); }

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
    if (!tree_->GetFatAABB(collider->proxy_).Contains(ToBox(bounds))) {
      tree_->MoveProxy(collider->proxy_, ToBox(bounds.Grown(kSlack)), {0, 0});
    }
  }
  queued_.clear();
}

void Physics::ForEachNear(const Rect& area, auto&& visit) const {
  struct Visitor {
    bool QueryCallback(int proxy) {
      each(*static_cast<Collider*>(tree.GetUserData(proxy)));
      return true;
    }
    const b2DynamicTree& tree;
    decltype(visit)& each;
  } visitor{*tree_, visit};
  tree_->Query(&visitor, ToBox(area));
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

// Where the collider is, how it got there, and all that it may have touched on the way.
Physics::Mover Physics::Prepare(Collider& collider) {
  const Rect bounds = collider.Bounds();
  const Vec2 travel = bounds.Center() - collider.lastCenter_.value_or(bounds.Center());
  const bool flew = collider.fast && travel != Vec2{} && travel.Length() <= kLongestFlight;
  collider.lastCenter_ = bounds.Center();
  const Rect area =
      flew ? bounds.Including({{bounds.min - travel}, {bounds.max - travel}}) : bounds;
  return {&collider, bounds, area, flew ? travel : Vec2{}, flew};
}

// Each side looks for the contact: the older of the two, or either one that flew, since a flight
// is known only to the one that flew.
void Physics::FindContact(const Mover& mover, const Mover& other,
                          std::vector<Contact>& found) const {
  Collider& collider = *mover.collider;
  const bool isOlder = collider.opening_ < other.collider->opening_;
  if (!(isOlder || mover.flew) || !mover.area.Overlaps(other.bounds)) return;
  std::optional<float> time =
      mover.flew ? FirstTouch(collider.Parts(), mover.travel, other.collider->Parts())
                 : std::nullopt;
  if (!time && isOlder && collider.Overlaps(*other.collider)) time = 1;
  if (!time) return;
  Collider& first = isOlder ? collider : *other.collider;
  Collider& second = isOlder ? *other.collider : collider;
  found.push_back({uint64_t{first.opening_} << 32 | second.opening_, first, second, *time});
}

std::vector<Physics::Contact> Physics::FindContacts() {
  movers_.clear();
  areas_.clear();
  layers_.clear();
  for (Component* component : world_.IndexOf<Collider>()) {
    auto& collider = static_cast<Collider&>(*component);
    if (!MakesContacts(collider)) continue;
    const int layer = collider.Self().layer;
    if (layer < 0 || layer >= kLayers)
      throw std::out_of_range("A collider's layer is out of range");
    movers_.push_back(Prepare(collider));
    areas_.push_back(movers_.back().area);
    layers_.push_back(static_cast<uint8_t>(layer));
  }
  std::vector<Contact> found;
  found.reserve(contacts_.size());
  for (const auto [i, j] : pairs_.Find(areas_, layers_, ignored_)) {
    const Mover& a = movers_[i];
    const Mover& b = movers_[j];
    if (!CanTouch(*a.collider, *b.collider)) continue;
    FindContact(a, b, found);
    FindContact(b, a, found);
  }
  return found;
}

void Physics::Step() {
  if (world_.clock.delta == 0) return;
  const std::vector<Contact> found = FindContacts();
  // By key and then by time, in small records rather than whole contacts; of a pair found by both
  // sides, the earlier touch stays.
  struct Order {
    uint64_t key;
    float time;
    uint32_t index;
  };
  std::vector<Order> order;
  order.reserve(found.size());
  for (uint32_t i = 0; i < found.size(); ++i) order.push_back({found[i].key, found[i].time, i});
  std::ranges::sort(order, {}, [](const Order& o) { return std::pair(o.key, o.time); });
  std::vector<Contact> now;
  now.reserve(order.size());
  for (const Order& o : order) {
    if (now.empty() || now.back().key != o.key) now.push_back(found[o.index]);
  }

  std::vector<Contact> ended, begun, lasting;
  lasting.reserve(now.size());
  const auto byKey = &Contact::key;
  std::ranges::set_difference(contacts_, now, std::back_inserter(ended), {}, byKey, byKey);
  std::ranges::set_difference(now, contacts_, std::back_inserter(begun), {}, byKey, byKey);
  std::ranges::set_intersection(now, contacts_, std::back_inserter(lasting), {}, byKey, byKey);
  std::ranges::stable_sort(begun, {}, &Contact::time);
  contacts_ = std::move(now);
  for (const Contact& contact : ended) Count(contact, -1);
  for (const Contact& contact : begun) Count(contact, 1);

  // An earlier callback may have closed or destroyed either side.
  const auto holds = [](const Contact& c) {
    return MakesContacts(*c.first) && MakesContacts(*c.second);
  };
  for (const Contact& contact : ended) {
    Report(contact, &Component::OnContactExit, Component::kHearsExit);
  }
  for (const Contact& contact : begun) {
    if (holds(contact)) Report(contact, &Component::OnContactEnter, Component::kHearsEnter);
  }
  for (const Contact& contact : lasting) {
    if (holds(contact)) Report(contact, &Component::OnContactStay, Component::kHearsStay);
  }
}

void Physics::Count(const Contact& contact, int change) {
  if (contact.first) contact.first->contactCount_ += change;
  if (contact.second) contact.second->contactCount_ += change;
}

void Physics::EndContactsOf(Collider& collider) {
  // Most colliders that close touch nothing, and need not look through a crowd's contacts.
  if (collider.contactCount_ == 0) return;
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& contact) {
    if (contact.first != &collider && contact.second != &collider) return false;
    ended.push_back(contact);
    return true;
  });
  for (const Contact& contact : ended) Count(contact, -1);
  for (const Contact& contact : ended) {
    Report(contact, &Component::OnContactExit, Component::kHearsExit);
  }
}

void Physics::Report(const Contact& contact, void (Component::*callback)(Collider&),
                     uint8_t heard) {
  if (!contact.first || !contact.second) return;
  Collider& first = *contact.first;
  Collider& second = *contact.second;
  // Most of a crowd's contacts reach no component that does anything with them.
  const auto tell = [&](Collider& mine, Collider& other) {
    const Object& object = mine.Self();
    if ((object.ContactsHeard() & heard) == 0) return;
    // By place, as a callback may add a component that hears too.
    const std::vector<Component*>& hearers = object.ContactHearers();
    for (size_t i = 0; i < hearers.size(); ++i) {
      Component& listener = *hearers[i];
      if ((listener.ContactsHeard() & heard) && listener.IsLive()) {
        world_.Guard(listener, [&] { (listener.*callback)(other); });
      }
    }
  };
  tell(first, second);
  tell(second, first);
}

}  // namespace tharn
