// Marks the parts of an effect that start out hidden, so that the warm-up shows them too.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class NestedAnims : public Component {
 public:
  std::vector<Ref<Object>> list;
};

}  // namespace tharn
