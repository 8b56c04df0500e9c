#include "game/battle_ui/joystick_direction.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kOrderInterval = 0.05f;
constexpr float kBlockedRetry = 0.15f;
constexpr float kDimmed = 0.6f;

constexpr float kNearRadius = 2;  // within it the unit walks slowly
constexpr float kKnobOffset = 3.23f;
constexpr float kNearKnobOffset = 1.2f;
constexpr float kStepAhead = 3;
constexpr float kTeleportAhead = 40;
constexpr float kFollowDistance = 8;

// Where the joystick may be drawn: on the screen, and clear of the skill bar.
constexpr Rect kRoomOnTheLeft{{-57.300003f, 12.006996f}, {23.4f, 43.106995f}};
constexpr Rect kRoomOnTheRight{{-33.4f, 12.006996f}, {46.799995f, 43.106995f}};

}  // namespace

void JoystickDirection::OnCreate() {
  joystickStartPosition = Self().Parent()->LocalPosition().XY();
}

// Before the first drag a teleport goes east, the way a new unit faces.
void JoystickDirection::OnFrame() {
  if (teleportDestination == Vec3{} && ui->player) PointAhead({1, 0});
}

void JoystickDirection::StartMovement(int fingerId) {
  steering_.Stop();
  steering_ = StartRoutine(SteerCo(fingerId));
}

Routine JoystickDirection::SteerCo(int fingerId) {
  for (;;) {
    const std::vector<Touch>& touches = Use<Input>().Touches();
    const auto finger = std::ranges::find(touches, fingerId, &Touch::fingerId);
    // The map does not see a finger that is lifted during a pause.
    if (finger == touches.end()) co_return StopMovement();
    const bool mayMove = MayMove();
    if (mayMove) Steer(finger->position);
    co_await GameSeconds(mayMove ? kOrderInterval : kBlockedRetry);
  }
}

bool JoystickDirection::MayMove() const {
  const Ref<Player> unit = ui->player;
  return unit && !unit->dying && unit->view->IsMine() && !ui->game->stageManager->showing &&
         !unit->IsBusy();
}

void JoystickDirection::Steer(Vec2 finger) {
  if (!ui->fixedJoystick) look->opacity = kDimmed;
  // In the HUD's space, which travels with the camera in the open world. The thumb lies in the
  // joystick's own plane, so that a pull leaves the centre a whole follow distance behind it.
  const Camera& camera = *ui->mainCamera;
  const Vec3 thumb{camera.ScreenToWorld(finger) - ui->Position().XY(), joystickStartPosition.z};
  const Vec2 drag = thumb.XY() - joystickStartPosition.XY();
  const bool near = drag.Length() < kNearRadius;
  const Vec2 direction = Vec2::FromAngle(drag.Angle());

  PointAhead(direction);
  if (!ui->fixedJoystick && drag.Length() >= kFollowDistance) Follow(thumb);
  PlaceKnob(direction * (near ? kNearKnobOffset : kKnobOffset));

  Player& unit = *ui->player;
  unit.StartRoutine(unit.MoveTowardsTarget(unit.Position() + direction * kStepAhead,
                                           {.addSlow = near ? 1.f : 0}));
}

void JoystickDirection::PointAhead(Vec2 direction) {
  teleportDestination = ui->player->Position() + direction.Normalized() * kTeleportAhead;
}

void JoystickDirection::Follow(Vec3 thumb) {
  joystickStartPosition = thumb - (thumb - joystickStartPosition).Normalized() * kFollowDistance;
  const Rect& room = ui->uiSkills == ui->uiSkillsMobileRight ? kRoomOnTheLeft : kRoomOnTheRight;
  Object& drawn = *Self().Parent();
  drawn.SetLocalPosition({room.Clamp(joystickStartPosition.XY()), drawn.LocalPosition().z});
}

void JoystickDirection::PlaceKnob(Vec2 offset) {
  joystickMiddle->SetLocalPosition(joystickStartPosition.XY() + offset -
                                   Self().Parent()->LocalPosition().XY());
}

void JoystickDirection::StopMovement() {
  if (!steering_.IsRunning()) return;
  steering_.Stop();
  PlaceKnob({});
  look->opacity = 1;
  const Ref<Player> unit = ui->player;
  if (!unit || unit->isCurrentMoveKB || unit->isAttacking || unit->isTeleporting ||
      unit->isCurrentMoveSkill)
    return;
  unit->CancelMove(false);
  unit->Idle();
}

}  // namespace tharn
