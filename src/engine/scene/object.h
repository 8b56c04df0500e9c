// A node of the scene tree: a name, a transform, a layer, an active flag and components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/vec.h"
#include "engine/scene/ref.h"

namespace tharn {

class Component;

// Whether a search also sees hidden objects.
enum class Search { Shown, All };

// The component as a T, or null, as dynamic_cast gives it. A cast that fails compares the names of
// the classes on its way, which adds up in searches through many components, so each class's
// answer is kept. C is Component, left open so that it need not be complete here.
template <class T, class C>
T* ComponentAs(C* component) {
  struct Answer {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  thread_local std::array<Answer, 64> answers{};
  const std::type_info& type = typeid(*component);
  Answer& answer = answers[reinterpret_cast<uintptr_t>(&type) >> 4 & (answers.size() - 1)];
  if (answer.type != &type) answer = {&type, dynamic_cast<T*>(component) != nullptr};
  return answer.is ? dynamic_cast<T*>(component) : nullptr;
}

class Object : public Entity {
 public:
  ~Object();

  std::string name;
  int layer = 0;  // a new child starts with its parent's

  World& GetWorld() const { return world_; }
  // "menu/Pages/Shop", for messages.
  std::string Path() const;

  // Tree

  Object& AddChild(std::string childName);
  Ref<Object> Parent() const { return parent_; }
  // In sibling order. Includes those about to be destroyed; copy it to change the tree in a loop.
  const std::vector<Object*>& Children() const { return children_; }
  Ref<Object> Child(std::string_view childName) const;
  // The first of that name at any depth.
  Ref<Object> Descendant(std::string_view descendantName) const;
  bool IsWithin(const Object& ancestorOrSelf) const;
  // Keeps the local transform. An empty parent makes this a top-level object.
  void SetParent(Ref<Object> parent);
  // As SetParent, but the object stays where it is in the world, and as large.
  void MoveUnder(Ref<Object> parent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Makes this a top-level object that scene loads leave alone.
  void KeepAcrossScenes();

  // Life

  bool IsActive() const { return active_; }
  // Active, and so are all its ancestors.
  bool IsShown() const { return shown_; }
  void SetActive(bool active);
  // Takes the descendants along, at the end of the frame. Until then the object is dying: Refs
  // still reach it, but it gets no more frames, routine steps, delayed calls or contacts.
  void Destroy();
  void DestroyAfter(float gameSeconds);
  void DestroyChildren();
  bool IsDying() const { return dying_; }

  // Transform. A child's z is added to its parent's, unscaled.

  Vec3 LocalPosition() const { return position_; }
  float LocalRotation() const { return rotation_; }
  Vec2 LocalScale() const { return scale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 scale);
  void SetLocalScale(float scale) { SetLocalScale({scale, scale}); }

  Vec3 Position() const { return {Transform().origin, worldZ_}; }
  float Rotation() const;
  Vec2 Scale() const;
  void SetPosition(Vec3 position);
  void SetRotation(float degrees);
  // From local to world space.
  const Affine& Transform() const {
    if (moved_) UpdateTransform();
    return transform_;
  }

  // Components

  // Outside a scene or template build, a shown object's new component gets OnCreate at once.
  template <class T, class... Args>
  T& Add(Args&&... args);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The contact callbacks that any of its components overrides (Component::Hears), and those
  // components in the order they were added.
  uint8_t ContactsHeard() const { return contactsHeard_; }
  const std::vector<Component*>& ContactHearers() const { return contactHearers_; }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (T* found = ComponentAs<T>(component.get())) return found;
    }
    return {};
  }

  // These three look at this object first; the last two then go depth first, in sibling order.
  template <class T>
  Ref<T> FindInParents() const {
    if (const Ref<T> found = Get<T>()) return found;
    return parent_ ? parent_->FindInParents<T>() : Ref<T>{};
  }
  template <class T>
  Ref<T> FindInChildren(Search search = Search::Shown) const {
    if (const Ref<T> found = Get<T>()) return found;
    for (const Object* child : children_) {
      if (search == Search::Shown && !child->active_) continue;
      if (const Ref<T> found = child->FindInChildren<T>(search)) return found;
    }
    return {};
  }
  template <class T>
  std::vector<Ref<T>> FindAllInChildren(Search search = Search::Shown) const {
    std::vector<Ref<T>> found;
    Collect(search, found);
    return found;
  }

 private:
  friend class World;

  Object(World& world, std::string name);

  template <class T>
  void Collect(Search search, std::vector<Ref<T>>& found) const {
    for (const auto& component : components_) {
      if (T* match = ComponentAs<T>(component.get())) found.emplace_back(match);
    }
    for (const Object* child : children_) {
      if (search == Search::All || child->active_) child->Collect(search, found);
    }
  }

  void Adopt(std::unique_ptr<Component> component, bool hasFrame, bool hasLateFrame,
             uint8_t contactsHeard);
  std::vector<Object*>& Siblings() const;
  // Passes shown and dying down the tree, then tells the components whose object changed.
  void RefreshState();
  void InheritState(std::vector<Component*>& changed);
  void MarkMoved();
  void UpdateTransform() const;

  World& world_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;  // owned; the world frees them
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 position_;
  float rotation_ = 0;
  Vec2 scale_{1, 1};
  mutable Affine transform_;
  mutable float worldZ_ = 0;
  mutable bool moved_ = true;

  bool active_ = true;
  bool shown_ = true;
  bool doomed_ = false;  // Destroy was called on this very object
  bool dying_ = false;
  bool kept_ = false;
  uint8_t contactsHeard_ = 0;
  std::vector<Component*> contactHearers_;
};

}  // namespace tharn
