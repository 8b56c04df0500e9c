/*
 * Keeps the flip in the preferences as text, where only "true" means flipped.
 */
#include "game/menu/menu_camera.h"

#include "engine/platform/preferences.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

constexpr const char* kPreference = "RotateScreen";

}  // namespace

void MenuCamera::OnCreate() {
  isFlipped = Use<Preferences>().GetString(kPreference) == "true";
  CheckScreenFlip();
}

void MenuCamera::FlipScreen() {
  isFlipped = !isFlipped;
  Use<Preferences>().SetString(kPreference, isFlipped ? "true" : "false");
  CheckScreenFlip();
}

// Sets the angle outright instead of adding a half turn, so calling it again changes nothing.
void MenuCamera::CheckScreenFlip() { Self().SetRotation(isFlipped ? 180 : 0); }

}  // namespace tharn
