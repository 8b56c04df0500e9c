// The helpers of Tools that work on scene objects and keys.
#pragma once

#include <string>

#include "base/color.h"
#include "engine/input/key_code.h"

namespace tharn {
class Object;
}

namespace tharn::Tools {

// Transparent black stands for a colour that was never set.
Color OrWhite(Color color);

// Tints the object's image, or all the active ones at and below it. Locks keep their colour.
void color(Object& elem, Color color, bool children = false);

// A key as the player reads it: "5", "LCtrl", "Mouse2".
std::string ShortcutToText(KeyCode shortcut);

}  // namespace tharn::Tools
