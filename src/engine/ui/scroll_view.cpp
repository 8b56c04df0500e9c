/*
 * Keeps the content's vertical offset between 0 and Range(), whatever moves it. Wheel notches and
 * a released drag do not set the offset directly: they leave a distance in glide_, which OnFrame
 * eats up over the next frames. A running drag bypasses that and scrolls at once. ScrollTo is the
 * one place that writes the offset to the content, and it also ends a glide. OnLateFrame then
 * sizes and places the bar from the frame's final offset.
 */
#include "engine/ui/scroll_view.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"
#include "engine/ui/controls.h"

namespace tharn {
namespace {

constexpr float kGlideSeconds = 0.07f;
// As a share of the wheel's step: a shaky tap is not a drag.
constexpr float kDragThreshold = 0.15f;
constexpr float kSmallestKnob = 0.12f;

}  // namespace

void ScrollView::OnCreate() {
  if (!bar) return;
  bar->changed.Connect(Ref(this), [this](float share) {
    // Heeds only a bar that the pointer holds; OnLateFrame writes the bar's value too, and that
    // must not come back as a scroll.
    if (Use<Pointer>().Pressed() == &bar->Self()) ScrollTo(share * Range());
  });
}

float ScrollView::Range() const { return std::max(0.f, content->Size().y - Get<Box>()->Size().y); }

void ScrollView::ScrollTo(float offset) {
  offset_ = Clamp(offset, 0, Range());
  glide_ = 0;
  content->pin.offset.y = offset_;
}

void ScrollView::Reveal(const Object& object) {
  content->LayOutNow();
  // Turns the height above the content's middle into an offset from its top. With a content of 10,
  // a view of 4 and an object 2 above the middle: 5 - 2 - 2 = 1. ScrollTo clamps what lies too
  // near an end.
  const float fromMiddle = content->Self().Transform().Inverse().Point(object.Position().XY()).y;
  ScrollTo(content->Size().y / 2 - fromMiddle - Get<Box>()->Size().y / 2);
}

bool ScrollView::Owns(Ref<Object> object) const {
  return object && object->FindInParents<ScrollView>() == this &&
         DrawLayerOf(*object) == DrawLayerOf(Self());
}

void ScrollView::OnFrame() {
  if (Owns(Use<Pointer>().Hovered())) glide_ -= Use<Input>().Wheel() * wheelStep;
  FollowDrag();
  if (dragging_) return;
  const float step = glide_ * (1 - std::exp(-RealDeltaTime() / kGlideSeconds));
  // Worked out before ScrollTo, which zeroes glide_, and put back after it. Remainders up to 0.001
  // are dropped, so that a glide ends.
  const float rest = std::abs(glide_) > 0.001f ? glide_ - step : 0;
  ScrollTo(offset_ + step);
  glide_ = rest;
}

void ScrollView::FollowDrag() {
  Pointer& pointer = Use<Pointer>();
  if (Range() == 0 || !Owns(pointer.Pressed())) {
    grabbed_.reset();
    dragging_ = false;
    return;
  }
  const float height = pointer.PositionIn(Self()).y;
  if (!grabbed_) grabbed_ = height;
  const float moved = height - *grabbed_;
  // Another control's claim bars a new drag, but not one already running, whose claim is its own.
  // Until the threshold is passed grabbed_ stays at the press; from then on it moves along, and
  // `moved` is one frame's travel.
  if (!dragging_ && (pointer.IsClaimed() || std::abs(moved) < kDragThreshold * wheelStep)) return;

  pointer.Claim();
  dragging_ = true;
  grabbed_ = height;
  ScrollTo(offset_ + moved);
  // Letting go carries the last frame's speed on.
  if (RealDeltaTime() > 0) glide_ = moved / RealDeltaTime() * kGlideSeconds;
}

void ScrollView::OnLateFrame() {
  if (!bar) return;
  Box& view = *Get<Box>();
  const bool scrolls = Range() > 0.001f;
  bar->SetActive(scrolls);
  view.padding.right = scrolls ? barRoom : 0;
  if (!scrolls) return;
  const float visible = view.Size().y;
  // A view of 4 on a content of 100 would get a knob of 0.16; the minimum share makes it 0.48.
  bar->knob->size.height = visible * std::max(kSmallestKnob, visible / content->Size().y);
  bar->SetValue(offset_ / Range());
}

}  // namespace tharn
