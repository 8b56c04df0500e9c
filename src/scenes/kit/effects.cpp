/*
 * Updates the looks of widgets late in the frame, after input has had its effect. StateLook reads
 * the pointer and the control on its own object, then moves its overlays, padding and opacity
 * towards the matching state. FadeIn works on a DrawGroup and KeepOnScreen on a Box, and both
 * count on finding it on their object.
 */
#include "scenes/kit/effects.h"

#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_field.h"
#include "game/assets/abutton.h"
#include "scenes/kit/theme.h"

namespace tharn::kit {
namespace {

constexpr float kResponseSeconds = 0.09f;
constexpr float kFadeSeconds = 0.12f;
constexpr float kSinkDepth = 0.025f;
constexpr float kDisabledOpacity = 0.42f;

// The first component found decides, even if its answer is false. What counts as selected differs:
// a chosen button, a focused field or an open dropdown.
bool IsSelected(const Object& object) {
  if (const Ref<Abutton> button = object.Get<Abutton>())
    return button->softDisabled && button->isEnabled;
  if (const Ref<PushButton> button = object.Get<PushButton>()) return button->chosen;
  if (const Ref<TextField> field = object.Get<TextField>()) return field->HasFocus();
  const Ref<Dropdown> dropdown = object.Get<Dropdown>();
  return dropdown && dropdown->IsOpen();
}

void Fade(Ref<Image> overlay, float opacity, float step) {
  if (!overlay) return;
  // A game button tints every picture in it, but light is not to be dimmed.
  overlay->color = kWhite;
  overlay->opacity = MoveTowards(overlay->opacity, opacity, step);
  // A fully faded overlay is switched off, not drawn at zero opacity.
  overlay->SetEnabled(overlay->opacity > 0);
}

}  // namespace

// A step of 1 covers the whole range of opacity, so a widget appears in its current state without
// a fade.
void StateLook::OnShow() { Approach(1); }

// A frame of 0.03 seconds gives a step of one third, so a full change takes three such frames.
void StateLook::OnLateFrame() { Approach(RealDeltaTime() / kResponseSeconds); }

void StateLook::Approach(float step) {
  const Pointer& pointer = Use<Pointer>();
  const Ref<Control> control = Get<Control>();
  // Objects without a Control, such as rows that just light up, count as usable.
  const bool usable = !control || control->interactable;
  const bool hovered = usable && pointer.Hovered() == &Self();
  // The press shows while the pointer is still over the object where it began and nothing has
  // claimed it.
  const bool down = hovered && pointer.Pressed() == &Self() && !pointer.IsClaimed();

  Fade(hover, hovered ? hoverOpacity : 0, step);
  // Goes on at once, so that even a quick tap is seen, and fades out gradually.
  Fade(pressed, down ? 1 : 0, down ? 1 : step);
  Fade(selected, IsSelected(Self()) ? 1 : 0, step);
  if (sinks) Sink(down);
  if (control && !Get<Abutton>()) {
    // The group is made when a control is first found disabled. After that it stays and is set
    // back to 1 on recovery.
    const Ref<DrawGroup> group = Get<DrawGroup>();
    if (group || !usable)
      (group ? *group : Self().Add<DrawGroup>()).opacity = usable ? 1 : kDisabledOpacity;
  }
}

void StateLook::Sink(bool down) {
  // Acts on a change alone; otherwise a held press would add to the padding in each frame.
  if (std::exchange(sunk_, down) == down) return;
  Edges& padding = Get<Box>()->padding;
  padding.top += down ? kSinkDepth : -kSinkDepth;
  // What the top gains the bottom loses, so the box keeps its size: 0.05 and 0.07 become 0.075 and
  // 0.045.
  padding.bottom -= down ? kSinkDepth : -kSinkDepth;
}

void FadeIn::OnShow() { Get<DrawGroup>()->opacity = 0; }

void FadeIn::OnLateFrame() {
  float& opacity = Get<DrawGroup>()->opacity;
  opacity = MoveTowards(opacity, 1.f, RealDeltaTime() / kFadeSeconds);
}

void KeepOnScreen::OnLateFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  Box& box = *Get<Box>();
  // The bounds must match the current content, which may have changed in this frame.
  box.LayOutNow();
  const Rect view = camera->VisibleArea();
  // Half the box plus a margin of 1% of the view's height. For a box of 4 by 2 in a view 10 high,
  // the centre stays at least 2.1 from the sides and 1.1 from the top and bottom.
  const Vec2 reach = box.Bounds().Size() / 2 + Vec2{1, 1} * (view.Height() * 0.01f);
  const Vec3 position = Position();
  const Vec2 inside = Rect{view.min + reach, view.max - reach}.Clamp(position.XY());
  if (inside != position.XY()) SetPosition({inside, position.z});
}

}  // namespace tharn::kit
