// Components that make widgets respond to the eye. They run on real time, so also in a pause.
#pragma once

#include "engine/scene/component.h"

namespace tharn {
class Box;
class Image;
}  // namespace tharn

namespace tharn::kit {

// Shows whether the button or control on its object is hovered, pressed, selected or disabled.
class StateLook : public Component {
 public:
  // Overlays; each is optional.
  Ref<Image> hover;
  Ref<Image> pressed;
  Ref<Image> selected;
  float hoverOpacity = 1;
  bool sinks = false;  // the content moves down under a press

  void OnShow() override;
  void OnLateFrame() override;

 private:
  void Approach(float step);
  void Sink(bool down);

  bool sunk_ = false;
};

// Fades its object's draw group in whenever it is shown.
class FadeIn : public Component {
 public:
  void OnShow() override;
  void OnLateFrame() override;
};

// Pushes its object's box back when it reaches over the edge of the screen.
class KeepOnScreen : public Component {
 public:
  void OnLateFrame() override;
};

}  // namespace tharn::kit
