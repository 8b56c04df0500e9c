// Goes on a scene button whose variation is a sound group: "Music", "UI" or "All". It gives the
// button the action and the label that undo what is stored for the group.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class OnClick;

class ButtonMuteUnmute : public Component {
 public:
  static void Output(OnClick& button);

  void OnShow() override;
};

}  // namespace tharn
