// Walks, dodges, skill moves and knockbacks: each is a straight line, travelled in a time that is
// fixed when it begins.
#include "base/lists.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/units/guardian.h"
#include "game/units/layers.h"
#include "game/units/map.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// MoveTowardsTarget clears the way, settles the destination, waits out the cast time and starts
// MoveAnim. MoveAnim has BeginMotion set the flags and the duration, lets Travel move the unit
// frame by frame, and leaves the clean-up to EndMotion. When a slow or a push upsets the journey,
// Travel gives up and MoveAnim begins again from the present position. A motion that is stopped
// midway does not reach EndMotion, so CancelMove has to reset the shared state itself.
constexpr float kBaseSecondsPerUnit = 0.1f;
constexpr float kJumpGrowth = 0.4f;
constexpr double kOldestTeleport = 0.1;
constexpr const char* kImuneWhileMoving = "imuneWhileMoving";
constexpr auto kInstantMoves = Cst::Names("Teleport", "Portal", "Blink");

bool Uses(const MoveOptions& options, std::string_view skillName) {
  return options.skill && options.skill->Name() == skillName;
}

bool IsJump(const MoveOptions& options) { return options.skill && options.skill->isJump(); }

Vec2 Extents(const Collider& collider) { return collider.Bounds().Size() / 2; }

}  // namespace

Routine Character::MoveTowardsTarget(Vec3 moveTarget, MoveOptions options) {
  const Ref<Skill> skill = options.skill;
  // A move without a skill is turned away while a cast, a knockback or a skill move is under way.
  // Moves with a skill get past this check.
  if (!skill && (isTeleporting || isCurrentMoveKB || isCurrentMoveSkill)) co_return;
  if (!options.isKB && IsMoving()) GiveWayTo(options);
  isTryingToMove = true;
  const Vec3 origin = Position();
  // The settled target is kept apart because the skill may change moveTarget below, and the second
  // leg needs the one from before.
  const Vec3 returnTarget = moveTarget = SettleTarget(moveTarget, options);

  // One entry is enough, and EndMotion takes out only one.
  if (options.imuneKB && !Contains(imuneKBReasons, kImuneWhileMoving)) {
    imuneKBReasons.emplace_back(kImuneWhileMoving);
  }
  if (options.isKB) {
    isKnocked = true;
    if (options.kbSkill) kbStartPos = origin;
  }
  const float recovery = skill && !options.noRecoveryTime ? skill->recoveryTime : 0;
  if (skill) {
    skill->startPosition = origin;
    moveTarget = skill->FinalTarget(moveTarget, skill->range + options.extraRange);
    if (skill->castTime > 0) {
      // During the cast time this flag turns away plain moves and makes the unit count as
      // occupied.
      isTeleporting = true;
      co_await GameSeconds(skill->castTime);
      isTeleporting = false;
    }
    if (recovery > 0 && !IsPlayer()) isRecovering = true;
  }

  if (options.moveAgainTowardsTarget) options.dontStopAnim = true;
  // The handle is also kept locally, since another move may replace currentMoveCoroutine during
  // the waits below.
  const RoutineHandle motion = StartRoutine(MoveAnim(moveTarget, origin, options));
  currentMoveCoroutine = motion;
  if (options.waitForEndAnim) co_await motion;
  // Recovery counts from the end of the motion if that was awaited, otherwise from its start.
  if (recovery > 0) {
    co_await GameSeconds(recovery);
    isRecovering = false;
  }
  if (options.moveAgainTowardsTarget) {
    // The second leg is an ordinary walk, so everything that marked the first as a skill move or
    // knockback is taken off.
    options.skill = {};
    options.charaAnim = "move";
    options.dontStopAnim = options.isKB = options.addFlip = options.dontEndCast = false;
    // Whatever move was asked for in the meantime is the later wish.
    if (IsMoving() && !motion.IsRunning()) co_return;
    currentMoveCoroutine = StartRoutine(MoveAnim(returnTarget, Position(), options));
  }
}

// Ends the running motion so that another can begin.
void Character::GiveWayTo(const MoveOptions& options) {
  // A joystick asks anew many times a second. Without this frame's step the walk would stutter.
  if (lastMotionFrame_ != GetWorld().clock.frame) {
    // At a speed of 10 and a frame of 0.02 seconds this adds 0.2 units, and it does not go past
    // the destination.
    SetPosition(MoveTowards(Position(), currentDestination, currentSpeed * DeltaTime()));
  }
  // A skill that casts itself on the run has made its preparations, which cancelling would undo.
  if (options.skill && !isCurrentMoveSkill && !isCurrentMoveKB) {
    currentMoveCoroutine.Stop();
  } else {
    CancelMove();
  }
}

Vec3 Character::SettleTarget(Vec3 moveTarget, const MoveOptions& options) {
  if (options.skill && options.skill->moveToMaxRange) {
    moveTarget =
        Tools::CalculateTargetInRange(options.skill->range, moveTarget.XY(), Position().XY(), true);
  }
  if (const Ref<Collider> other = options.targetCollider) {
    // With half widths of 2 and 3, near is 8. A plain walk from further off keeps the point it was
    // given, while a closer one stops a unit short of the body.
    const float near = 1.6f * (Extents(*other).x + Extents(*myCollider).x);
    if (options.isKB || options.skill || Distance(Position().XY(), other->Bounds().Center()) < near) {
      moveTarget = ClosestPointNoTouching(*other, 1);
    }
  }
  // The map has the last word, because the steps above may have put the target outside it.
  return CurrentMap().TargetInsideMap(moveTarget, "", this);
}

Routine Character::MoveAnim(Vec3 moveTarget, Vec3 moveOrigin, MoveOptions options) {
  while (true) {
    const float total = BeginMotion(moveTarget, moveOrigin, options);
    // A duration of zero means an instant move or no distance at all. Travel divides by the
    // duration, so such a move must not get there.
    if (total <= 0) {
      view->Teleport(moveTarget);
      if (view->IsMine()) {
        // The time goes along so that receivers can drop a teleport that arrives too late to be of
        // use.
        view->Call<&Character::PerformTeleport>(rooms::Target::Others, moveTarget,
                                                Use<rooms::Client>().SharedTime());
      }
      break;
    }
    if (co_await Travel(moveTarget, moveOrigin, total, options)) break;
    // The new stretch must start from here, or the unit would jump back to the old origin. It no
    // longer counts as a dodge.
    moveOrigin = Position();
    options.isDodge = false;
  }
  EndMotion(options);
}

// Returns how long the motion takes.
float Character::BeginMotion(Vec3 moveTarget, Vec3 moveOrigin, MoveOptions& options) {
  isTryingToMove = true;
  isCurrentMoveAIDodge = options.isDodge;
  isCurrentMoveKB = options.isKB;
  currentKBSkill = options.isKB ? options.kbSkill : nullptr;
  isCurrentMoveSkill = static_cast<bool>(options.skill);
  isCurrentMoveAerial = IsJump(options);
  // A push noted before this move began would otherwise make Travel start over at its first step.
  if (options.skill || options.isKB) gettingPushed = {};
  // The change reaches MoveAnim's own options, so EndMotion later sees "hit" or an empty name and
  // does not call Idle.
  if (options.isKB) options.charaAnim = options.KBSpeed != 0 ? "hit" : "";
  FaceMotion(moveTarget, moveOrigin, options);

  const float pace = SecondsPerUnit(options);
  const float distance = Distance(moveOrigin, moveTarget);
  const bool leap = Uses(options, "Jump Attack");
  float total = distance * pace;
  if (leap) {
    // A short leap is stretched to the minimum time. The speed below is worked out afterwards and
    // so matches the longer flight.
    total = std::max(total, IsGuardian() ? Cst::MINIMUM_JUMP_ATTACK_TIME_GUARDIANS
                                         : Cst::MINIMUM_JUMP_ATTACK_TIME);
  }
  currentSpeed = total > 0 ? distance / total : 0;
  currentDestination = moveTarget;

  if (isCurrentMoveAerial) {
    // EndMotion and CancelMove both undo the layer, the airborne flag and the drawing order.
    SetLayer(Layer::kUninteractive);
    airborne = true;
    skin->order = UnitOrder::kAirborne;
  }
  if (total > 0) {
    // The steps follow the pace within limits: 0.2 seconds per unit would give 0.5 and is raised
    // to 0.7, while 0.05 would give 2 and is cut to 1.3.
    animator->SetFloat("moveAnimSpeed", leap ? 0.5f / (total * 0.8f)
                                             : Clamp(kBaseSecondsPerUnit / pace, 0.7f, 1.3f));
    animator->Play("attack_stop");
  }
  return total;
}

float Character::SecondsPerUnit(const MoveOptions& options) const {
  if (options.isKB) {
    // A speed of 20 gives 0.05 seconds per unit. Speeds below 1 count as 1, which is a full second
    // per unit, but exactly 0 means an instant move.
    return options.KBSpeed == 0 ? 0 : kBaseSecondsPerUnit / std::max(options.KBSpeed / 10, 0.1f);
  }
  if (options.skill && Contains(kInstantMoves, options.skill->Name())) return 0;
  return MoveAnimTime(options.skill ? options.skill->moveSpeed : moveSpeed, options.addSlow);
}

// Demons have only an "E" walk, which is mirrored to suit the direction. Other units choose an
// animation by the last cardinal.
void Character::FaceMotion(Vec3 moveTarget, Vec3 moveOrigin, const MoveOptions& options) {
  const std::string& animation = options.charaAnim;
  if (options.isKB && animation == "hit") {
    PlayLocalAnim(IsDemon() ? "hit" : "hit" + lastCardinal);
  } else if (!animation.empty() && !(options.skill && options.skill->instant)) {
    lastMoveCardinal = lastCardinal = Cardinal(moveTarget);
    // On a step shorter than one unit the facing is still recorded, but no new animation is
    // started.
    if (Distance(moveOrigin, moveTarget) >= 1) {
      PlayAnimIfNotAlready(animation + (IsDemon() ? "E" : lastCardinal));
    }
    if (IsDemon()) FlipTowards(moveOrigin, moveTarget);
  } else if (options.addFlip && IsDemon()) {
    view->Call<&Character::FlipX>(rooms::Target::All, false, true);
  } else if (options.addFlip) {
    // With addFlip the unit looks away from where it is going.
    lastMoveCardinal = lastCardinal = Tools::ReverseCardinal(Cardinal(moveTarget));
    PlayLocalAnim(Tools::RemoveTrailingCaps(currentAnim) + lastCardinal);
  }
}

// False when the motion has to begin anew from where the unit is now.
Task<bool> Character::Travel(Vec3 moveTarget, Vec3 moveOrigin, float total, MoveOptions options) {
  const float pace = SecondsPerUnit(options);
  const bool feelsSlows = !options.isKB && (!options.skill || Uses(options, "Charge"));
  // A new speed of the unit's own waits for its next move; slows and recovery take hold at once.
  const float speed = options.skill ? options.skill->moveSpeed : moveSpeed;
  for (float elapsed = 0; elapsed <= total;) {
    // The pace was taken when this stretch began and the base speed is held fixed, so a difference
    // means that a slow or the recovery has changed.
    if (feelsSlows && MoveAnimTime(speed, options.addSlow) != pace) co_return false;
    // Taking the push out of the field makes sure it is dealt with once. The unit is moved clear
    // and the line is drawn anew from there.
    if (const Ref<Collider> obstacle = std::exchange(gettingPushed, {})) {
      GetOutOfCollider(*obstacle, 3, 0);
      co_return false;
    }
    const float share = elapsed / total;
    // The figure swells to the middle of the jump and shrinks again: 1.2 a quarter of the way, 1.4
    // at half, 1 at the end.
    if (airborne) ScaleFigure(1 + kJumpGrowth * (1 - std::abs(2 * share - 1)));
    // The end of the line follows a moving target, but the duration stays as it was, so the unit
    // speeds up or slows down to fit.
    if (options.untilReached && options.targetCollider &&
        !IsCloseEnough(*options.targetCollider, 1)) {
      moveTarget = ClosestPointNoTouching(*options.targetCollider, 1);
    }
    SetPosition(Lerp(moveOrigin, moveTarget, share));
    // GiveWayTo reads this to tell whether the unit has already had its step in this frame.
    lastMotionFrame_ = GetWorld().clock.frame;
    elapsed += DeltaTime();
    co_await NextFrame();
  }
  animator->SetFloat("moveAnimSpeed", 1);
  co_return true;
}

void Character::EndMotion(const MoveOptions& options) {
  const Ref<Skill> skill = options.skill;
  if (IsJump(options) || Uses(options, "Charge")) {
    RestoreLayer();
    airborne = false;
    ScaleFigure(1);
    skin->order = originalOrder;
    skill->victims.clear();
  }
  if (options.isKB) isKnocked = false;
  if (!options.dontStopAnim && !options.charaAnim.empty() && options.charaAnim != "hit") Idle();
  RemoveFirst(imuneKBReasons, kImuneWhileMoving);
  ClearMotionKind();
  isTryingToMove = isCharging = false;
  currentSpeed = 0;
  currentDestination = Position();
  // The skill leaves the second list only if it was still in the first, so a cast cancelled
  // earlier is not ended twice.
  if (skill && !options.dontEndCast && RemoveFirst(isCasting, skill)) {
    RemoveFirst(isCastingNonAutocast, skill);
  }
}

// The casts, the routine and the layer are touched only when the unit moves or the caller insists.
// The figure, the knock and the pending push are reset in any case.
void Character::CancelMove(bool forceCancelSkills) {
  if (IsMoving() || forceCancelSkills) {
    // The loop runs over a copy because the body removes entries from isCasting itself.
    for (const Ref<Skill>& skill : std::vector(isCasting)) {
      if (!skill || !skill->HasType("movement")) continue;
      skill->victims.clear();
      for (auto* list : {&isCasting, &isCastingNonAutocast, &isTryingToCast,  //
                         &isTryingToCastNonAutocast}) {
        RemoveFirst(*list, skill);
      }
    }
    std::exchange(currentMoveCoroutine, {}).Stop();
    isTeleporting = isTryingToMove = isCharging = false;
    currentSpeed = 0;
    currentDestination = Position();
    RestoreLayer();
  }
  animator->SetFloat("moveAnimSpeed", 1);
  ScaleFigure(1);
  skin->order = originalOrder;
  airborne = isKnocked = false;
  ClearMotionKind();
  gettingPushed = {};
}

void Character::ClearMotionKind() {
  isCurrentMoveKB = isCurrentMoveSkill = isCurrentMoveAerial = isCurrentMoveAIDodge = false;
  currentKBSkill = {};
}

// A mirrored figure stays mirrored.
void Character::ScaleFigure(float factor) {
  const Vec2 scale = originalScale * factor;
  // Mirroring is a negative x scale, so the sign is carried over: an original of 2 at factor 1.4
  // becomes -2.8 on a figure now at -2.
  const Vec2 wanted{std::copysign(scale.x, skin->Self().LocalScale().x), scale.y};
  if (wanted != skin->Self().LocalScale()) skin->Self().SetLocalScale(wanted);
}

void Character::RestoreLayer() {
  SetLayer(IsDemon()        ? Layer::kDemon
           : IsGuardian()   ? Layer::kBadGuy
           : view->IsMine() ? Layer::kGoodGuy
                            : Layer::kOtherPlayer);
}

// Gives seconds per unit of distance. A speed of 0 takes 0.1 and a speed of 100 takes 0.05, which
// a slow multiplier of 0.5 raises to 0.075. ignoreSlow leaves out only that multiplier, not
// addSlow or the recovery, which makes a demon four times as slow when no other addSlow applies.
float Character::MoveAnimTime(float thisSpeed, float addSlow, bool ignoreSlow) const {
  // Nothing may be so slow that it walks backwards in time.
  constexpr float kSlowest = 0.01f;
  if (isRecovering) addSlow += IsDemon() ? 3 : IsGuardian() ? 0.65f : 0;
  return kBaseSecondsPerUnit / std::max(thisSpeed / 100 + 1, kSlowest) *
         (ignoreSlow ? 1 : 1 + currentSlowMultiplier) * (1 + addSlow);
}

Vec2 Character::ClosestPointNoTouching(const Collider& collider, float margin,
                                       bool backside) const {
  const Vec2 here = Position().XY();
  const Vec2 way = (collider.Position().XY() - here).Normalized();
  if (backside) {
    // The point 999 units on lies beyond the body, so the closest point to it is on the far side.
    // The unit's own half diagonal is added to clear it.
    return collider.ClosestPoint(here + way * 999) + way * (Extents(*myCollider).Length() + margin);
  }
  // With a gap of 6 and a margin of 1 the unit goes 5 units towards the body. When it is already
  // nearer than the margin the result lies behind it.
  return here + way * (myCollider->SeparationFrom(collider).distance - margin);
}

void Character::GetOutOfCollider(const Collider& collider, float margin, float extraPush) {
  if (IsPet()) extraPush = 1.5f;
  const auto stepped = [&](Vec2 step) {
    return CurrentMap().TargetInsideMap(Position() + step, "", this);
  };
  const Separation gap = myCollider->SeparationFrom(collider);
  // The separation is negative on overlap: 0.5 deep with a margin of 3 and an extra push of 0.2
  // makes a step of -1.7 along the normal. Without overlap only the extra push moves the unit.
  SetPosition(stepped(gap.normal * (std::min(gap.distance, 0.f) * margin - extraPush)));

  // Pinned between a guardian and the edge of the map, it slips out by the shortest way.
  for (const Ref<Guardian>& guardian : game->guardians) {
    if (!guardian || !collider.Contains(Position().XY())) continue;
    const float step = (Extents(*myCollider).y + Extents(*guardian->myCollider).x) / 2 -
                       myCollider->SeparationFrom(collider).distance;
    std::optional<Vec3> best;
    for (const Vec2 way : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
      const Vec3 point = stepped(way * step);
      // The map may have pulled a point back into the body, so each is tested after that. If none
      // is free the unit stays put.
      if (collider.Contains(point.XY())) continue;
      if (!best || Distance(point, Position()) < Distance(*best, Position())) best = point;
    }
    if (best) SetPosition(*best);
  }
}

bool Character::IsCloseEnough(const Collider& collider, float wantedDistance) const {
  // Walks to a collider stop one unit short of it, so a smaller wanted distance might not be met
  // and is raised to 1.
  return myCollider->SeparationFrom(collider).distance <= std::max(wantedDistance, 1.f);
}

void Character::PerformTeleport(Vec3 newPosition, double timestamp) {
  if (Use<rooms::Client>().SharedTime() - timestamp <= kOldestTeleport) view->Teleport(newPosition);
}

}  // namespace tharn
