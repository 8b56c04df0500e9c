/*
 * Turns a player's actions into raw events on the world's Input and runs frames through step_, so
 * that each press, pointer move and release gets a frame of its own. Aim resolves a Target to a
 * screen point and OnScreen does so for a world point; Point, Click and Carry take it from there,
 * and the public actions are chains of these. Waits are measured on the world's clock, not the
 * machine's.
 */
#include "support/driver.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/ui/scroll_view.h"
#include "support/test_world.h"

namespace tharn {
namespace {

constexpr float kGripSeconds = 0.25f;
constexpr int kCarryFrames = 8;
constexpr float kScrollSeconds = 0.5f;

}  // namespace

// Without a `step` it runs just this world, one TestWorld::kFrame at a time. The lambda and world_
// both hold references, so the world must outlive the driver.
Driver::Driver(World& world, std::function<void()> step)
    : world_(world),
      input_(world.Use<Input>()),
      step_(step ? std::move(step) : [&world] { world.Step(TestWorld::kFrame); }) {
  world.Use<Pointer>();
}

// The frame lets whatever the test has just changed be laid out.
Vec2 Driver::Aim(const Target& target, bool anyHit) {
  step_();
  const World::Scope scope(world_);
  return target.Aim(anyHit);
}

// Runs no frame, unlike Aim: the point is converted with the camera as it stands now.
Vec2 Driver::OnScreen(Vec2 point) {
  const World::Scope scope(world_);
  return Camera::Main()->WorldToScreen(point);
}

void Driver::Point(Vec2 screenPoint) {
  input_.MoveMouse(screenPoint);
  step_();
}

// Three frames: one with the button down, one with it up, and one more for what the click has set
// off.
void Driver::Click() { Hold(KeyCode::Mouse0).Release(KeyCode::Mouse0).step_(); }

// `to` is called only after the grip has been held, as the place to drop may depend on the drag
// having begun.
void Driver::Carry(Vec2 from, const std::function<Vec2()>& to) {
  Point(from);
  Hold(KeyCode::Mouse0).Wait(kGripSeconds);
  const Vec2 goal = to();
  for (int frame = 1; frame <= kCarryFrames; ++frame) {
    // Counting from 1 skips the starting point and ends exactly on the goal: from x = 0 to 80 the
    // stops are 10, 20 and so on up to 80.
    Point(Lerp(from, goal, static_cast<float>(frame) / kCarryFrames));
  }
  // One more frame over the goal before the button is let go.
  step_();
  Release(KeyCode::Mouse0).step_();
}

Driver& Driver::Tap(const Target& target) {
  Point(Aim(target));
  Click();
  return *this;
}

Driver& Driver::Hover(const Target& target) {
  Point(Aim(target));
  step_();
  return *this;
}

Driver& Driver::Drag(const Target& from, const Target& to) {
  // A drop zone may appear only once something is being carried.
  Carry(Aim(from), [&] { return Aim(to, true); });
  return *this;
}

Driver& Driver::Wheel(const Target& target, float notches) {
  Point(Aim(target, true));
  input_.TurnWheel(notches);
  return Wait(kScrollSeconds);
}

Driver& Driver::ScrollTo(const Target& target) {
  step_();
  const World::Scope scope(world_);
  const std::vector<Ref<Object>> matches = target.Matches();
  // With no match this call is meant to end in Aim's exception, since front() below needs an
  // element.
  if (matches.empty()) target.Aim();
  const Ref<ScrollView> view = matches.front()->FindInParents<ScrollView>();
  // A target outside any scroll view has nothing to scroll, which is not an error.
  if (!view) return *this;
  // The target's height in the view's own space, so the view's scale and place on the screen drop
  // out. At y = -120 with a wheelStep of 40 the wheel turns by -3 notches.
  const float height = view->Self().Transform().Inverse().Point(matches.front()->Position().XY()).y;
  return Wheel(view, height / view->wheelStep);
}

Driver& Driver::Choose(const Target& dropdown, const std::string& option) {
  // Only describes the entry. It is looked up in ScrollTo and again in the second Tap, after the
  // first has opened the list.
  const Target entry = Target(option).In("Entry");
  return Tap(dropdown).ScrollTo(entry).Tap(entry);
}

Driver& Driver::Type(const Target& field, const std::string& text) {
  // Control+A selects the old text, so that whatever is typed next takes its place.
  return Tap(field).Press(KeyCode::A, KeyCode::LeftControl).Type(text);
}

Driver& Driver::Type(const std::string& text) {
  step_();
  if (!input_.textCaret) throw DriverError("no text field has the focus");
  // Typing nothing would leave the selection standing; Backspace deletes it, which is how an empty
  // text clears a field.
  if (text.empty()) return Press(KeyCode::Backspace);
  for (char32_t character : DecodeUtf8(text)) input_.TypeText(EncodeUtf8({&character, 1}));
  step_();
  return *this;
}

// Press(A, LeftControl) runs control down, A down, A up, control up, with a frame after each. The
// inner Press has no modifier, so the recursion ends there.
Driver& Driver::Press(KeyCode key, KeyCode modifier) {
  if (modifier == KeyCode::None) return Hold(key).Release(key);
  return Hold(modifier).Press(key).Release(modifier);
}

Driver& Driver::MoveTo(Vec2 point) {
  Point(OnScreen(point));
  return *this;
}

Driver& Driver::TapAt(Vec2 point) {
  MoveTo(point).Click();
  return *this;
}

Driver& Driver::DragBetween(Vec2 from, Vec2 to) {
  Carry(OnScreen(from), [&] { return OnScreen(to); });
  return *this;
}

Driver& Driver::Hold(KeyCode key) {
  input_.PressKey(key);
  step_();
  return *this;
}

Driver& Driver::Release(KeyCode key) {
  input_.ReleaseKey(key);
  step_();
  return *this;
}

Driver& Driver::Wait(float realSeconds) {
  // The small allowance keeps rounding in the summed frame times from costing an extra frame.
  const double end = world_.clock.realTime + realSeconds - 1e-4;
  while (world_.clock.realTime < end) step_();
  return *this;
}

Driver& Driver::WaitUntil(const std::function<bool()>& done, float realSeconds) {
  const World::Scope scope(world_);
  // The condition is tested before the first frame, so one that already holds costs no time, and
  // once more after the frame that passes the deadline.
  for (const double deadline = world_.clock.realTime + realSeconds; !done(); step_()) {
    if (world_.clock.realTime <= deadline) continue;
    throw DriverError(
        fmt::format("waited {} s in vain. On the screen: {}", realSeconds, Join(Texts(), " | ")));
  }
  return *this;
}

Driver& Driver::WaitFor(const std::string& text, float realSeconds) {
  try {
    return WaitUntil([&] { return Sees(text); }, realSeconds);
  } catch (const DriverError& error) {
    throw DriverError(fmt::format("\"{}\": {}", text, error.what()));
  }
}

Driver& Driver::WaitToTap(const Target& target, float realSeconds) {
  const double deadline = world_.clock.realTime + realSeconds;
  while (!CanTap(target) && world_.clock.realTime <= deadline) step_();
  // After a timeout this lets out the DriverError that CanTap has been swallowing, so that the
  // test fails with the reason.
  Aim(target);
  return *this;
}

bool Driver::Sees(const std::string& text) {
  return std::ranges::any_of(Texts(),
                             [&](const std::string& shown) { return HasText(shown, text); });
}

// Each call runs a frame, through Aim, so a round of the loop in WaitToTap takes two.
bool Driver::CanTap(const Target& target) {
  try {
    Aim(target);
    return true;
  } catch (const DriverError&) {
    return false;
  }
}

std::vector<std::string> Driver::Texts() {
  const World::Scope scope(world_);
  return VisibleTexts();
}

Driver& Driver::Screenshot(const std::string& file) {
  const World::Scope scope(world_);
  SaveScreenshot(world_, file);
  return *this;
}

}  // namespace tharn
