/*
 * Moves timeRemaining up or down with each frame, once Start has set it and a StageManager has
 * been found.
 */
#include "game/stage/game_timer.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/tools.h"
#include "game/stage/stage_manager.h"

namespace tharn {

void GameTimer::Start(float seconds) {
  timeRemaining = seconds;
  started = true;
  SetActive(true);
  ShowTime();
}

void GameTimer::OnFrame() {
  if (!stageManager) stageManager = FindInScene<StageManager>();
  if (!started || !stageManager) return;

  if (stageManager->IsMode("survival", "survivor")) {
    timeRemaining += DeltaTime();
    ShowTime();
  } else if (timeRemaining > 0) {
    timeRemaining -= DeltaTime();
    ShowTime();
  } else {
    // Reached on the frame after the time ran out, since the branch above still handles the last
    // step.
    text->text = "0";
    SetActive(false);
    if (stageManager->IsMode("worldboss")) stageManager->GameSuccess(false);
  }
}

void GameTimer::ShowTime() {
  // The last step can end below zero, which is shown as 0. Fractions are cut, so 59.9 reads as 59
  // seconds.
  const float seconds = std::trunc(std::max(timeRemaining, 0.0f));
  text->text = hidden ? "" : Tools::SecondsToMinutes(seconds);
  if (background) background->SetEnabled(!hidden);
}

}  // namespace tharn
