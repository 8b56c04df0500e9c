// Plays a world as a player would: every action goes through Input, the pointer and the colliders.
// An action steps the world until it has been taken in, and throws DriverError, which fails the
// test, when its target is hidden, disabled, covered or off the screen.
//
//   player.Tap("Login").Type("Name", "Ada").Press(KeyCode::Return).WaitFor("Welcome");
#pragma once

#include <functional>
#include <string>

#include "engine/input/key_code.h"
#include "support/target.h"

namespace tharn {

class Input;

class Driver {
 public:
  static constexpr float kPatience = 10;  // real seconds on the simulated clock

  // `step` runs one frame; give one that steps all the worlds that must keep in lockstep.
  explicit Driver(World& world, std::function<void()> step = {});

  Driver& Tap(const Target& target);
  Driver& Hover(const Target& target);
  // Holds on for a moment before it moves, as dragging an icon requires.
  Driver& Drag(const Target& from, const Target& to);
  Driver& Wheel(const Target& target, float notches);
  // Turns the wheel over the scroll view around the target until that is in view.
  Driver& ScrollTo(const Target& target);
  // Opens a drop-down and taps an entry.
  Driver& Choose(const Target& dropdown, const std::string& option);

  // Taps the field and replaces its text.
  Driver& Type(const Target& field, const std::string& text);
  // Into the field that has the focus.
  Driver& Type(const std::string& text);
  Driver& Press(KeyCode key, KeyCode modifier = KeyCode::None);

  // At points of the world, whatever is there.
  Driver& MoveTo(Vec2 point);
  Driver& TapAt(Vec2 point);
  Driver& DragBetween(Vec2 from, Vec2 to);
  // Mouse buttons are keys too.
  Driver& Hold(KeyCode key);
  Driver& Release(KeyCode key);

  Driver& Wait(float realSeconds);
  Driver& WaitUntil(const std::function<bool()>& done, float realSeconds = kPatience);
  // Until a text on the screen contains this.
  Driver& WaitFor(const std::string& text, float realSeconds = kPatience);
  // Until the target can be tapped.
  Driver& WaitToTap(const Target& target, float realSeconds = kPatience);

  bool Sees(const std::string& text);
  bool CanTap(const Target& target);
  std::vector<std::string> Texts();

  Driver& Screenshot(const std::string& file);

 private:
  Vec2 Aim(const Target& target, bool anyHit = false);
  Vec2 OnScreen(Vec2 point);
  void Point(Vec2 screenPoint);
  void Click();
  void Carry(Vec2 from, const std::function<Vec2()>& to);

  World& world_;
  Input& input_;
  std::function<void()> step_;
};

}  // namespace tharn
