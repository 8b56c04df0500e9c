// Goes on the menu's camera, and turns the picture upside down for a player who asked for that.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class MenuCamera : public Component {
 public:
  bool isFlipped = false;

  // Turns it the other way, and remembers that.
  void FlipScreen();
  void CheckScreenFlip();

  void OnCreate() override;
};

}  // namespace tharn
