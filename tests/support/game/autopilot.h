// A scripted player, who fights with the mouse alone: clicks the ground to walk, the HUD's icons to
// cast, and the first card at a level-up. A wary one also backs off from an enemy at close
// quarters. It plays whenever its client is stepped, so any number can share a battle, and it keeps
// its hands off everything outside one.
//
//   Autopilot pilot(gamer);  // before the battle, as it chooses the pointer scheme
//   StartBattle(gamer, "survivor");
//   WaitForResults(gamer);
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/stage/stage_manager.h"
#include "support/game/party.h"

namespace tharn {

struct Habits {
  bool fights = true;  // otherwise it stands still
  bool loots = true;
  bool picksCards = true;
  bool startsTutorial = true;
  bool wary = false;  // steps back from an enemy that comes too close, rather than stand
};

// It plays for as long as it exists. Its client may quit first.
class Autopilot {
 public:
  explicit Autopilot(Gamer& gamer, Habits habits = {});

  // May be changed in the middle of a battle.
  Habits& Habit() { return *habits_; }

 private:
  std::shared_ptr<Habits> habits_;
};

// Empty outside the battle scene.
Ref<StageManager> StageOf(Gamer& gamer);
// Starts that mode as its play button does, and waits until the fight is on.
StageManager& StartBattle(Gamer& gamer, const std::string& mode);
// Until the enemies may act, in a battle that is not over yet.
StageManager& WaitForBattle(Gamer& gamer, float realSeconds = 30);
// Until the results screen has taken over.
void WaitForResults(Gamer& gamer, float realSeconds = 300);

}  // namespace tharn
