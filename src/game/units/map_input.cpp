// The local player's touches and clicks. The left mouse button is one more finger here.
#include <algorithm>

#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/assets/abutton.h"
#include "game/battle_ui/joystick_direction.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/map.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kDoubleTapTime = 0.35f;
constexpr float kClickInterval = 0.2f;  // between the orders of a finger that stays down
constexpr float kVectorReach = 50;
constexpr int kFirstAutocastSlot = 5;

bool Began(const Touch& touch) { return touch.phase == TouchPhase::Began; }
bool Ended(const Touch& touch) { return touch.phase == TouchPhase::Ended; }

std::vector<Ref<Object>> HitsAt(Vec2 screenPoint) {
  return Use<Pointer>().PickAll(Camera::Main()->ScreenToWorld(screenPoint));
}

template <class T>
Ref<T> FirstAt(Vec2 screenPoint) {
  for (const Ref<Object>& hit : HitsAt(screenPoint)) {
    if (const Ref<T> found = hit->Get<T>()) return found;
  }
  return {};
}

// An icon that something else covers does not count.
Ref<Skill> SkillAt(Vec2 screenPoint) {
  const std::vector<Ref<Object>> hits = HitsAt(screenPoint);
  const Ref<SkillIcon> icon = hits.empty() ? nullptr : hits.front()->Get<SkillIcon>();
  return icon ? icon->skill : nullptr;
}

bool IsOnJoystick(const Touch& touch) {
  const Ref<SkillIcon> icon = FirstAt<SkillIcon>(touch.position);
  const Ref<Skill> skill = icon ? icon->skill : nullptr;
  if (skill && (skill->slotEquipped < kFirstAutocastSlot || skill->coolingDown <= 0)) return false;
  return static_cast<bool>(FirstAt<JoystickDirection>(touch.position));
}

bool IsOnMenus(Vec2 screenPoint) {
  return std::ranges::any_of(HitsAt(screenPoint), [](const Ref<Object>& hit) {
    return hit->Get<Abutton>() || hit->FindInParents<MenuPanelInGame>();
  });
}

Ref<Skill> DefenceSkill(const Character& unit) {
  for (const Ref<Skill>& skill : unit.skillList) {
    if (skill && skill->slotEquipped == Cst::DEFENSE_SLOT) return skill;
  }
  return {};
}

void Cast(Skill& skill, Vec3 target = {}, bool autoaim = false) {
  skill.StartRoutine(skill.Cast(target, {}, autoaim));
}

}  // namespace

Ref<Skill> Map::IsClickingOnSkillIcon() {
  const Input& input = Use<Input>();
  if (input.Touches().empty()) return SkillAt(input.MousePosition());
  for (const Touch& touch : input.Touches()) {
    if (const Ref<Skill> skill = SkillAt(touch.position)) return skill;
  }
  return {};
}

void Map::OnFrame() {
  CollectTouches();
  wasListening_ = IsListening();
  if (!wasListening_) return;
  WatchMouse();
  WatchClick();
}

bool Map::IsListening() const {
  const Ref<Player> unit = ui->player;
  const StageManager& stage = *game->stageManager;
  return unit && !unit->dying && unit->view->IsMine() && stage.stageStarted && !stage.showing;
}

// The press that picks a card or closes the menu also resumes the game, and must not then walk the
// unit towards that card.
void Map::CollectTouches() {
  touches_.clear();
  for (const Touch& touch : Use<Input>().Touches()) {
    if (Began(touch) && (!wasListening_ || IsOnMenus(touch.position)))
      fingersOnMenus_.insert(touch.fingerId);
    if (!fingersOnMenus_.contains(touch.fingerId)) touches_.push_back(touch);
    if (Ended(touch)) fingersOnMenus_.erase(touch.fingerId);
  }
}

// What a mouse does beyond being a finger: its right button casts the defence skill that is bound
// to it, and its left one walks in every scheme, where a finger would steer the joystick or drag.
void Map::WatchMouse() {
  const Input& input = Use<Input>();
  Player& unit = *ui->player;
  const Ref<Skill> defence = input.KeyDown(KeyCode::Mouse1) ? DefenceSkill(unit) : nullptr;
  if (defence && defence->shortcut == KeyCode::Mouse1) {
    // A teleport goes where the unit faces or was last steered, so both turn to the mouse.
    const Vec3 point = ClickInsideMap(true);
    unit.lastCardinal = unit.Cardinal(point);
    if (ui->usesJoystick) ui->uiSkills->joystickCenter->teleportDestination = point;
    Cast(*defence);
  }

  const auto mouse = std::ranges::find(touches_, Input::kMouseFinger, &Touch::fingerId);
  if (ui->usesPointer || mouse == touches_.end()) return;
  if (Began(*mouse)) {
    const bool placesSkill = unit.skillBeingUsed && !unit.skillBeingUsedByShortcut;
    mouseSteers_ = !placesSkill && !SkillAt(mouse->position) && !IsOnJoystick(*mouse);
  }
  if (mouseSteers_ && !Ended(*mouse) && (Began(*mouse) || TakeClickTurn()))
    WalkToPointer(Began(*mouse));
}

void Map::WatchClick() {
  if (DoubleTap()) CastDefence();
  if (touches_.empty()) return;
  if (ui->usesVector && !WatchVectorDrags()) return;
  if (ui->usesJoystick) {
    WatchJoystick();
  } else {
    WatchPointer();
  }
}

bool Map::DoubleTap() {
  if (touches_.size() != 1 || !Ended(touches_[0]) || SkillAt(touches_[0].position)) return false;
  if (GameTime() - tapTime_ < kDoubleTapTime) return true;
  tapTime_ = GameTime();
  return false;
}

// False when the unit is too busy to be dragged, which ends this frame's input.
bool Map::WatchVectorDrags() {
  for (const Touch& touch : touches_) {
    if (touch.fingerId == Input::kMouseFinger) continue;  // it walks, in WatchMouse
    if (MaySteer(touch) && !DragUnit(touch)) return false;
    if (Began(touch) || (Ended(touch) && (!startedTouchForMovement_ || touches_.size() > 1))) {
      LeftClickCheck(touch);
    }
    if (Ended(touch)) startedTouchForMovement_ = false;
  }
  return true;
}

bool Map::DragUnit(const Touch& touch) {
  Player& unit = *ui->player;
  if (Began(touch)) {
    vectorLatestPosition_ = vectorRealStartPosition_ = touch.position;
    startedTouchForMovement_ = true;
  } else if (touch.position == vectorRealStartPosition_) {
    if (Ended(touch) && !unit.skillBeingUsed && unit.IsMoving()) {
      unit.CancelMove(false);
      unit.Idle();
    }
  } else if (touch.phase != TouchPhase::Stationary && vectorLatestPosition_ != Vec2{} &&
             touch.position != vectorLatestPosition_) {
    if (unit.IsBusy()) return false;
    if (!TakeClickTurn()) return true;
    // Measured in the world, so that the unit follows the finger on a screen that is turned over.
    const Camera& camera = *Camera::Main();
    const Vec2 direction =
        camera.ScreenToWorld(touch.position) - camera.ScreenToWorld(vectorLatestPosition_);
    vectorLatestPosition_ = touch.position;
    Walk(unit.Position().XY() + direction.Normalized() * kVectorReach);
  }
  return true;
}

void Map::WatchPointer() {
  for (const Touch& touch : touches_) {
    // In the vector scheme a held finger moves nothing here, and must not use up the drag's turn.
    const bool repeats =
        !ui->usesVector && !Began(touch) && !Ended(touch) && MaySteer(touch) && TakeClickTurn();
    if (Began(touch) || Ended(touch) || repeats) LeftClickCheck(touch);
  }
}

void Map::WatchJoystick() {
  JoystickDirection& joystick = *ui->uiSkills->joystickCenter;
  const Touch& first = touches_[0];
  if (Began(first) && IsOnJoystick(first)) {
    joystick.StartMovement(first.fingerId);
  } else if (Ended(first)) {
    joystick.StopMovement();
  }
  if (touches_.size() > 1 && Began(touches_[1]) && IsOnJoystick(first) &&
      IsOnJoystick(touches_[1]) && !FirstAt<SkillIcon>(touches_[1].position)) {
    CastDefence();
  }
  for (const Touch& touch : touches_) {
    if ((Began(touch) || Ended(touch)) && !FirstAt<JoystickBackground>(touch.position))
      LeftClickCheck(touch);
  }
}

// A single finger does not steer while it has a skill to place. A held key leaves it free.
bool Map::MaySteer(const Touch& touch) const {
  const Player& unit = *ui->player;
  const bool placesSkill = unit.skillBeingUsed && !unit.skillBeingUsedByShortcut;
  return !SkillAt(touch.position) && (touches_.size() > 1 || !placesSkill);
}

bool Map::TakeClickTurn() {
  if (GameTime() - leftClickPressTime_ < kClickInterval) return false;
  leftClickPressTime_ = GameTime();
  return true;
}

void Map::LeftClickCheck(const Touch& touch) {
  ui->menuInGame->SetActive(false);
  if (const Ref<Skill> skill = SkillAt(touch.position)) {
    tapTime_ = -1;
    if (skill->autocast) return;
    if (Began(touch)) skill->Use(false);
    if (Ended(touch)) Cast(*skill, {}, true);
    return;
  }
  const bool isSteeringFinger =
      !ui->usesPointer && touches_.size() > 1 && touch.fingerId == touches_[0].fingerId;
  if (!isSteeringFinger || !Ended(touch)) LeftClick(touch);
}

void Map::LeftClick(const Touch& touch) {
  const Ref<Player> unit = ui->player;
  if (unit->skillBeingUsed && !unit->skillBeingUsedByShortcut) {
    Cast(*unit->skillBeingUsed,
         TargetInsideMap(Camera::Main()->ScreenToWorld(touch.position), {}, unit));
  } else if (ui->usesPointer && !Ended(touch)) {
    WalkToPointer(Began(touch));
  }
}

void Map::CastDefence() {
  if (const Ref<Skill> skill = DefenceSkill(*ui->player)) Cast(*skill);
}

void Map::WalkToPointer(bool marked) {
  if (ui->player->IsBusy()) return;
  leftClickPressTime_ = GameTime();
  const Vec3 target = ClickInsideMap(false, {}, ui->player);
  Walk(target);
  if (ui->usesJoystick)
    ui->uiSkills->joystickCenter->PointAhead(target.XY() - ui->player->Position().XY());
  if (!marked) return;
  moveMarker->SetActive(false);
  moveMarker->SetPosition(target);
  moveMarker->SetActive(true);
}

void Map::Walk(Vec3 target) { ui->player->StartRoutine(ui->player->MoveTowardsTarget(target)); }

}  // namespace tharn
