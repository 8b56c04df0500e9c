// The stage's clock on the HUD. It counts up in survival and survivor games and down in all others,
// where it hides at zero and, against the world boss, ends the stage.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Drawable;
class Label;
class StageManager;

class GameTimer : public Component {
 public:
  Ref<Drawable> background;
  Ref<Label> text;
  Ref<StageManager> stageManager;  // without: the scene's

  float timeRemaining = 0;
  bool started = false;
  bool hidden = false;  // runs without being seen

  // Shows the clock and lets it run from there.
  void Start(float seconds);

  void OnFrame() override;

 private:
  void ShowTime();
};

}  // namespace tharn
