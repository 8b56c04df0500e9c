// Keys, mouse, fingers and typed text as they stand in this frame: `Use<Input>().KeyDown(key)`.
//
// The left mouse button also acts as a finger, and the first finger also acts as the mouse.
// Positions are screen points: pixels from the bottom left corner.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/vec.h"
#include "engine/input/key_code.h"

namespace tharn {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

// Either typed text or a key, with its repeats, for the text field that has the focus.
struct Keystroke {
  std::string text;
  KeyCode key = KeyCode::None;
  bool shift = false;
  bool control = false;
};

class Input {
 public:
  static constexpr int kMouseFinger = 0;

  explicit Input(World& world);

  // Mouse buttons are keys too. A key that goes into a text field as a character is not reported.
  bool KeyHeld(KeyCode key) const { return held_.contains(key); }
  bool KeyDown(KeyCode key) const { return wentDown_.contains(key); }
  bool KeyUp(KeyCode key) const { return wentUp_.contains(key); }
  // By rising code.
  const std::set<KeyCode>& KeysDown() const { return wentDown_; }

  // False until the mouse or a finger has come into the window, and after the mouse has left.
  bool HasMouse() const { return hasMouse_; }
  Vec2 MousePosition() const { return mouse_; }
  float Wheel() const { return wheel_; }  // notches away from the player
  // Oldest first. A finger is listed for the last time in the frame in which it is lifted.
  const std::vector<Touch>& Touches() const { return touches_; }

  const std::vector<Keystroke>& Keystrokes() const { return keystrokes_; }
  // What an input method has put together so far.
  const std::string& Composition() const { return composition_; }

  // The caret on the screen while a text field has the focus.
  std::optional<Rect> textCaret;
  std::string clipboard;

  // For the window and for tests. These take effect at the start of a frame, in order; a key or
  // finger changes once a frame at most, so that the briefest tap is still seen.
  void PressKey(KeyCode key);  // of a held key: a repeat
  void ReleaseKey(KeyCode key);
  void MoveMouse(Vec2 position);
  void LoseMouse();
  void TurnWheel(float notches);
  void TypeText(std::string text);
  void Compose(std::string text);
  void PutFinger(int id, Vec2 position);  // ids above 0; of a finger that is down: a move
  void LiftFinger(int id);
  void ReleaseEverything();

 private:
  void BeginFrame();
  // These return false when they must wait for the next frame.
  bool SetKey(KeyCode key, bool down);
  bool Put(int id, Vec2 position);
  bool Lift(int id);
  Touch* FindTouch(int id);

  std::deque<std::function<bool()>> pending_;

  std::set<KeyCode> held_;
  std::set<KeyCode> wentDown_;
  std::set<KeyCode> wentUp_;
  bool hasMouse_ = false;
  Vec2 mouse_;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::optional<int> leadingFinger_;  // the one that acts as the mouse
  std::vector<Keystroke> keystrokes_;
  std::string composition_;
};

}  // namespace tharn
