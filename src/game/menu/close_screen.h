// The close button of an overlay. It takes tooltips, skill cards and an inspected sheet along.
#pragma once

#include "game/assets/abutton.h"

namespace tharn {

class CloseScreen : public Abutton {
 public:
  Ref<Object> screenToClose;  // without: the button's parent

  void CloseScreenNow();

  void OnPointerPress() override { CloseScreenNow(); }
};

}  // namespace tharn
