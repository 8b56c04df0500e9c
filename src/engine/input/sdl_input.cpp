/*
 * Translate turns each SDL event into calls on Input, which queues them for the start of a frame;
 * Sync runs after the step and carries the other direction. Keys are mapped by what they print or
 * by their place, and positions are turned from y down to y up in screen pixels. clipboard_ holds
 * the text last exchanged with the system, so that Sync can tell when the program has changed its
 * own.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// Keys that follow one another in both numberings.
struct KeyRange {
  SDL_Scancode first;
  KeyCode code;
  int count = 1;
};

// SDL puts 0 after 9 in the digit row and on the keypad, while KeyCode puts it before 1, so the
// zeros need entries of their own.
constexpr KeyRange kKeysByPlace[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},           {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_0, KeyCode::Alpha0},          {SDL_SCANCODE_KP_1, KeyCode::Keypad1, 9},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},         {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},         {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},     {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},       {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},  {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},      {SDL_SCANCODE_RALT, KeyCode::RightAlt},
};

// Indexed by SDL's button number, which starts at 1 for left, 2 for middle and 3 for right. Mouse1
// is the right button and Mouse2 the middle one, hence the swap.
constexpr KeyCode kMouseButtons[] = {KeyCode::None,   KeyCode::Mouse0, KeyCode::Mouse2,
                                     KeyCode::Mouse1, KeyCode::Mouse3, KeyCode::Mouse4};

// A key is what is printed on it. The digit row and the letters of other scripts go by their
// place instead, so that the same bindings work on every layout.
KeyCode KeyOf(const SDL_Keysym& key) {
  const bool inDigitRow = key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0;
  const auto printed = static_cast<KeyCode>(key.sym);
  // On a layout where the key at SDL_SCANCODE_Q prints "a", this gives KeyCode::A. A Cyrillic
  // letter has a code above 127 and goes on to the table, as do arrows and function keys, whose
  // SDL codes are far larger.
  if (!inDigitRow && printed <= KeyCode::Delete && !KeyName(printed).empty()) return printed;
  for (const KeyRange& range : kKeysByPlace) {
    // The third function key is 2 steps from SDL_SCANCODE_F1, so it becomes 282 + 2 = 284,
    // KeyCode::F3.
    const int step = key.scancode - range.first;
    if (step >= 0 && step < range.count) {
      return static_cast<KeyCode>(static_cast<int>(range.code) + step);
    }
  }
  return KeyCode::None;
}

void SetKey(Input& input, KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  down ? input.PressKey(key) : input.ReleaseKey(key);
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
  // Input lets mouse and fingers stand in for one another itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::Translate(World& world, const SDL_Event& event) {
  Input& input = world.Use<Input>();
  // From shares of the window's size, y down.
  const auto onScreen = [&](float x, float y) {
    return Vec2{x, 1 - y} * world.Use<Screen>().Size();
  };
  // Mouse events come in window points, unlike fingers, which SDL already gives as shares. In a
  // window of 800 by 600, (200, 150) is (0.25, 0.25), which on a screen of 1600 by 1200 pixels
  // becomes (400, 900).
  const auto moveMouse = [&](int x, int y) {
    const Vec2 window = WindowSize();
    input.MoveMouse(onScreen(x / window.x, y / window.y));
  };

  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(input, event);
    case SDL_TEXTINPUT:
      return input.TypeText(event.text.text);
    case SDL_TEXTEDITING:
      return input.Compose(event.edit.text);
    case SDL_MOUSEMOTION:
      return moveMouse(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button >= std::size(kMouseButtons)) return;
      // The move is queued before the button, so the press or release takes effect at the place of
      // the click.
      moveMouse(event.button.x, event.button.y);
      return SetKey(input, kMouseButtons[event.button.button], event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL:
      return input.TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return TranslateFinger(input, event, onScreen(event.tfinger.x, event.tfinger.y));
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.LoseMouse();
      // Once the focus is gone, the release of a key may go to another window; letting go of
      // everything keeps keys from staying held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseEverything();
      return;
  }
}

void SdlInput::TranslateKey(Input& input, const SDL_Event& event) {
  const KeyCode key = KeyOf(event.key.keysym);
  const bool down = event.type == SDL_KEYDOWN;
  // Fetching the clipboard asks another program, so it is done only for a paste.
  if (down && key == KeyCode::V && (event.key.keysym.mod & KMOD_CTRL) && input.textCaret) {
    char* text = SDL_GetClipboardText();
    // The clipboard is set at once while the key press waits in the queue, so the text is there
    // when the press is seen. Setting both copies keeps Sync from sending the fetched text back.
    input.clipboard = clipboard_ = text;
    SDL_free(text);
  }
  SetKey(input, key, down);
}

void SdlInput::TranslateFinger(Input& input, const SDL_Event& event, Vec2 position) {
  // A touch pad's fingers are not on the screen; they arrive as the mouse.
  if (SDL_GetTouchDeviceType(event.tfinger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
  // Numbers count up from 1, since 0 is the mouse's finger. A finger already in the map keeps its
  // number.
  const auto [finger, isNew] = fingers_.try_emplace(event.tfinger.fingerId, lastFinger_ + 1);
  if (isNew) ++lastFinger_;
  // A lifted finger is moved first, so that it ends where it left the glass. Its entry is then
  // erased, and a later touch gets a new number even if SDL uses the same id again.
  input.PutFinger(finger->second, position);
  if (event.type == SDL_FINGERUP) {
    input.LiftFinger(finger->second);
    fingers_.erase(finger);
  }
}

void SdlInput::Sync(World& world) {
  world.Use<Pointer>();
  const Input& input = world.Use<Input>();
  if (input.clipboard != clipboard_) {
    clipboard_ = input.clipboard;
    SDL_SetClipboardText(clipboard_.c_str());
  }

  if (!input.textCaret) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  const Vec2 screen = world.Use<Screen>().Size();
  // Window points for each screen pixel, taken from the height and used for both axes.
  const float points = WindowSize().y / screen.y;
  // SDL wants the top edge measured downwards, hence max.y. With 1200 pixels on 600 points, a
  // caret from y 900 to 940 has its top at (1200 - 940) * 0.5 = 130 and a height of 20.
  const SDL_Rect caret{ToInt(input.textCaret->min.x * points),
                       ToInt((screen.y - input.textCaret->max.y) * points), 1,
                       ToInt(input.textCaret->Height() * points)};
  SDL_SetTextInputRect(&caret);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

Vec2 SdlInput::WindowSize() const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace tharn
