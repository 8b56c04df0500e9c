// A component of which each world has one, reachable as `T::Instance()`.
#pragma once

#include "engine/scene/world.h"

namespace tharn {

template <class T, class Base = Component>
class Singleton : public Base {
 public:
  // Empty until an instance has claimed the place, and after that one is gone.
  static Ref<T> Instance() { return Use<Place>().holder; }

 protected:
  // For one that spans scenes: the first keeps itself across loads, and a later copy destroys its
  // object and gets false. `if (!ClaimInstance()) return;`
  bool ClaimInstance() {
    if (const Ref<T> first = Instance(); first && first != static_cast<T*>(this)) {
      this->Self().Destroy();
      return false;
    }
    BecomeInstance();
    this->Self().KeepAcrossScenes();
    return true;
  }

  // For one that is rebuilt with its scene.
  void BecomeInstance() { Use<Place>().holder = static_cast<T*>(this); }

 private:
  struct Place {
    Ref<T> holder;
  };
};

}  // namespace tharn
