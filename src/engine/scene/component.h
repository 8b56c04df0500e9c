// The base of everything that gives an object behaviour or looks.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace tharn {

class Collider;

class Component : public Entity {
 public:
  virtual ~Component() = default;

  // The object that carries this component. Not available in a constructor.
  Object& Self() const { return *object_; }
  World& GetWorld() const { return object_->GetWorld(); }

  // Shorthands for that object's members.
  const std::string& Name() const { return object_->name; }
  Vec3 Position() const { return object_->Position(); }
  void SetPosition(Vec3 position) { object_->SetPosition(position); }
  void SetActive(bool active) { object_->SetActive(active); }
  bool IsActive() const { return object_->IsActive(); }
  bool IsShown() const { return object_->IsShown(); }
  bool IsDying() const { return object_->IsDying(); }
  template <class T>
  Ref<T> Get() const {
    return object_->Get<T>();
  }

  // A disabled component counts as hidden, except that its routines go on.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Between OnShow and OnHide.
  bool IsLive() const { return live_; }

  // Runs the routine at once up to its first wait. It dies when the object is hidden or destroyed,
  // and does not start on a hidden object.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // Delayed calls run on game time, survive hiding and StopAllRoutines, and die with the object.
  // Delay 0 fires even at time scale 0.
  void CallLater(std::string name, float seconds, std::function<void()> call);
  void CallRepeatedly(std::string name, float firstDelay, float interval,
                      std::function<void()> call);
  bool IsCallPending(std::string_view name) const;
  void CancelCalls(std::string_view name);
  void CancelAllCalls() { calls_.clear(); }

  // Life, in this order. An object that is never shown gets none of these.
  virtual void OnCreate() {}
  virtual void OnShow() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnHide() {}
  virtual void OnDestroy() {}

  // The object or an ancestor moved since its transform was last read. Only take note here.
  virtual void OnMoved() {}

  // A collider on this object touches another.
  virtual void OnContactEnter(Collider& /*other*/) {}
  virtual void OnContactStay(Collider& /*other*/) {}
  virtual void OnContactExit(Collider& /*other*/) {}
  // Which of the three its class overrides; the others are not called, as they do nothing.
  enum Hears : uint8_t { kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4 };
  uint8_t ContactsHeard() const { return contactsHeard_; }

  // A collider on this object is the front-most under the pointer, or was when it was pressed.
  virtual void OnPointerEnter() {}
  virtual void OnPointerOver() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerPress() {}
  virtual void OnPointerHeld() {}
  virtual void OnPointerRelease() {}

 private:
  friend class Object;
  friend class Scheduler;
  friend class World;

  struct DelayedCall {
    uint64_t number;
    std::string name;
    float interval;  // negative for a single call
    std::function<void()> call;
  };

  void CreateIfDue();
  void ShowOrHideIfDue();
  bool AwaitsFirstOnFrame() const;
  void FireCall(uint64_t number, double due);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool held_ = false;  // its scene or template is still being built
  bool created_ = false;
  bool started_ = false;
  bool gone_ = false;
  bool hasFrame_ = false;
  bool hasLateFrame_ = false;
  uint8_t contactsHeard_ = 0;
  int64_t serial_ = 0;
  int64_t firstOnFrame_ = 0;
  std::vector<RoutineHandle> routines_;
  std::vector<DelayedCall> calls_;
};

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  // Only components that override a per-frame callback are visited every frame, and only those
  // that override a contact callback hear of contacts.
  using Inherited = void (Component::*)();
  constexpr bool lacksFrame = requires {
    { &T::OnFrame } -> std::same_as<Inherited>;
  };
  constexpr bool lacksLateFrame = requires {
    { &T::OnLateFrame } -> std::same_as<Inherited>;
  };
  using Touch = void (Component::*)(Collider&);
  constexpr bool lacksEnter = requires {
    { &T::OnContactEnter } -> std::same_as<Touch>;
  };
  constexpr bool lacksStay = requires {
    { &T::OnContactStay } -> std::same_as<Touch>;
  };
  constexpr bool lacksExit = requires {
    { &T::OnContactExit } -> std::same_as<Touch>;
  };
  constexpr uint8_t heard = (lacksEnter ? 0 : Component::kHearsEnter) |
                            (lacksStay ? 0 : Component::kHearsStay) |
                            (lacksExit ? 0 : Component::kHearsExit);
  T* component = new T(std::forward<Args>(args)...);
  Adopt(std::unique_ptr<Component>(component), !lacksFrame, !lacksLateFrame, heard);
  return *component;
}

}  // namespace tharn
