// The in-game menu's button that abandons a game, or stops watching one.
#pragma once

#include "game/assets/abutton.h"

namespace tharn {

class ButtonLeaveGame : public Abutton {
 public:
  void OnPointerPress() override;
};

}  // namespace tharn
