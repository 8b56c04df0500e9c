// The window in which a draft character is built: the offered cards, the path of levels ahead, and
// what has been picked so far. Its object stays active, so `FindInScene` finds it; `content` is
// what opens and closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/draft_records.h"

namespace tharn {

class Label;
class OnClick;
class Skill;
struct Tharn;
struct UserData;

class ShowDraftChoices : public Component {
 public:
  Ref<Object> content, choices, skillObjects, skillIconList, endDraftAnim, leave;
  std::vector<Ref<Object>> stagePathTransform;  // a zone for each level
  std::vector<Ref<Object>> currentMarks;  // likewise
  Ref<Label> heading, endDraftDialog, rewardLastStage;
  Ref<OnClick> reroll, newDraft;
  Template showDraftChoicePrefab, showSkillsDetailsPrefab, skill, draftChoiceIconPrefab,
      enemyIconPrefab;

  bool httpRunning = false;  // a pick is on its way
  int draft_id = 0;
  int currentTier = 0;

  // The loaded draft's character. Once seen it is kept, since a partner's departure unloads it.
  const std::shared_ptr<UserData>& DraftUser();

  // An offer together with the loaded draft's path and belongings.
  void Open(const DraftChoices& draftChoices);
  // The end of a draft, in place of an offer.
  void OutputEnd(int levelsCleared, std::string message, bool canStartAnother);

  void OnHide() override;

  void Output(const DraftChoices& draftChoices, bool cleanIcons);
  void OutputPath(const std::vector<Tharn>& levels);
  void OutputSkillsAndSpecials();

  // The press of a card.
  void Pick(const DraftChoice& choice);
  Routine RerollDraftChoicesCor();

 private:
  void AddCard(const DraftChoice& choice);
  void AddSpecialIcons(const UserData& character);
  void AddSkillIcons(const UserData& character);
  void AddSkillIcon(const std::string& name, int mastery);
  void AddPickedIcon(const DraftChoice& picked);
  Skill& MakeSkill(Object& parent, const std::string& name, int mastery) const;
  Routine MakeDraftChoice(DraftChoice choice);
  void GetReadyToPlay(std::shared_ptr<UserData> character);

  std::shared_ptr<UserData> draftUser_;
};

}  // namespace tharn
