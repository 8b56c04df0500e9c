// The skill card: a tooltip beside an icon, or one of the cards of a choice. One call fills it.
//
//   card.ShowDetails(skill, {.withAnim = true, .isSkillChoice = true});
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Image;
class Label;
class OnClick;
class Skill;
struct ModData;
struct UserData;

struct SkillCardOptions {
  bool withAnim = false;
  bool isSkillChoice = false;          // the skill is worked out afresh, and what changes is marked
  bool reshaped = false;               // marks no changes
  int extraBonus = 0;                  // a draft's
  const ModData* modData = nullptr;    // the mod on offer, with its `chosen` and `amount` set
  bool completelyHideDetails = false;  // the short card, for novices
};

class ShowSkillDetails : public Component {
 public:
  // One line of figures; the row is hidden when it has nothing to say.
  struct Figure {
    Ref<Object> row;
    Ref<Image> icon;
    Ref<Label> name, value, before;
  };

  Ref<Skill> skill;
  // Whose skill it is. Without: its caster's account, or else the session's.
  std::shared_ptr<UserData> user;
  bool inGame = false;

  // Wired by the template.
  Ref<Label> upgrade, title, types, description, instances;
  Figure mainStat, cd, castTime, range, aoe;
  Ref<Image> background, icon;
  Ref<Collider> myCollider;
  Ref<Object> selectedAnim, lootAnimSpot, mods, modsList;
  Ref<OnClick> buyNewMod;
  std::array<Template, 3> revealAnims;  // in growing grandeur
  Template ModOutputPrefab;

  void ShowDetails(Skill& thisSkill, const SkillCardOptions& options = {});
  // As a tooltip: it stays while the pointer is on that object or on the card, whose buttons can so
  // be reached.
  void StayWith(Object& hovered);

  void OnShow() override;
  void OnHide() override;
  void OnFrame() override;

 private:
  std::shared_ptr<UserData> Owner() const;
  void OutputMods(const UserData& owner);
  void OutputReveal(const SkillCardOptions& options);
  Routine DelayedActivateCollider();

  bool isSkillChoice_ = false;
  bool follows_ = false;
  Ref<Object> hovered_;
  float awayFor_ = 0;
};

}  // namespace tharn
