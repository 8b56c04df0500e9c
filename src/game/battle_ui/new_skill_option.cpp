/*
 * Moves the highlight among the cards of a skill choice and hands a press to the screen that
 * offers them. Entering a card puts out every card's light, a fresh touch lights the one beneath
 * it, and leaving or hiding puts it out again.
 */
#include "game/battle_ui/new_skill_option.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/sheet/show_skill_details.h"

namespace tharn {

// A card lights up where it is touched, not where a pointer passes over it.
void NewSkillOption::OnPointerEnter() {
  // Only outside a run is the enclosing screen looked up; within one, `chooseSkillInGame` must
  // have been set.
  const Ref<ChooseSkill> screen = isInGame ? nullptr : Self().FindInParents<ChooseSkill>();
  for (const Ref<ShowSkillDetails>& card :
       isInGame ? chooseSkillInGame->tooltips : screen->tooltips) {
    if (card) card->selectedAnim->SetActive(false);
  }
}

void NewSkillOption::OnPointerOver() {
  const std::vector<Touch>& touches = Use<Input>().Touches();
  // `Began` marks the start of a touch, so a finger sliding in from elsewhere lights nothing, and
  // neither do two fingers at once.
  if (touches.size() == 1 && touches.front().phase == TouchPhase::Began) Highlight(true);
}

void NewSkillOption::OnPointerExit() { Highlight(false); }

void NewSkillOption::OnHide() { Highlight(false); }

void NewSkillOption::Highlight(bool on) { tooltip->selectedAnim->SetActive(on); }

void NewSkillOption::OnPointerPress() {
  if (isInGame) {
    chooseSkillInGame->Pick(tooltip->skill, false);
  } else {
    Self().FindInParents<ChooseSkill>()->Choose(option);
  }
}

}  // namespace tharn
