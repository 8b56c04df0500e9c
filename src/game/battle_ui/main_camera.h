// Fits the battle's camera to the arena or to the results, and turns it over for those who ask.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tharn {

class Camera;

class MainCamera : public Component {
 public:
  static constexpr float baseCameraSize = 29;  // half the height that is always visible

  Ref<Camera> mainCamera;
  bool isFlipped = false;

  // "game" or "endstage". The fit holds when the window is resized.
  void AdaptToMap(std::string_view screen);
  void CheckScreenFlip();

  void OnCreate() override;
};

}  // namespace tharn
