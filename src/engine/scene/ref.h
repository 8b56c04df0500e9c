// Ref<T>: the only way to keep an object or a component. It turns false once that is gone, and
// using it then throws instead of touching freed memory. It must not be used after its world.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace tharn {

class World;

struct DeadRefError : std::logic_error {
  using logic_error::logic_error;
};
[[noreturn]] void ThrowDeadRef(const char* where);

// What objects and components have in common: a slot in their world that Refs watch.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

 protected:
  Entity() = default;
  ~Entity() = default;

 private:
  template <class>
  friend class Ref;
  friend class World;

  // Holds the slot's generation, which goes up when its entity dies.
  uint32_t* slot_ = nullptr;
};

// T may be incomplete, except where a Ref is made from a pointer or a reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) slot_ = static_cast<const Entity*>(target)->slot_;
    if (slot_) generation_ = *slot_;
  }
  Ref(T& target) : Ref(&target) {}
  template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
  Ref(const Ref<Derived>& other)
      : target_(other.Get()), slot_(other.slot_), generation_(other.generation_) {}

  // Null once the target is gone.
  T* Get() const { return slot_ && *slot_ == generation_ ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!Get()) ThrowDeadRef(__PRETTY_FUNCTION__);
    return *target_;
  }

  // Empty unless the target is alive and of that type.
  template <class Derived>
  Ref<Derived> As() const {
    return dynamic_cast<Derived*>(Get());
  }

  // Two Refs are equal when they were made from the same thing, even after it is gone, so they
  // work as keys. Against a pointer or nullptr, a dead Ref counts as null.
  template <class Other>
  bool operator==(const Ref<Other>& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(const T* pointer) const { return Get() == pointer; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class>
  friend class Ref;

  T* target_ = nullptr;
  const uint32_t* slot_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace tharn
