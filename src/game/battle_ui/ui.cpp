/*
 * Fits the HUD to the player's control preferences and clears what the local unit has on screen.
 * At creation the preferences are read first, since the joystick flag decides which skill bar is
 * chosen, and after that the autocast mute signal is passed on to the unit's skills. Cancelling
 * and muting both reach the skills through `player`, and leave them alone while it is null.
 */
#include "game/battle_ui/ui.h"

#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/area_circle.h"
#include "game/battle_ui/ui_skills.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "game/units/player.h"

namespace tharn {

void Ui::OnCreate() {
  ReadPreferences();
  ChooseSkillBar();
  SoundManager::Instance().skills->autocastsMuted.Connect(
      Ref(this), [this](bool muted) { MuteAutocasts(muted); });
}

void Ui::ReadPreferences() {
  const Preferences& preferences = Use<Preferences>();
  const std::string scheme = preferences.GetString("WayToMove");
  fixedJoystick = scheme == "fixedJoystick";
  usesJoystick = fixedJoystick || scheme == "joystick";
  usesVector = scheme == "vector";
  // A scheme that matches none of the names ends up here, so exactly one of the three flags is
  // set.
  usesPointer = !usesJoystick && !usesVector;
  autoPick = preferences.GetString("AutoPick") == "true";
}

void Ui::ChooseSkillBar() {
  const bool joystickOnTheLeft = Use<Preferences>().GetString("JoystickPosition") == "left";
  // The bar goes opposite the joystick: with a joystick scheme, "left" picks `uiSkillsMobileRight`
  // and any other position picks `uiSkillsMobileLeft`.
  uiSkills = !usesJoystick       ? uiSkillsMobileTap
             : joystickOnTheLeft ? uiSkillsMobileRight
                                 : uiSkillsMobileLeft;
  for (const Ref<UiSkills>& bar : {uiSkillsMobileTap, uiSkillsMobileLeft, uiSkillsMobileRight}) {
    bar->SetActive(bar == uiSkills);
  }
}

void Ui::MuteAutocasts(bool muted) {
  if (!player) return;
  for (const Ref<Skill>& skill : player->skillList) {
    if (skill && skill->autocast) skill->isMuted = muted;
  }
}

void Ui::Reset() {
  for (const Ref<SkillIcon>& icon : uiSkills->Self().FindAllInChildren<SkillIcon>(Search::All)) {
    icon->Self().Parent()->Destroy();
  }
}

void Ui::CancelUse() {
  // Done before the null check, so the tooltip closes even without a local unit.
  tooltip->SetActive(false);
  if (!player) return;
  for (const Ref<Skill>& skill : player->skillList) {
    if (skill && skill->icon) skill->icon->InactiveBorder();
  }
  RemoveAreaCastable();
  player->skillBeingUsed = nullptr;
  player->skillBeingUsedByShortcut = false;
}

void Ui::RemoveAreaCastable() {
  if (!player) return;
  player->skillRangeCor.Stop();
  if (player->skillFutureTargetArea) player->skillFutureTargetArea->Self().Destroy();
  if (player->skillRangeArea) player->skillRangeArea->Destroy();
  // Cleared so that a second call finds nothing left to destroy.
  player->skillFutureTargetArea = nullptr;
  player->skillRangeArea = nullptr;
}

}  // namespace tharn
