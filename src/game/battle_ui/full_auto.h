// The sheet's tick box that makes every skill cast itself.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class ShowPlayer;

class FullAuto : public Component {
 public:
  Ref<ShowPlayer> showPlayer;
  Ref<Object> tick;

  void Output();
  void ToggleAuto();

  void OnPointerPress() override { ToggleAuto(); }
};

}  // namespace tharn
