/*
 * Sets the visible area of the battle's camera and its rotation, starting with the arena's fit and
 * the stored flip.
 */
#include "game/battle_ui/main_camera.h"

#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// The width that is always visible, in heights.
constexpr float kBattleAspect = 2.1542625f;
constexpr float kResultsAspect = 1.9371147f;

}  // namespace

void MainCamera::OnCreate() {
  AdaptToMap("game");
  isFlipped = Use<Preferences>().GetString("RotateScreen") == "true";
  CheckScreenFlip();
}

void MainCamera::AdaptToMap(std::string_view screen) {
  // Other names leave the current fit as it is.
  if (screen != "game" && screen != "endstage") return;
  mainCamera->halfHeight = baseCameraSize;
  // With a half height of 29 this gives about 62.5 for "game" and 56.2 for "endstage".
  mainCamera->halfWidth = baseCameraSize * (screen == "game" ? kBattleAspect : kResultsAspect);
}

void MainCamera::CheckScreenFlip() { mainCamera->Self().SetLocalRotation(isFlipped ? 180 : 0); }

}  // namespace tharn
