/*
 * Turns pointer events into taps and slider values. A release counts as a tap while the pointer is
 * over the control and unclaimed, so a slider claims it on the press. Slider values pass through
 * SetValue, which gives the boxes around the knob their shares; the layout then moves the knob.
 */
#include "engine/ui/controls.h"

#include "engine/input/pointer.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"

namespace tharn {

void Control::OnPointerRelease() {
  const Pointer& pointer = Use<Pointer>();
  if (interactable && pointer.Hovered() == &Self() && !pointer.IsClaimed()) OnTap();
}

void PushButton::Click() {
  if (interactable && IsLive()) clicked.Emit();
}

void Toggle::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (mark) mark->SetActive(on);
  changed.Emit(on);
}

void Slider::SetValue(float value) {
  // Steps count from the minimum: from 1 in steps of 2, 4.2 becomes 5. Clamping comes after, as
  // rounding can pass the maximum.
  if (step > 0) value = minimum + Round((value - minimum) / step) * step;
  value = Clamp(value, minimum, maximum);
  const bool differs = std::exchange(value_, value) != value;
  PlaceKnob();
  if (differs) changed.Emit(value);
}

void Slider::OnPointerPress() {
  if (!interactable) return;
  Pointer& pointer = Use<Pointer>();
  pointer.Claim();
  const Vec2 onKnob = pointer.PositionIn(knob->Self());
  // A press beside the knob has no grip, so the knob's centre jumps to the pointer.
  grip_ = std::abs(Along(onKnob)) <= std::abs(Along(knob->Size())) / 2 ? Along(onKnob) : 0;
  OnPointerHeld();
}

void Slider::OnPointerHeld() {
  const float travel = std::abs(Along(before->Size() + after->Size()));
  if (!interactable || travel <= 0) return;
  const float fromCentre = Along(Use<Pointer>().PositionIn(Self())) - grip_;
  SetValue(Lerp(minimum, maximum, fromCentre / travel + 0.5f));
}

bool Slider::IsUpright() const { return Get<Box>()->flow == Flow::Column; }

void Slider::PlaceKnob() {
  const float share = InverseLerp(minimum, maximum, value_);
  const auto length = IsUpright() ? &Extent::height : &Extent::width;
  before->size.*length = Share(share);
  after->size.*length = Share(1 - share);
}

}  // namespace tharn
