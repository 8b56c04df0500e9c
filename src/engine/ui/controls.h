// The small widgets' behaviour. Their looks are put together by whoever builds the scene.
// Each needs a collider on its object. Setting another value from code fires the change event too.
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace tharn {

class Box;

// Anything that a player operates with the pointer.
class Control : public Component {
 public:
  // Without it the control still stops the pointer, but does nothing.
  bool interactable = true;

  void OnPointerRelease() override;

 protected:
  // A press and a release on the control that did not become a drag.
  virtual void OnTap() {}
};

class PushButton : public Control {
 public:
  Signal<> clicked;
  bool chosen = false;  // looks like the current one among several

  // As if it had been tapped.
  void Click();

 private:
  void OnTap() override { Click(); }
};

class Toggle : public Control {
 public:
  Signal<bool> changed;
  Ref<Object> mark;  // shown while it is on

  bool IsOn() const { return on_; }
  void SetOn(bool on);

 private:
  void OnTap() override { SetOn(!on_); }

  bool on_ = false;
};

// On a row or column of three boxes: the room before the knob, the knob and the room after it.
class Slider : public Control {
 public:
  Signal<float> changed;
  Ref<Box> before;
  Ref<Box> knob;
  Ref<Box> after;
  float minimum = 0;  // at the left or top
  float maximum = 1;
  float step = 0;  // 0 for any value

  float Value() const { return value_; }
  void SetValue(float value);

  void OnShow() override { PlaceKnob(); }
  void OnPointerPress() override;
  void OnPointerHeld() override;

 private:
  bool IsUpright() const;
  // The part of a vector that points from the minimum to the maximum.
  float Along(Vec2 vector) const { return IsUpright() ? -vector.y : vector.x; }
  void PlaceKnob();

  float value_ = 0;
  float grip_ = 0;  // how far from its centre the knob was taken
};

}  // namespace tharn
