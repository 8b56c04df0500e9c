// A component that lasts as long as its world and needs no place in any scene. It is made on first
// use, on a kept object of its own, so `T::Instance()` is never empty.
#pragma once

#include "engine/scene/world.h"

namespace tharn {

template <class T>
class Lasting : public Component {
 public:
  static Ref<T> Instance() {
    Ref<T>& holder = Use<Place>().holder;
    if (!holder) {
      Instantiate({"Lasting", [&holder](Object& root) {
                     root.KeepAcrossScenes();
                     holder = root.Add<T>();
                   }});
    }
    return holder;
  }

 private:
  struct Place {
    Ref<T> holder;
  };
};

}  // namespace tharn
