// The fighting logic: one routine closes in, one attacks, and an arena bot's third dodges.
#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/skills/traveling_skill.h"
#include "game/units/character.h"
#include "game/units/map.h"

namespace tharn {
namespace {

constexpr float kStroll = 4;  // the slow of a unit with nobody to fight
constexpr float kDistanceBehind = 8;
constexpr int kDodgeTries = 5;

float HalfWidth(const Character& unit) { return unit.myCollider->Bounds().Width() / 2; }

bool IsOffCooldown(Ref<Skill> skill) { return skill && skill->coolingDown <= 0; }

// Whether a harmful area that has yet to go off would catch the unit at that point.
bool Threatens(Ref<TravelingSkill> area, Character& unit, Vec3 point, float margin) {
  // Callers rely on this test: once the function has returned true, area and its skill are not
  // null.
  if (!area || !area->skill || area->hasExploded) return false;
  const Skill& skill = *area->skill;
  // The aoe is a full width, so half of it counts. An aoe of 6 and a unit half 1 wide threaten
  // points closer than 4, or closer than 5 with a margin of 1.
  return !skill.isHelpful() && skill.HitsCharacters(unit) &&
         Distance(area->Position().XY(), point.XY()) < skill.aoe / 2 + HalfWidth(unit) + margin;
}

}  // namespace

// Runs for the unit's whole life and shares skillToCast and target with Attack, which chooses
// them. The branches are tried in order, and each must wait at least once, or the loop would never
// give the frame back.
Routine Character::Move() {
  while (true) {
    if (!HasAuthority()) {
      // Other clients keep polling, so that one which gains authority later starts to move the
      // unit.
      co_await GameSeconds(1);
    } else if (!HasValidTarget()) {
      // Without a target a player looks for a new goal each second at full speed. Others stroll,
      // and with a reactionTime of 0.5 do so every 2 seconds.
      Wander(IsPlayer() ? 0 : kStroll);
      co_await GameSeconds(IsPlayer() ? 1 : 4 * reactionTime);
    } else if (IsPlayer() && !IsOffCooldown(skillToCast)) {
      if (!isTryingToMove) Wander(0);
      co_await NextFrame();
    } else if (IsReadyToMove() && isRecovering) {
      co_await GameSeconds(1);
      if (!isTryingToMove) Wander(0);
    } else if (!IsReadyToMove() || HoldsPosition()) {
      co_await NextFrame();
    } else {
      co_await Approach();
    }
  }
}

// Players and physical units never hold: they close in even when the skill already reaches.
bool Character::HoldsPosition() const {
  // Without a target there is nowhere to go.
  return !physicalType && !IsPlayer() &&
         (!skillToCast || !target || IsWayInRange(skillToCast, target));
}

// First waits while the target is close, only turning towards it, then starts a move and returns
// after reactionTime without waiting for the arrival. That lets Move judge the situation afresh
// while the unit is still walking.
Routine Character::Approach() {
  while (!IsPlayer() && HasValidTarget() &&
         IsCloseEnough(*target->myCollider, HalfWidth(*this) + HalfWidth(*target))) {
    if (IsReadyToMove() && !isRecovering && !isTryingToMove) {
      FlipTowards(Position(), target->Position());
    }
    co_await GameSeconds(0.15f);
  }
  // Asked again, because the target may have died or the unit been stunned during the waits above.
  if (HasValidTarget() && IsReadyToMove()) {
    const Vec3 goal = hasSmartMove ? SmartMove(target) : target->Position();
    StartRoutine(MoveTowardsTarget(goal, {.targetCollider = target->myCollider}));
  }
  co_await GameSeconds(reactionTime);
}

void Character::Wander(float addSlow) {
  if (physicalType || !IsReadyToMove()) return;
  const Vec3 goal = CurrentMap().RandomPosition(false, "guardianMove", {});
  StartRoutine(MoveTowardsTarget(goal, {.addSlow = addSlow}));
}

Routine Character::Attack() {
  co_await GameSeconds(0.5f);
  // One round chooses a skill, waits for an aim and starts the cast. The cast runs on its own;
  // IsReadyToAttack decides when the next round may choose.
  while (true) {
    while (!HasAuthority() || !gottenFirstTarget) co_await GameSeconds(1);
    // Cleared so that Move does not keep its distance for a skill that has already been cast.
    skillToCast = {};
    while (!IsReadyToAttack()) co_await NextFrame();
    skillToCast = ChooseSkill();
    // Only what is cast on the run may interrupt a dodge.
    while (isCurrentMoveAIDodge && !(skillToCast && skillToCast->instant)) co_await NextFrame();

    if (skillToCast) {
      if (skillToCast->isHelpful()) {
        if (IsPet()) target = owner;
      } else if (previousSkillWasHelpful) {
        // A pet's helpful skill has made its owner the target, so an enemy must be chosen again
        // before a harmful one.
        ChooseTar();
      }
      if (const std::optional<Vec3> aim = co_await FindAim()) {
        // Reads skillToCast only now, since FindAim may have exchanged it.
        StartRoutine(skillToCast->Cast(*aim, target ? target->myCollider : nullptr));
      }
    }
    // Also keeps the loop from spinning within one frame when there was nothing to cast.
    co_await GameSeconds(0.1f);
  }
}

// Waits until the target is in reach, perhaps for another skill. Nothing when there is to be no
// cast after all.
Task<std::optional<Vec3>> Character::FindAim() {
  // Such a skill works around the caster, so no target is needed.
  const bool onItself = !skillToCast->needsTarget && !skillToCast->followsCaster();
  if (onItself || (IsGuardian() && skillToCast->isHelpful())) co_return Position();
  if (!HasValidTarget()) {
    if (!IsGuardian()) co_return std::nullopt;
    co_return CurrentMap().RandomPosition(false, "inner", {});
  }
  if (skillToCast->castEvenIfOutOfRange) co_return AimAtTarget();

  const float patience = IsPlayer() ? 0.5f : 3;
  for (float waited = 0; !target || !IsWayInRange(skillToCast, target); waited += DeltaTime()) {
    // More than one ready skill means that there is an alternative to the one being waited for.
    // With less choice the unit goes on waiting while Move brings it closer.
    if (waited >= patience && std::ranges::count_if(skillList, IsOffCooldown) > 1) {
      skillToCast = ChooseSkill();
      waited = 0;
    }
    co_await NextFrame();
    // ChooseSkill may have found nothing, and the loop's condition needs a skill.
    if (!skillToCast) co_return std::nullopt;
  }
  co_return AimAtTarget();
}

// Needs both skillToCast and target; FindAim calls it only when they are set.
Vec3 Character::AimAtTarget() const {
  const Skill& skill = *skillToCast;
  const Vec2 here = Position().XY();
  Vec2 point = target->Position().XY();
  if (skill.castBehind) {
    // From (0, 0) with the target at (10, 0), the aim is (18, 0).
    point += (point - here).Normalized() * kDistanceBehind;
  } else if (skill.smartAim || (hasSmartAim && !skill.removeSmartAim)) {
    point = SmartAim(skillToCast, target);
  }
  return skill.castEvenIfOutOfRange ? Tools::CalculateTargetInRange(range, point, here) : point;
}

Ref<Skill> Character::ChooseSkill() {
  std::vector<Ref<Skill>> ready = skillList;
  // A teleport is kept for dodging.
  std::erase_if(ready, [](Ref<Skill> skill) { return !skill || skill->Name() == "Teleport"; });
  // A sole skill is returned even while it cools down, so the result is not always ready to cast.
  if (ready.size() == 1) return ready.front();

  std::erase_if(ready, std::not_fn(IsOffCooldown));
  std::vector<Ref<Skill>> fitting;
  std::vector<Ref<Skill>> fallback;
  for (const Ref<Skill>& skill : ready) {
    // Brings the skill's values up to date before its range is judged.
    skill->UpdateValues();
    const bool useful = !skill->HasType("heal") || IsHealViable();
    const bool reaches =
        !skill->needsTarget || (target ? IsWayInRange(skill, target) : skill->isHelpful());
    if (useful && reaches) fitting.push_back(skill);
    // Used when nothing fits at once. With a target out of reach and health full, the attacks are
    // kept and the heal is left out; without a target every ready skill is kept.
    if (useful || !target) fallback.push_back(skill);
  }
  const auto& eligible = fitting.empty() ? fallback : fitting;
  return eligible.empty() ? nullptr : Rng().Pick(eligible);
}

bool Character::IsHealViable() const {
  if (IsPet()) return owner && !owner->IsFullHP();
  return IsGuardian() && !IsFullHP();
}

// Only drops and physical skills are dodged. The areas are a list taken before the dodge, and some
// may be gone when it returns, which Threatens checks.
Routine Character::DodgeSkills() {
  while (true) {
    if (!HasAuthority()) {
      co_await GameSeconds(1);
    } else if (dying || isShade) {
      co_await GameSeconds(0.5f);
    } else if (isCurrentMoveAIDodge) {
      co_await GameSeconds(0.1f);
    } else {
      for (const Ref<TravelingSkill>& area : FindAllInScene<TravelingSkill>()) {
        if (Threatens(area, *this, Position(), 0) &&
            (area->skill->HasType("drop") || area->skill->HasType("physical"))) {
          Log::Debug("{} will try to dodge skill {}", Name(), area->skill->Name());
          co_await Dodge();
        }
      }
      // Also after a dodge that found nowhere safe, lest the search run again within the frame.
      co_await GameSeconds(isCurrentMoveAIDodge ? 0.1f : 0.5f);
    }
  }
}

Routine Character::Dodge() {
  for (int unsafeTries = 0; unsafeTries < kDodgeTries && !dying;) {
    const Vec3 refuge = CurrentMap().RandomPosition(false, "inner", {});
    const auto coversRefuge = [&](Ref<TravelingSkill> area) {
      // The refuge needs a margin of 1 more than the unit's present place, and only drops can rule
      // it out.
      return Threatens(area, *this, refuge, 1) && area->skill->HasType("drop");
    };
    const auto isEscape = [](Ref<Skill> skill) {
      return IsOffCooldown(skill) && (skill->Name() == "Teleport" || skill->Name() == "Dodge");
    };
    if (std::ranges::any_of(FindAllInScene<TravelingSkill>(), coversRefuge)) {
      // Tries follow one another without a wait, so the limit is what ends the search when drops
      // cover the whole map.
      ++unsafeTries;
      continue;
    }
    Log::Debug("It's safe, we go there to dodge");
    // An escape skill goes before walking. ChooseSkill never spends Teleport when there is a
    // choice, so it is likely to be ready here.
    if (const Ref<Skill>* escape = FindIf(skillList, isEscape)) {
      StartRoutine((*escape)->Cast(refuge));
      co_await GameSeconds(0.2f);
    } else if (IsReadyToMove()) {
      StartRoutine(MoveTowardsTarget(refuge, {.isDodge = true}));
      co_await GameSeconds(0.5f);
    } else {
      co_return;
    }
  }
}

}  // namespace tharn
