// Goes on a scene button whose variation is a sound group: "Music", "UI" or "All". It gives the
// button the action that undoes what is stored for the group, and "Music" and "All" the label that
// says so; a button of any other group keeps the label that it was made with until it is pressed.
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
