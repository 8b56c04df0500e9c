/*
 * Keeps the scene tree and works out from it which objects are shown or dying and where they stand
 * in the world. Changes of parent, active flag or doom push shown and dying down the tree at once
 * through RefreshState. Transforms go the other way: a change only marks the objects below as
 * moved, and the next read computes the matrix, asking the parents first. Code that changes
 * parent_ must therefore do both, as SetParent does.
 */
#include "engine/scene/object.h"

#include "base/lists.h"
#include "engine/scene/world.h"

namespace tharn {

Object::Object(World& world, std::string name) : name(std::move(name)), world_(world) {}
Object::~Object() = default;

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Object& Object::AddChild(std::string childName) {
  return world_.CreateObject(std::move(childName), this);
}

Ref<Object> Object::Child(std::string_view childName) const {
  for (Object* child : children_) {
    if (child->name == childName && !child->doomed_) return child;
  }
  return {};
}

// Depth first: an "x" below the first child is found before an "x" that is the second child.
// Doomed objects are passed over with all that is below them.
Ref<Object> Object::Descendant(std::string_view descendantName) const {
  for (Object* child : children_) {
    if (child->doomed_) continue;
    if (child->name == descendantName) return child;
    if (const Ref<Object> found = child->Descendant(descendantName)) return found;
  }
  return {};
}

bool Object::IsWithin(const Object& ancestorOrSelf) const {
  return this == &ancestorOrSelf || (parent_ && parent_->IsWithin(ancestorOrSelf));
}

std::vector<Object*>& Object::Siblings() const {
  return parent_ ? parent_->children_ : world_.topLevel_;
}

void Object::SetParent(Ref<Object> parent) {
  if (parent == parent_) return;
  // A loop in the tree would make Path and IsWithin recurse without end, so this is refused before
  // anything has changed.
  if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot contain itself");
  // Siblings depends on parent_, so the object leaves the old list before parent_ changes and
  // joins the new one after.
  std::erase(Siblings(), this);
  parent_ = parent.Get();
  Siblings().push_back(this);
  MarkMoved();
  RefreshState();
}

void Object::MoveUnder(Ref<Object> parent) {
  if (parent == parent_) return;
  // World values have to be read while the old parent still applies.
  const Vec3 position = Position();
  const float rotation = Rotation();
  const Vec2 scale = Scale();
  SetParent(parent);
  SetPosition(position);
  SetRotation(rotation);
  const Vec2 outer = parent_ ? parent_->Scale() : Vec2{1, 1};
  // World scale 2 under a parent of scale 4 becomes local scale 0.5. Under a parent with a zero
  // scale no local scale can restore the size, so the old one stays.
  if (outer.x != 0 && outer.y != 0) SetLocalScale({scale.x / outer.x, scale.y / outer.y});
}

int Object::SiblingIndex() const { return IndexOf(Siblings(), this); }

void Object::SetSiblingIndex(int index) {
  std::vector<Object*>& siblings = Siblings();
  std::erase(siblings, this);
  // The range is taken after the removal: among three siblings the index ends up between 0 and 2,
  // and 2 puts the object last.
  siblings.insert(siblings.begin() + Clamp(index, 0, Count(siblings)), this);
  ++world_.treeRevision_;
}

void Object::KeepAcrossScenes() {
  // Done before kept_ is set; an object already at the top level is left as it is.
  MoveUnder(nullptr);
  kept_ = true;
}

void Object::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  RefreshState();
}

void Object::Destroy() {
  if (doomed_) return;
  // Also keeps a second Destroy from listing the object twice.
  doomed_ = true;
  world_.doomed_.emplace_back(this);
  RefreshState();
}

void Object::DestroyAfter(float gameSeconds) {
  world_.timedDestructions_.push_back({world_.clock.time + std::max(0.f, gameSeconds), this});
}

void Object::DestroyChildren() {
  for (Object* child : children_) child->Destroy();
}

void Object::RefreshState() {
  ++world_.treeRevision_;
  // Every flag is settled before the first callback, so that callbacks see a consistent tree.
  std::vector<Component*> changed;
  InheritState(changed);
  for (Component* component : changed) {
    // Goes by shown alone, so disabling a component does not end its routines.
    if (!component->IsShown()) component->StopAllRoutines();
  }
  World::Awaken(changed);
}

void Object::InheritState(std::vector<Component*>& changed) {
  const bool shown = active_ && (!parent_ || parent_->shown_);
  const bool dying = doomed_ || (parent_ && parent_->dying_);
  // The children's flags rest on these two and their own, so with no change here nothing below can
  // have changed.
  if (shown == shown_ && dying == dying_) return;
  // Destroy on a shown object changes only dying, and its components are left out of the list.
  // They are listed when shown changes, or when the object is no longer dying because it was moved
  // away from a dying parent.
  if (shown != shown_ || !dying) {
    for (const auto& component : components_) changed.push_back(component.get());
  }
  shown_ = shown;
  dying_ = dying;
  for (Object* child : children_) child->InheritState(changed);
}

void Object::Adopt(std::unique_ptr<Component> component, bool hasFrame, bool hasLateFrame,
                   uint8_t contactsHeard) {
  // Has to be set before Register, as OnCreate can come at once and GetWorld goes through this
  // pointer.
  component->object_ = this;
  component->hasFrame_ = hasFrame;
  component->hasLateFrame_ = hasLateFrame;
  component->contactsHeard_ = contactsHeard;
  contactsHeard_ |= contactsHeard;
  if (contactsHeard) contactHearers_.push_back(component.get());
  world_.Register(*components_.emplace_back(std::move(component)));
}

void Object::SetLocalPosition(Vec3 position) {
  // Stores the new value and compares the old one, so setting an equal position marks nothing and
  // sends no OnMoved.
  if (std::exchange(position_, position) != position) MarkMoved();
}

void Object::SetLocalRotation(float degrees) {
  if (std::exchange(rotation_, degrees) != degrees) MarkMoved();
}

void Object::SetLocalScale(Vec2 scale) {
  if (std::exchange(scale_, scale) != scale) MarkMoved();
}

float Object::Rotation() const { return parent_ ? parent_->Rotation() + rotation_ : rotation_; }
Vec2 Object::Scale() const { return parent_ ? parent_->Scale() * scale_ : scale_; }

void Object::SetPosition(Vec3 position) {
  if (!parent_) return SetLocalPosition(position);
  // This call also brings the parent's worldZ_ up to date, which the next line reads. With the
  // parent at z 5, a world z of 7 gives a local z of 2.
  const Vec2 local = parent_->Transform().Inverse().Point(position.XY());
  SetLocalPosition({local, position.z - parent_->worldZ_});
}

void Object::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

void Object::MarkMoved() {
  // Reading a transform settles the ancestors', so everything below a moved object is marked too.
  if (moved_) return;
  moved_ = true;
  for (const auto& component : components_) component->OnMoved();
  for (Object* child : children_) child->MarkMoved();
}

void Object::UpdateTransform() const {
  transform_ = Affine::From(position_.XY(), rotation_, scale_);
  worldZ_ = position_.z;
  if (parent_) {
    // Transform settles the parent first, up to the root if need be; only then is its worldZ_ fit
    // to be added.
    transform_ = parent_->Transform() * transform_;
    worldZ_ += parent_->worldZ_;
  }
  moved_ = false;
}

}  // namespace tharn
