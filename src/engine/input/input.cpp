/*
 * Turns device events into a picture of keys, touches, mouse and text that holds for a whole
 * frame. Events queue up as functions that return whether they could be applied. BeginFrame clears
 * what lasts a single frame, then runs the queue until a function returns false; that one and
 * those behind it wait for the next frame. So a press and release that arrive together are seen in
 * two frames, in order. A function that returns false will run again, so what it has done by then
 * must bear repeating.
 */
#include "engine/input/input.h"

#include "engine/scene/world.h"

namespace tharn {
namespace {

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended; }

bool TypesCharacter(KeyCode key) {
  return (key >= KeyCode::Space && key <= KeyCode::Z) ||
         (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9);
}

}  // namespace

Input::Input(World& world) {
  world.EachFrame(Phase::Input, [this] { BeginFrame(); });
}

void Input::BeginFrame() {
  wentDown_.clear();
  wentUp_.clear();
  keystrokes_.clear();
  wheel_ = 0;
  // Ended touches have had their frame and go; the rest stand still until an event moves them.
  std::erase_if(touches_, IsOver);
  for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;

  while (!pending_.empty() && pending_.front()()) pending_.pop_front();
}

void Input::PressKey(KeyCode key) {
  pending_.push_back([this, key] {
    if (key == KeyCode::Mouse0) return Put(kMouseFinger, mouse_);
    // With a text caret, a key that types a character leaves a keystroke but does not become held,
    // so several can pass in one frame.
    const bool isTyped = textCaret && TypesCharacter(key);
    // A repeat of a key already held passes SetKey and adds another keystroke.
    if (!isTyped && !SetKey(key, true)) return false;
    keystrokes_.push_back(
        {.key = key,
         .shift = KeyHeld(KeyCode::LeftShift) || KeyHeld(KeyCode::RightShift),
         // Some keyboards report the key for third characters, such as @, as Control with Alt.
         .control = (KeyHeld(KeyCode::LeftControl) || KeyHeld(KeyCode::RightControl)) &&
                    !KeyHeld(KeyCode::RightAlt)});
    return true;
  });
}

void Input::ReleaseKey(KeyCode key) {
  pending_.push_back(
      [this, key] { return key == KeyCode::Mouse0 ? Lift(kMouseFinger) : SetKey(key, false); });
}

void Input::MoveMouse(Vec2 position) {
  pending_.push_back([this, position] {
    // While the button is down the mouse is a finger, so its moves go through the touch.
    if (FindTouch(kMouseFinger)) return Put(kMouseFinger, position);
    hasMouse_ = true;
    mouse_ = position;
    return true;
  });
}

void Input::LoseMouse() {
  pending_.push_back([this] {
    // Waits a frame after a release, so that the frame with the release still has its mouse.
    if (KeyUp(KeyCode::Mouse0)) return false;
    hasMouse_ = KeyHeld(KeyCode::Mouse0);
    return true;
  });
}

void Input::TurnWheel(float notches) {
  pending_.push_back([this, notches] {
    wheel_ += notches;
    return true;
  });
}

void Input::TypeText(std::string text) {
  pending_.push_back([this, text = std::move(text)] {
    composition_.clear();
    keystrokes_.push_back({.text = text});
    return true;
  });
}

void Input::Compose(std::string text) {
  pending_.push_back([this, text = std::move(text)] {
    composition_ = text;
    return true;
  });
}

void Input::PutFinger(int id, Vec2 position) {
  pending_.push_back([this, id, position] { return Put(id, position); });
}

void Input::LiftFinger(int id) {
  pending_.push_back([this, id] { return Lift(id); });
}

void Input::ReleaseEverything() {
  pending_.push_back([this] {
    for (const Touch& touch : touches_) {
      if (!Lift(touch.fingerId)) return false;
    }
    // Goes over a copy, because SetKey removes keys from held_. After a refusal, the next try
    // covers only the keys still held.
    return std::ranges::all_of(std::set(held_), [this](KeyCode key) { return SetKey(key, false); });
  });
}

bool Input::SetKey(KeyCode key, bool down) {
  if (KeyHeld(key) == down) return true;
  // A key changes at most once in a frame; otherwise a short press could come and go unseen.
  if (KeyDown(key) || KeyUp(key)) return false;
  if (down) {
    held_.insert(key);
    wentDown_.insert(key);
  } else {
    held_.erase(key);
    wentUp_.insert(key);
  }
  return true;
}

bool Input::Put(int id, Vec2 position) {
  if (Touch* touch = FindTouch(id)) {
    if (touch->position == position && !IsOver(*touch)) return true;
    // A new touch stays Began for its whole frame, so a move in that frame waits. Later moves
    // within one frame merge into the last position.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;
    *touch = {id, position, TouchPhase::Moved};
  } else {
    // The first finger also acts as the mouse button. Further fingers do not touch the mouse, and
    // once the leader lifts, the next new finger takes over.
    if (!leadingFinger_) {
      if (!SetKey(KeyCode::Mouse0, true)) return false;
      leadingFinger_ = id;
    }
    touches_.push_back({id, position, TouchPhase::Began});
  }
  if (leadingFinger_ == id) {
    hasMouse_ = true;
    mouse_ = position;
  }
  return true;
}

bool Input::Lift(int id) {
  Touch* touch = FindTouch(id);
  if (!touch) return true;
  if (touch->phase == TouchPhase::Began) return false;
  touch->phase = TouchPhase::Ended;
  if (leadingFinger_ == id) {
    leadingFinger_.reset();
    // This cannot be refused: the touch is past Began, so its press belongs to an earlier frame.
    SetKey(KeyCode::Mouse0, false);
  }
  return true;
}

Touch* Input::FindTouch(int id) {
  const auto found = std::ranges::find(touches_, id, &Touch::fingerId);
  return found == touches_.end() ? nullptr : &*found;
}

}  // namespace tharn
