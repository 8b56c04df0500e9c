// A recipe for an object and its descendants: a name and the function that builds them.
#pragma once

#include <functional>
#include <string>

#include "base/vec.h"
#include "engine/scene/ref.h"

namespace tharn {

class Object;

struct Template {
  explicit operator bool() const { return static_cast<bool>(build); }

  std::string name;  // the new object's name
  std::function<void(Object& root)> build;
};

// Where a new object goes. The root is placed before it is built, so a builder that sets the
// root's own position or rotation overrides this.
struct Placement {
  Ref<Object> parent;
  Vec3 position;  // relative to the parent
  float rotation = 0;
};

}  // namespace tharn
