/*
 * Expands runs of consecutive key codes into two parallel lists, codes and names, built on first
 * use and shared by both lookups. A linear search finds the code, and its index picks the name.
 * AllKeys hands out the list in table order, so its rising order rests on the order of the runs.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <vector>

namespace tharn {
namespace {

// Keys with consecutive codes, and their names.
struct KeyRun {
  KeyCode first;
  std::string_view names;
};

// Each word takes the code after the last: "Semicolon Less Equals" from 59 gives 59, 60 and 61.
// Where KeyCode leaves a gap, a new run must start.
constexpr KeyRun kKeyRuns[] = {
    {KeyCode::Backspace, "Backspace Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::Comma,
     "Comma Minus Period Slash Alpha0 Alpha1 Alpha2 Alpha3 Alpha4 Alpha5 Alpha6 Alpha7 Alpha8 "
     "Alpha9"},
    {KeyCode::Semicolon, "Semicolon Less Equals"},
    {KeyCode::LeftBracket, "LeftBracket Backslash RightBracket"},
    {KeyCode::BackQuote, "BackQuote A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Keypad0,
     "Keypad0 Keypad1 Keypad2 Keypad3 Keypad4 Keypad5 Keypad6 Keypad7 Keypad8 Keypad9"},
    {KeyCode::UpArrow, "UpArrow DownArrow RightArrow LeftArrow Insert Home End PageUp PageDown"},
    {KeyCode::F1, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::RightShift, "RightShift LeftShift RightControl LeftControl RightAlt LeftAlt"},
    {KeyCode::Mouse0, "Mouse0 Mouse1 Mouse2 Mouse3 Mouse4"},
};

struct KeyTable {
  std::vector<KeyCode> codes;
  std::vector<std::string_view> names;
};

KeyTable BuildKeyTable() {
  KeyTable table;
  for (auto [first, names] : kKeyRuns) {
    for (int code = static_cast<int>(first); !names.empty(); ++code) {
      // For the last name find returns npos, which min turns into the length of the rest.
      const size_t end = std::min(names.find(' '), names.size());
      table.codes.push_back(static_cast<KeyCode>(code));
      table.names.push_back(names.substr(0, end));
      // Drops the name and its space, but stays within the text: for "Return" it removes 6
      // characters, not 7.
      names.remove_prefix(std::min(end + 1, names.size()));
    }
  }
  return table;
}

const KeyTable& Keys() {
  static const KeyTable table = BuildKeyTable();
  return table;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto found = std::ranges::find(Keys().codes, key);
  return found == Keys().codes.end() ? std::string_view()
                                     : Keys().names[found - Keys().codes.begin()];
}

std::span<const KeyCode> AllKeys() { return Keys().codes; }

}  // namespace tharn
