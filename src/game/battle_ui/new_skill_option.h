// One card of a skill choice, within a run or outside one. Pressing it takes its skill.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class ChooseSkillInGame;
class ShowSkillDetails;

class NewSkillOption : public Component {
 public:
  int option = 0;  // from 1 to 3
  Ref<ShowSkillDetails> tooltip;
  bool isInGame = false;
  Ref<ChooseSkillInGame> chooseSkillInGame;

  void OnPointerEnter() override;
  void OnPointerOver() override;
  void OnPointerExit() override;
  void OnPointerPress() override;
  void OnHide() override;

 private:
  void Highlight(bool on);
};

}  // namespace tharn
