// The unit's half of a skill's use: the animation, the cast time, and one effect for each instance
// on every client.
#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/skills/skill_patterns.h"
#include "game/skills/traveling_projectile.h"
#include "game/skills/traveling_skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/layers.h"
#include "game/units/map.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr Vec3 kSkillObjectPlace{100, 100};
constexpr Vec3 kEffectParking{999, 999};
constexpr float kShortestCastAnim = 0.15f;
constexpr int kUniqueIds = 999999;

// Magic leaves the body on the side of its target.
Vec3 StartPoint(const Character& caster, const Skill& skill, Vec3 point) {
  // A point inside the body has no side to leave from, so the effect starts at the centre.
  if (skill.projectileStartFromCenter || skill.IsMelee() ||
      caster.myCollider->Contains(point.XY())) {
    return caster.Position();
  }
  return caster.myCollider->ClosestPoint(point.XY());
}

struct InstanceAim {
  Vec2 point;
  // How much further than the skill's range this instance may land.
  float extraReach = 0;
};

// Later instances fan out to both sides, march on in a line, or scatter.
InstanceAim SpreadInstance(const Skill& skill, Vec2 aim, Vec2 start, int index) {
  // The first instance keeps the aim exactly. For the three spreads below, -1 means that the
  // spread is not in use, while 0 counts as set.
  if (index == 0) return {aim};
  if (skill.angleBetweenInstances > -1) {
    // Odd instances turn one way and even ones the other, one step wider with each pair. For 15
    // degrees, instances 1 to 4 get 15, -15, 30 and -30.
    const int steps = index % 2 == 1 ? index / 2 + 1 : -(index / 2);
    return {Tools::RotatePointAroundPivot(aim, start,
                                          skill.angleBetweenInstances * static_cast<float>(steps))};
  }
  if (skill.HasType("drop") && skill.distanceBetweenInstances > -1) {
    // With a distance of 3, the third instance (index 2) lands 6 beyond the aim. It reports those
    // 6 as extra reach, or the range would pull it back onto the others.
    const float further = skill.distanceBetweenInstances * static_cast<float>(index);
    return {aim + (aim - start).Normalized() * further, further};
  }
  if (const float radius = skill.radiusBetweenInstances; radius > -1) {
    const float distance = Rng().Float(0, radius);
    return {aim + Vec2::FromAngle(static_cast<float>(Rng().Int(0, 360))) * distance, radius};
  }
  return {aim};
}

// Chooses the point in two steps: first where the instance would like to go, then, for drops and
// traps, what range and map allow. Others keep the first point, since it only gives them a
// direction or a place to start from.
Vec3 InstanceTarget(const Skill& skill, Map& map, Vec3 point, Vec3 start, int index) {
  const bool isDrop = skill.HasType("drop"), isTrap = skill.HasType("trap");
  InstanceAim aim;
  if (skill.instancesSameSpot) {
    aim.point = start.XY();
  } else if (isDrop && !skill.needsTarget) {
    aim.point = map.RandomPosition(false, "inner").XY();
  } else {
    aim = SpreadInstance(skill, point.XY(), start.XY(), index);
  }
  if (!isDrop && !isTrap) return aim.point;
  // A range of 10 with 6 of extra reach lets this instance land up to 16 from the start.
  const Vec3 inReach =
      Tools::CalculateTargetInRange(skill.range + aim.extraReach, aim.point, start.XY());
  return skill.dropCanAimOutOfMap && !isTrap ? inReach : map.TargetInsideMap(inReach, "inner");
}

// Players may choose not to see their allies' attacks.
bool IsHiddenByPreference(Character& caster, const Skill& skill) {
  // With no viewer known, nothing is hidden. Shades and spectators see everything, whatever the
  // preference says.
  const Ref<Player> viewer = caster.ui ? caster.ui->player : nullptr;
  if (!viewer || !viewer->hideAllyAnims || viewer->isShade || caster.stageManager->isSpectator) {
    return false;
  }
  // The effects on the owner's client are the ones that hit.
  return caster.IsPlayerOrPet() && !caster.view->IsMine() && !caster.IsEnemy(viewer) &&
         !skill.isHelpful();
}

// Creates the networked object first and then gives it its data by calls, since the object itself
// is made from the name "Skill" and a place alone.
void CreateSkill(const Character& unit, std::string_view name, int slot, int mastery,
                 bool updateValues, bool ingameAdd) {
  const Ref<rooms::View> view =
      Use<rooms::Client>().Create("Skill", kSkillObjectPlace).Get<rooms::View>();
  view->Call<&Skill::AssignSkill>(rooms::Target::AllBuffered, unit.view->Id(), std::string(name),
                                  slot, mastery, updateValues, true, ingameAdd);
  // The caster is read straight after the call, so this relies on AssignSkill having run on this
  // client already. A skill that found no caster is destroyed before it gets a parent.
  if (!view->Get<Skill>()->caster) return view->Self().Destroy();
  view->Call<&Skill::SetParentRPC>(rooms::Target::AllBuffered, unit.view->Id());
}

}  // namespace

// Runs one use of a skill from animation to recovery. An ordinary skill waits for its cast time
// and then sends out its effects; one that follows its caster sends them first and waits
// afterwards. PrepareSkill runs on its own, so a series of instances does not hold up the end of
// the cast.
Routine Character::AttackTarget(Ref<Skill> skill, Vec3 point, SkillUse use) {
  // These are read now because the skill may be gone after a wait, and the clean-up at the end
  // still needs them.
  const bool takesTime = !skill->instant;
  const bool swings = skill->followsCaster();
  const bool isAside = skill->instinct || (skill->instant && skill->autocast);
  if (takesTime) isAttacking = true;
  // A target that moved since the cast was ordered is aimed at where it stands now.
  if (use.reAim && use.reAim->IsTargettableForAttack(this)) point = use.reAim->Position();

  const bool stops = use.cancelMove && (takesTime || skill->HasType("movement")) &&
                     !isCurrentMoveKB && !skill->instinct;
  if (stops) CancelMove();
  // A skill cast on the side leaves the animation alone, unless it is an autocast and the only
  // thing the unit is trying to cast.
  if (!isAside || (!skill->instinct && Count(isTryingToCast) == 1)) {
    PlayCastAnim(*skill, point, stops);
    if (takesTime && !swings) co_await WaitForCasttime(skill->castTime);
  }

  // The skill may have been destroyed during the cast time.
  if (skill) {
    skill->startPosition =
        IsNoTarget(use.startingPos) ? StartPoint(*this, *skill, point) : use.startingPos;
    StartRoutine(PrepareSkill(skill, point, skill->startPosition));
    // A swing is out from the start, as its own warning, and hits when the cast time is over.
    if (takesTime && swings) co_await WaitForCasttime(skill->castTime);
  }
  // Outside the test for the skill, so that a unit whose skill vanished in mid-cast does not stay
  // attacking for good.
  if (takesTime) isAttacking = false;
  if (!isAside) animator->SetFloat("castAnimSpeed", 1);
  if (use.endsCast) EndCast(skill);

  if (skill && skill->recoveryTime > 0 && !IsPlayer()) {
    isRecovering = true;
    co_await GameSeconds(skill->recoveryTime);
    isRecovering = false;
  }
}

void Character::EndCast(Ref<Skill> skill) {
  RemoveFirst(isCasting, skill);
  RemoveFirst(isCastingNonAutocast, skill);
}

void Character::PlayCastAnim(const Skill& skill, Vec3 point, bool fromStandstill) {
  // The clips last half a second.
  currentAnimSpeed = 1 / (std::max(skill.castTime, kShortestCastAnim) * 2);
  animator->SetFloat("castAnimSpeed", currentAnimSpeed);
  const bool turns = skill.needsTarget && !skill.noRotate;
  // Must come before the clip is chosen, because the clip's name ends in this direction.
  if (turns) lastCardinal = Cardinal(point);
  // Idle comes first, so that the cast clip is the last one started.
  if (fromStandstill) Idle();
  // Demons have no clip for each direction; they are flipped towards the point instead.
  PlayLocalAnim(IsDemon() ? skill.charaAnim : skill.charaAnim + lastCardinal);
  if (turns && IsDemon()) FlipTowards(Position(), point);
}

// A stun pauses the cast and does not cancel it: a cast of 1 second with a stun of 2 seconds in
// the middle takes about 3. With 0 seconds it returns without waiting for a frame.
Routine Character::WaitForCasttime(float seconds) {
  for (float elapsed = 0; elapsed < seconds;) {
    // Read before the wait, so a frame counts by the state in which it began.
    const bool counts = !isStunned;
    co_await NextFrame();
    if (counts) elapsed += DeltaTime();
  }
}

Routine Character::PrepareSkill(Ref<Skill> skill, Vec3 point, Vec3 startingPos) {
  // The skill is tested again for each instance, as it may disappear during the pause between two
  // of them.
  for (int index = 0; skill && index < skill->finalNumberOfInstances; ++index) {
    // The master must not see an enemy's attack sooner than those who play with it.
    const bool isRelayed = !IsPlayerOrPet() && Count(Tools::NonSpecPlayers()) >= 2;
    // The random part of the aim is drawn here, once, and sent along, so that all clients show the
    // instance at the same point. The same goes for the unique id, by which
    // ExplodeTargetProjectile finds the copies again.
    const Vec3 aim = InstanceTarget(*skill, CurrentMap(), point, startingPos, index);
    view->Call<&Character::SetSkill>(isRelayed ? rooms::Target::AllViaServer : rooms::Target::All,
                                     skill->view->Id(), startingPos, aim,
                                     std::to_string(Rng().Int(0, kUniqueIds)), true, index);
    if (skill->timeBetweenInstances > 0) co_await GameSeconds(skill->timeBetweenInstances);
  }
}

void Character::DeclareCastingCalls(rooms::CallTable& calls) const {
  calls.Add<&Character::SetSkill>("SetSkill", rooms::From::Owner);
  calls.Add<&Character::ExplodeTargetProjectile>("ExplodeTargetProjectile", rooms::From::Owner);
}

void Character::SetSkill(int skillViewId, Vec3 startingPos, Vec3 point, std::string uniqueId,
                         bool muzzle, int instanceIndex) {
  const Ref<Skill> skill = Use<rooms::Client>().Find<Skill>(skillViewId);
  // A call may name a skill that is not here yet or belongs to another unit, or may arrive before
  // AssignGameObj has found the game. Then no effect is made.
  if (!skill || skill->caster != this || !game || instanceIndex < 0) return;
  if (Contains(Cst::NO_TRAVELING, skill->skillName) || IsHiddenByPreference(*this, *skill)) return;

  Object& root =
      Instantiate(skill->_travelingPrefab, {.parent = game->activeSkills, .position = {}});
  // Keeps the new effect out of the fight until its own SetSkill is given the real starting point.
  root.SetPosition(kEffectParking);
  if (!IsPlayerOrPet() && !skill->isHelpful()) {
    Tools::SetLayerRecursively(root, Layer::kEnemyEffect);
  }
  const bool travels = skill->HasType("projectile") || skill->HasType("trap");
  // The component must fit the skill's type. A prefab with the wrong one, or with none, ends in
  // the last branch, where the object is destroyed instead of staying parked.
  if (const auto projectile = root.FindInChildren<TravelingProjectile>(); projectile && travels) {
    projectile->uniqueId = std::move(uniqueId);
    projectile->useMuzzle = muzzle;
    projectile->SetSkill(*skill, startingPos, point, instanceIndex);
  } else if (const auto area = root.FindInChildren<TravelingSkill>(); area && !travels) {
    area->SetSkill(*skill, startingPos, point, instanceIndex);
  } else {
    Log::Warning("No traveling skill, shouldnt Happen but prolly multiplayer issue");
    root.Destroy();
  }
}

void Character::ExplodeTargetProjectile(std::string uniqueId) {
  for (const Ref<TravelingProjectile>& projectile : FindAllInScene<TravelingProjectile>()) {
    // Ids are random numbers and two units may draw the same one, so the caster is compared too.
    // Only the first match explodes; without one nothing happens.
    if (projectile->caster == this && projectile->uniqueId == uniqueId)
      return projectile->Explode();
  }
}

// For players, while the overload below serves the other units, with slot 0. Both act only on the
// owner's client, or each client would create a skill object of its own.
void Character::AddSkill(const SkillData& skillData, bool updateValues, bool ingameAdd) {
  if (!view->IsMine() || !IsPlayer()) return;
  CreateSkill(*this, skillData.skillName, skillData.slotEquipped, skillData.mastery, updateValues,
              ingameAdd);
}

void Character::AddSkill(std::string_view skillName, int mastery) {
  if (view->IsMine() && !IsPlayer()) CreateSkill(*this, skillName, 0, mastery, false, false);
}

void Character::UpdateNextAutocasts() {
  // Refilled only once it is used up, in the order of skillList, so a round of autocasts finishes
  // before the next begins.
  if (nextAutocasts.empty()) {
    for (const Ref<Skill>& skill : skillList) {
      if (skill && skill->autocast) nextAutocasts.push_back(skill);
    }
  }
  if (ui && ui->uiSkills && ui->uiSkills->autocastAnim)
    ui->uiSkills->autocastAnim->SetActive(false);
}

}  // namespace tharn
