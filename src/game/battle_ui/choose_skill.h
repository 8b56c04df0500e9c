// The three cards of a choice that the server keeps pending outside a run: a new skill, a mastery
// or a mod. The menu and the results each have one.
//
//   screen.SetActive(true);
//   screen.StartRoutine(screen.Output(true));
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/skill_records.h"

namespace tharn {

class Label;
class OnClick;
class ShowPlayer;
class ShowSkillDetails;

class ChooseSkill : public Component {
 public:
  Ref<Label> title, dialog;
  Ref<Object> choices, skillObjects;
  std::vector<Ref<ShowSkillDetails>> tooltips;  // the cards' views, in order
  Ref<Object> chooseLater, testSkills, downgrade;
  Ref<OnClick> reroll;
  Ref<ShowPlayer> showPlayer;  // without: the scene's
  Template _skill;

  std::optional<NewSkillChoice> newSkillChoice;
  std::optional<ModData> thisModData;  // nothing while skills are offered
  bool httpRunning = false;            // a choice is on its way

  // Fetches the offer, unless it is given a mod roll that names its skill. Hides the screen when
  // there is nothing to choose.
  Routine Output(bool withAnim, std::optional<ModData> modData = {}, bool isLevelup = false);
  // The press of card 1, 2 or 3.
  void Choose(int option);
  Routine RerollChoicesCor(std::string choiceId);
  // Shows the offered skills at that many masteries above the offer's.
  void UpdateChoices(int masteryAlteration);

  void OnHide() override;

 private:
  Task<bool> FetchOffer();
  void DrawCards(bool withAnim);
  void OfferReroll();
  Routine ChooseSkillCor(int option);
};

// A label that, while it is pointed at, shows the offered skills as they are now.
class ViewDowngrade : public Component {
 public:
  Ref<ChooseSkill> chooseSkill;
  Ref<Label> text;

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnHide() override { OnPointerExit(); }

 private:
  std::string baseText_;
  bool showingDowngrade_ = false;
};

}  // namespace tharn
