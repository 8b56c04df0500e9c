// The keys and mouse buttons, by number and by name. The numbers are stored in preferences, so they
// never change.
#pragma once

#include <span>
#include <string_view>

namespace tharn {

// A key that types a character has that character's lower-case ASCII code.
// clang-format off
enum class KeyCode : int {
  None = 0, Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32,
  Quote = 39, Comma = 44, Minus, Period, Slash,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = 59, Less, Equals, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  CapsLock = 301, RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4,
};
// clang-format on

// "Alpha5", "LeftControl", "Mouse0"; empty for None and for a number that is no key.
std::string_view KeyName(KeyCode key);

// Every key, by rising code.
std::span<const KeyCode> AllKeys();

}  // namespace tharn
