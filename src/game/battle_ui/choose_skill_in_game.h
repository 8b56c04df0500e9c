// The three cards of a level-up within a run. The game is paused for as long as they are shown.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Label;
class ShowSkillDetails;
class Skill;
class StageManager;
struct NewSkillChoice;

class ChooseSkillInGame : public Component {
 public:
  Ref<StageManager> stageManager;
  Ref<Label> prompt, countdown;
  std::vector<Ref<ShowSkillDetails>> tooltips;  // the cards' views, in order
  Template _skill;

  void Output(const NewSkillChoice& offer, bool withAnim = true);

  // Gives the skill to the local unit and closes. The player's own pick then resumes the game, or
  // tells the others that this player is ready.
  void Pick(Ref<Skill> skill, bool forced);
  // For a game that resumes while the cards are still shown.
  void ForceFirstCard();

 private:
  Routine Countdown();

  std::vector<Ref<Skill>> offered_;
};

}  // namespace tharn
