// Goes on a play button, and says what it is waiting for while it is disabled.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;

class ButtonLoading : public Component {
 public:
  // Shown while the button is enabled. Whatever other code writes into the title replaces it.
  std::string originalTitle;
  Ref<Label> title;          // without: the child "Title"
  Ref<Collider> myCollider;  // without: the object's own

  void OnLateFrame() override;

 private:
  std::optional<std::string> shown_;
};

}  // namespace tharn
