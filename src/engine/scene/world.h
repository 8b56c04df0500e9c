// A whole client: its objects, clock, random source and services, stepped one frame at a time.
// Nothing else is global, so that a test can run several worlds side by side.
#pragma once

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/date.h"
#include "base/random.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/template.h"

namespace tharn {

struct Clock {
  // The calendar time, which in tests is as simulated as the rest.
  UnixTime Now() const { return startedAt + static_cast<UnixTime>(realTime); }

  int64_t frame = 0;
  double time = 0;  // game seconds
  double realTime = 0;
  float delta = 0;  // game seconds of this frame
  float realDelta = 0;
  float timeScale = 1;
  UnixTime startedAt = SystemTime();
};

// Where a service takes its turn. A frame runs: Input, Network, Physics, OnFrame, delayed calls,
// routines, Animation, OnLateFrame, end-of-frame routines, destruction, a pending scene load,
// Layout, Output. OnFirstFrame calls are made at the start, before OnFrame and before OnLateFrame.
enum class Phase { Input, Network, Physics, Animation, Layout, Output };

class World {
 public:
  explicit World(uint64_t seed = 1);
  // Frees the objects without callbacks, then the services, newest first.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that is being stepped, or whose Scope is open. Throws when there is none.
  static World& Current();

  class Scope {
   public:
    explicit Scope(World& world) : outer_(std::exchange(current_, &world)) {}
    ~Scope() { current_ = outer_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* outer_;
  };

  void Step(float realSeconds);

  Clock clock;
  Random random;

  // Services: one of each type for each world.

  template <class T, class... Args>
  T& Provide(Args&&... args) {
    const Scope scope(*this);
    auto service = std::make_shared<T>(std::forward<Args>(args)...);
    AddService(typeid(T), service);
    return *service;
  }
  // A service that can be made from a World& or from nothing is made when first used.
  template <class T>
  T& Use() {
    if (T* service = TryUse<T>()) return *service;
    if constexpr (std::is_constructible_v<T, World&> && !std::is_aggregate_v<T>) {
      return Provide<T>(*this);
    } else if constexpr (std::is_default_constructible_v<T>) {
      return Provide<T>();
    } else {
      ThrowMissingService(typeid(T));
    }
  }
  template <class T>
  T* TryUse() const {
    return static_cast<T*>(FindService(typeid(T)));
  }
  void EachFrame(Phase phase, std::function<void()> step);

  // Objects and templates

  Object& NewObject(std::string name);
  const std::vector<Object*>& TopLevelObjects() const { return topLevel_; }
  // Components added inside `build` get OnCreate only when the outermost build has ended.
  void Build(const std::function<void()>& build);
  // `prepare` runs after the builder and before any OnCreate. Throws for an empty template.
  Object& Instantiate(const Template& recipe, const Placement& placement = {},
                      const std::function<void(Object&)>& prepare = {});
  void AddTemplate(Template recipe);
  // An empty template for an unknown name.
  const Template& FindTemplate(std::string_view name) const;

  // Scenes. A scene is a template whose instance replaces every object that is not kept.

  void AddScene(Template scene);
  bool HasScene(std::string_view name) const { return scenes_.contains(name); }
  // At the end of the frame. Throws for an unknown name.
  void LoadScene(std::string_view name);
  const std::string& SceneName() const { return sceneName_; }
  // From LoadScene until the new scene's OnFirstFrame calls have run.
  bool IsLoadingScene() const { return nextScene_ || sceneIsFresh_; }
  Signal<std::string> sceneLoaded;  // after its OnCreate calls

  // Search by type, oldest first. Never sees a dying object.

  template <class T>
  Ref<T> Find(Search search = Search::Shown) {
    for (Component* component : IndexOf<T>()) {
      if (IsFindable(*component, search)) return static_cast<T*>(component);
    }
    return {};
  }
  template <class T>
  std::vector<Ref<T>> FindAll(Search search = Search::Shown) {
    std::vector<Ref<T>> found;
    for (Component* component : IndexOf<T>()) {
      if (IsFindable(*component, search)) found.emplace_back(static_cast<T*>(component));
    }
    return found;
  }
  // Every T, hidden and dying ones too, for the engine's own passes. Adding a component or ending
  // the frame invalidates its iterators.
  template <class T>
  const std::vector<Component*>& IndexOf() {
    return Index(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
  }

  // Faults

  // The edge of a callback: runs it in this world, and reports an exception instead of passing it
  // on. `culprit` is a component or a few words. Tells whether the callback came through.
  bool Guard(const auto& culprit, auto&& callback) {
    const Scope scope(*this);
    try {
      callback();
      return true;
    } catch (const std::exception& error) {
      ReportFault(culprit, error);
      return false;
    }
  }
  // The same, for a step that may fail and be passed over: the report reads `heading` followed by
  // the exception's text.
  bool GuardAs(std::string_view heading, auto&& callback) {
    const Scope scope(*this);
    try {
      callback();
      return true;
    } catch (const std::exception& error) {
      ReportFault(std::string(heading) + error.what());
      return false;
    }
  }
  // Calls `callback(component)` on each live component of the object, guarded.
  void Notify(Object& object, auto&& callback) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
      Component& component = *object.Components()[i];
      if (component.IsLive()) Guard(component, [&] { callback(component); });
    }
  }
  Signal<std::string> faulted;

  int ObjectCount() const { return objectCount_; }
  int RoutineCount() const { return scheduler_.RoutineCount(); }
  // Goes up whenever an object or component is added, moved in the tree, shown, hidden or freed.
  int64_t TreeRevision() const { return treeRevision_; }

 private:
  friend class Component;
  friend class Object;

  struct TypeIndex {
    bool (*accepts)(Component&);
    std::vector<Component*> members;
    bool hasGone = false;
  };
  struct TimedDestruction {
    double due;
    Ref<Object> object;
  };

  static bool IsFindable(const Component& component, Search search) {
    return !component.IsDying() && (search == Search::All || component.IsShown());
  }

  void AddService(const std::type_info& type, std::shared_ptr<void> service);
  void* FindService(const std::type_info& type) const;
  [[noreturn]] static void ThrowMissingService(const std::type_info& type);
  void ReportFault(const Component& culprit, const std::exception& error);
  void ReportFault(std::string_view culprit, const std::exception& error);
  void ReportFault(const std::string& message);

  Object& CreateObject(std::string name, Object* parent);
  void GiveSlot(Entity& entity);
  void ReleaseSlot(Entity& entity);
  void Register(Component& component);
  const std::vector<Component*>& Index(const std::type_info& type, bool (*accepts)(Component&));
  const std::vector<TypeIndex*>& IndexesFor(Component& component);
  static void Awaken(const std::vector<Component*>& components);

  void RunPhase(Phase phase);
  void RunFirstFrames(int64_t firstOnFrame);
  void RunEach(const std::vector<Component*>& components, void (Component::*callback)());
  void DestroyDoomed();
  void SayFarewell(Object& root);
  void Free(const std::vector<Object*>& roots);
  void SwitchScene();

  static inline thread_local World* current_ = nullptr;

  std::deque<uint32_t> slots_;
  std::vector<uint32_t*> freeSlots_;
  std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> services_;
  std::array<std::deque<std::function<void()>>, static_cast<size_t>(Phase::Output) + 1> phases_;
  Scheduler scheduler_{*this};

  std::vector<Object*> topLevel_;
  std::vector<Component*>* building_ = nullptr;
  std::vector<Ref<Component>> unstarted_;
  std::vector<Component*> withFrame_;
  std::vector<Component*> withLateFrame_;
  std::vector<Ref<Object>> doomed_;
  std::vector<TimedDestruction> timedDestructions_;
  std::unordered_map<const std::type_info*, TypeIndex> indexes_;
  std::unordered_map<const std::type_info*, std::vector<TypeIndex*>> indexesByClass_;

  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, Template, std::less<>> scenes_;
  const Template* nextScene_ = nullptr;
  std::string sceneName_;
  bool sceneIsFresh_ = false;

  int objectCount_ = 0;
  int64_t nextSerial_ = 0;
  int64_t treeRevision_ = 0;
};

// Shorthands for the current world.

template <class T>
T& Use() {
  return World::Current().Use<T>();
}
template <class T>
Ref<T> FindInScene(Search search = Search::Shown) {
  return World::Current().Find<T>(search);
}
template <class T>
std::vector<Ref<T>> FindAllInScene(Search search = Search::Shown) {
  return World::Current().FindAll<T>(search);
}
inline Object& Instantiate(const Template& recipe, const Placement& placement = {}) {
  return World::Current().Instantiate(recipe, placement);
}
// Gives the new object's component of that type: `Instantiate<FriendRow>(rowTemplate, {list})`.
template <class T>
T& Instantiate(const Template& recipe, const Placement& placement = {}) {
  return *Instantiate(recipe, placement).FindInChildren<T>(Search::All);
}
inline Random& Rng() { return World::Current().random; }
inline float DeltaTime() { return World::Current().clock.delta; }
inline float RealDeltaTime() { return World::Current().clock.realDelta; }
inline float GameTime() { return static_cast<float>(World::Current().clock.time); }
inline float RealTime() { return static_cast<float>(World::Current().clock.realTime); }
inline float TimeScale() { return World::Current().clock.timeScale; }
inline void SetTimeScale(float scale) { World::Current().clock.timeScale = scale; }

}  // namespace tharn
