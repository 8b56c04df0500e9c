#include "game/battle_ui/new_skill_option.h"

#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/sheet/show_skill_details.h"

namespace tharn {

void NewSkillOption::OnPointerEnter() { Highlight(true); }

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
