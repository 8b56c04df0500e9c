// A skill's picture on the sheet and in the battle's bars, where it also shows the cooldown and the
// charge. A skill without a name is drawn as the placeholder for rewards that wait to be chosen.
#pragma once

#include "base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class DragDrop;
class Image;
class Label;
class ShowPlayer;
class ShowSkillDetails;
class Skill;
class StageManager;
struct Sprite;

// Its object is the only child of a holder, which is the template's root and what a drag carries.
class SkillIcon : public Component {
 public:
  Ref<Skill> skill;
  Ref<ShowSkillDetails> tooltip;  // found on creation; empty it for an icon without one
  Ref<ShowPlayer> showPlayer;
  bool inGame = false;  // part of the HUD
  const Sprite* thisSkillIcon = nullptr;

  // Wired by the template.
  Ref<DragDrop> dragDrop;
  Ref<Collider> myCollider;
  Ref<Image> icon, border, greyFilling, hourglass;
  Ref<Object> upgradeAnim, activeBorder;
  Template prize;  // the look of a placeholder
  Ref<Label> plusSkill, masteryOutput, modsCount, cd;

  // `numItems` is a placeholder's count. A negative `layerIndex` keeps the template's order.
  void Output(int numItems = 1, int layerIndex = -1);
  void UpdateCD(bool updateMastery);
  void ShowTooltip();
  // While the skill is being aimed, and afterwards.
  void ActiveBorder();
  void InactiveBorder();

  void OnCreate() override;
  void OnFrame() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerPress() override;

 private:
  bool IsPlaceholder() const;
  void OutputMastery();
  void OutputCooldown();
  void OutputBorder(bool active);
  float MissingCharge() const;
  void ShowSkillRewardTooltip();

  Ref<StageManager> stageManager_;
  Color rim_;
};

}  // namespace tharn
