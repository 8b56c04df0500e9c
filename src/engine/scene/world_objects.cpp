// How a world makes, indexes and frees its objects.
#include <algorithm>
#include <unordered_set>

#include "engine/scene/world.h"

namespace tharn {
namespace {

// Parents before their children.
void ListTree(Object& root, std::vector<Object*>& objects) {
  objects.push_back(&root);
  for (Object* child : root.Children()) ListTree(*child, objects);
}

std::vector<Object*> ListTrees(const std::vector<Object*>& roots) {
  std::vector<Object*> objects;
  for (Object* root : roots) ListTree(*root, objects);
  return objects;
}

}  // namespace

Object& World::NewObject(std::string name) { return CreateObject(std::move(name), nullptr); }

Object& World::CreateObject(std::string name, Object* parent) {
  auto* object = new Object(*this, std::move(name));
  GiveSlot(*object);
  object->parent_ = parent;
  object->Siblings().push_back(object);
  if (parent) {
    object->layer = parent->layer;
    object->shown_ = parent->shown_;
    // A child made under a dying parent is dying from the start, so it goes with that parent's
    // tree.
    object->dying_ = parent->dying_;
  }
  ++objectCount_;
  ++treeRevision_;
  return *object;
}

void World::GiveSlot(Entity& entity) {
  if (freeSlots_.empty()) freeSlots_.push_back(&slots_.emplace_back(0));
  entity.slot_ = freeSlots_.back();
  freeSlots_.pop_back();
}

void World::ReleaseSlot(Entity& entity) {
  // The number goes up before the slot is handed on: an entity that had it at 0 is followed by one
  // that has it at 1, which tells the two apart.
  ++*entity.slot_;
  freeSlots_.push_back(std::exchange(entity.slot_, nullptr));
}

void World::Register(Component& component) {
  GiveSlot(component);
  component.serial_ = nextSerial_++;
  ++treeRevision_;
  // The newest serial is the highest, so adding at the end keeps each index oldest first.
  // IndexesFor goes by typeid, so the component must be fully constructed by now.
  for (TypeIndex* index : IndexesFor(component)) index->members.push_back(&component);
  if (building_) {
    component.held_ = true;
    building_->push_back(&component);
  } else {
    Awaken({&component});
  }
}

void World::Awaken(const std::vector<Component*>& components) {
  // Two passes, so that the whole batch has had its turn at creation before the first of it is
  // shown or hidden.
  for (Component* component : components) component->CreateIfDue();
  for (Component* component : components) component->ShowOrHideIfDue();
}

void World::Build(const std::function<void()>& build) {
  const Scope scope(*this);
  // An inner build only adds to the outermost one's list, and leaves the awakening to it.
  if (building_) return build();

  std::vector<Component*> added;
  building_ = &added;
  try {
    build();
  } catch (...) {
    // building_ points at a local, so it must be reset before the exception leaves.
    building_ = nullptr;
    throw;
  }
  building_ = nullptr;
  // All are let go before the first wakes, and building_ is null by now, so a component added by
  // an OnCreate is awakened at once.
  for (Component* component : added) component->held_ = false;
  Awaken(added);
}

Object& World::Instantiate(const Template& recipe, const Placement& placement,
                           const std::function<void(Object&)>& prepare) {
  if (!recipe) throw std::invalid_argument("an empty template cannot be instantiated");
  Object& root = CreateObject(recipe.name, placement.parent.Get());
  root.SetLocalPosition(placement.position);
  root.SetLocalRotation(placement.rotation);
  try {
    Build([&] {
      recipe.build(root);
      if (prepare) prepare(root);
    });
  } catch (...) {
    root.Destroy();
    throw;
  }
  return root;
}

const std::vector<Component*>& World::Index(const std::type_info& type,
                                            bool (*accepts)(Component&)) {
  const auto [entry, isNew] = indexes_.try_emplace(&type);
  TypeIndex& index = entry->second;
  if (!isNew) return index.members;

  index.accepts = accepts;
  // The lists cached for each class were made without this index. Once dropped they are rebuilt on
  // demand, and so later components reach it.
  indexesByClass_.clear();
  for (const Object* object : ListTrees(topLevel_)) {
    for (const auto& component : object->components_) {
      if (accepts(*component)) index.members.push_back(component.get());
    }
  }
  // The walk follows the tree, not age: if A holds components 0 and 2 and the next object B holds
  // 1, it gives 0, 2, 1, and the sort makes that 0, 1, 2.
  std::ranges::sort(index.members, {}, &Component::serial_);
  return index.members;
}

const std::vector<World::TypeIndex*>& World::IndexesFor(Component& component) {
  const auto [entry, isNew] = indexesByClass_.try_emplace(&typeid(component));
  if (isNew) {
    for (auto& [type, index] : indexes_) {
      if (index.accepts(component)) entry->second.push_back(&index);
    }
  }
  return entry->second;
}

void World::DestroyDoomed() {
  std::erase_if(timedDestructions_, [this](const TimedDestruction& timed) {
    if (timed.object && timed.due <= clock.time) timed.object->Destroy();
    return !timed.object || timed.due <= clock.time;
  });

  // Farewells may doom more objects. Nothing is freed before all are said, so that the dying can
  // still reach one another.
  for (size_t i = 0; i < doomed_.size(); ++i) SayFarewell(*doomed_[i]);
  std::vector<Object*> roots;
  for (const Ref<Object>& object : std::exchange(doomed_, {})) {
    // Only the topmost of the dying go to Free, which takes their descendants along. With A and
    // its child B both doomed, listing B too would delete it twice.
    if (!object->parent_ || !object->parent_->dying_) roots.push_back(object.Get());
  }
  if (!roots.empty()) Free(roots);
}

void World::SayFarewell(Object& root) {
  for (Object* object : ListTrees({&root})) {
    for (size_t i = 0; i < object->components_.size() && object->dying_; ++i) {
      Component& component = *object->components_[i];
      // Doomed trees can overlap, and the mark gives each component a single farewell.
      if (std::exchange(component.gone_, true)) continue;
      component.StopAllRoutines();
      component.ShowOrHideIfDue();
      if (component.created_) Guard(component, [&] { component.OnDestroy(); });
    }
  }
}

void World::Free(const std::vector<Object*>& roots) {
  const std::vector<Object*> objects = ListTrees(roots);
  // Each list of siblings is walked once, however many of it go: a crowd's effects share a parent.
  const std::unordered_set<const Object*> leaving(roots.begin(), roots.end());
  std::unordered_set<std::vector<Object*>*> lists;
  for (Object* root : roots) {
    std::vector<Object*>& siblings = root->Siblings();
    if (lists.insert(&siblings).second) {
      std::erase_if(siblings, [&](const Object* object) { return leaving.contains(object); });
    }
  }
  for (Object* object : objects) {
    ReleaseSlot(*object);
    for (const auto& component : object->components_) {
      // The world's destructor comes here without farewells, so the mark is set here too; the
      // sweeps below rely on it.
      component->gone_ = true;
      component->StopAllRoutines();
      ReleaseSlot(*component);
      for (TypeIndex* index : IndexesFor(*component)) index->hasGone = true;
    }
  }

  // The sweeps read the components, so they have to come before the deletion.
  const auto isGone = [](const Component* component) { return component->gone_; };
  std::erase_if(withFrame_, isGone);
  std::erase_if(withLateFrame_, isGone);
  for (auto& [type, index] : indexes_) {
    if (std::exchange(index.hasGone, false)) std::erase_if(index.members, isGone);
  }

  // The list holds the descendants too, so deleting an object must not delete its children.
  for (const Object* object : objects) delete object;
  objectCount_ -= static_cast<int>(objects.size());
  ++treeRevision_;
}

}  // namespace tharn
