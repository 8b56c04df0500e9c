// One arrangement of the HUD's skill bar. The skills put their own icons into it.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class JoystickDirection;
class SkillSlot;

class UiSkills : public Component {
 public:
  static constexpr int kSlotCount = 14;

  std::vector<Ref<SkillSlot>> slots;  // by slot number
  Ref<Object> autocastSlots;          // the parent of the autocast skills' icons
  Ref<Object> autocastAnim;           // glows until the autocasts are first queued

  // Absent from the bar of the pointer and vector schemes.
  Ref<Object> joystick;
  Ref<JoystickDirection> joystickCenter;
};

}  // namespace tharn
