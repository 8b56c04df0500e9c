// The exit from the battle scene once there is nothing to abandon.
#pragma once

#include "game/assets/abutton.h"

namespace tharn {

class ButtonLeave : public Abutton {
 public:
  bool isEmergency = false;  // always leaves the room too

  void LeaveRoomAndLoadMenu();

  void OnPointerPress() override;
};

}  // namespace tharn
