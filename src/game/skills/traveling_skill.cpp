/*
 * Takes an area skill from its set-up through its wind-up to its hits and its removal. SetSkill
 * places, scales and telegraphs it, then leaves the activation to a timer, to DropAnim or, without
 * a wind-up, to an immediate call. ActivateCollider is where these paths meet: it opens the
 * collider and has Explode schedule the removal. OnContactEnter then strikes the victims and notes
 * them in hasCollided. Placing, scaling and destroying act on the parent object, so that has to be
 * known before SetSkill runs.
 */
#include "game/skills/traveling_skill.h"

#include <algorithm>

#include "base/lists.h"
#include "base/strings.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/skills/effect_steps.h"
#include "game/skills/skill.h"
#include "game/skills/traveling_projectile.h"
#include "game/stage/stage_manager.h"
#include "game/units/buff_anim.h"
#include "game/units/character.h"

namespace tharn {
namespace {

// The name under which the timer is pending; AddDelay needs the same one to find and cancel it.
constexpr const char* kActivation = "ActivateCollider";
constexpr float kShortestWindUp = 0.1f;
constexpr float kBriefHit = 0.2f;
constexpr float kAftermath = 3;  // Seconds for the sound, the debris and the marks to fade.
constexpr float kBuffLife = 0.5f;

constexpr Vec2 kSkyOffset{5, 45};
constexpr float kSizeInTheSky = 0.2f;

constexpr Color kHelpColor{0.059f, 1, 0};
constexpr Color kOwnColor{0, 0.9372549f, 1};

// Nothing for what the viewer need not, or must not, see coming.
std::optional<Color> TelegraphColor(const Skill& skill) {
  Character& caster = *skill.caster;
  // Of an enemy's skills only attacks are marked, and a melee attack from an invisible caster is
  // not, since the mark would give the caster away.
  if (IsHostileToViewer(caster)) {
    const bool isStealthy = caster.isInvisible && skill.IsMelee();
    return skill.HasType("attack") && !isStealthy ? std::optional(kDangerColor) : std::nullopt;
  }
  if (skill.HasType("attack") && !caster.IsLocalPlayer()) return std::nullopt;
  return skill.isHelpful() ? kHelpColor : kOwnColor;
}

// These buffs are drawn on each victim by ShowBuffOn, so they use the shared buff animator and are
// scaled by their area instead of the caster's size.
bool IsWornBuff(const Skill& skill) { return Contains(Cst::ALL_2D_BUFFS_ON_HIT, skill.skillName); }

}  // namespace

void TravelingSkill::OnCreate() {
  MapElement::OnCreate();
  // A parent wired by the template wins; otherwise it is the object directly above.
  if (!parent) parent = Self().Parent();
  if (transmute) transmute->SetActive(false);
  DeactivateCollider();
}

// The order matters: Place reads what TakeCast stored, and the choice at the end needs the
// transmuteTime that SetTimingAndScale works out.
void TravelingSkill::SetSkill(Skill& castSkill, Vec3 from, Vec3 to, int index) {
  TakeCast(castSkill, from, to, index);

  if (animator) {
    animator->SetAnimations(IsWornBuff(*skill) ? SkinLoader::Instance().buffAnimator
                                               : skill->animator);
  }
  Place();
  if (skill->HasType("drop") || skill->HasType("instant") || skill->HasType("buff")) {
    PlayEffectSound(*skill, audioSource, skill->soundEffectOnCast);
  }
  SetTimingAndScale();
  ShowTelegraph();

  transmuteInvokeStartTime = GameTime();
  // Drops come first because DropAnim does its own waiting, even when the wind-up is zero.
  if (skill->HasType("drop")) {
    StartRoutine(DropAnim());
  } else if (transmuteTime > 0) {
    ArmActivation(transmuteTime);
  } else {
    ActivateCollider();
  }
  loading = false;
}

// The first match wins, so a buff stays at the starting point even if it is also a drop. In the
// last case FollowCaster leaves the parent untouched if the skill does not follow its caster.
void TravelingSkill::Place() {
  if (skill->instancesSameSpot || skill->HasType("buff")) {
    parent->SetPosition(startingPos);
  } else if (skill->HasType("drop") || skill->removeMeleeOffset) {
    parent->SetPosition(target);
  } else if (skill->followsCaster() && !skill->HasType("360")) {
    PlaceInFrontOfCaster();
  } else {
    FollowCaster();
  }
}

void TravelingSkill::PlaceInFrontOfCaster() {
  const Vec2 heading = (target - caster->Position()).XY().Normalized();
  if (icon && skill->skillName == "Slash") {
    // A swing to the left is mirrored, so that it still comes from above.
    const bool toTheLeft = heading.x < 0;
    // Straight left, the heading (-1, 0) gives a mirrored icon with the angle of (1, 0), so no
    // turn at all; a half turn would put the picture upside down.
    icon->SetLocalScale({toTheLeft ? -1.f : 1.f, 1});
    icon->SetLocalRotation((toTheLeft ? -heading : heading).Angle());
  }
  const float reach = skill->aoeOffset();
  // Kept because FollowCaster adds it to the caster's position again on each frame of the wind-up.
  offset_ = heading * reach;
  Vec2 spot = (startingPos + offset_).XY();
  if (instanceIndex >= 1 && skill->distanceBetweenInstances > 0) {
    // With a reach of 2 and a spacing of 3, instance 2 is aimed 2 + 3 * 2 = 8 along the heading,
    // and the range passed is the same 8.
    const float further = skill->distanceBetweenInstances * static_cast<float>(instanceIndex);
    spot = Tools::CalculateTargetInRange(further + reach, spot + heading * further,
                                         startingPos.XY());
  }
  parent->SetPosition(spot);
}

void TravelingSkill::SetTimingAndScale() {
  // A final time set on the skill wins. Otherwise a skill that follows its caster takes the cast
  // time, raised to 0.1 if shorter, and the rest keep the template's value. A wind-up of 0.5 runs
  // the animator at speed 2.
  if (skill->finalTimeToActivation > 0) {
    transmuteTime = skill->finalTimeToActivation;
  } else if (skill->followsCaster()) {
    transmuteTime = std::max(kShortestWindUp, skill->castTime);
  }
  // Every wind-up is drawn to last one second.
  if (animator && transmuteTime > 0) animator->speed = 1 / transmuteTime;

  const bool fitsCaster = skill->HasType("buff") && !IsWornBuff(*skill);
  parent->SetLocalScale(fitsCaster ? caster->worn->Scale().y : skill->aoe);
}

void TravelingSkill::ShowTelegraph() {
  const std::optional<Color> color = TelegraphColor(*skill);
  if (!transmute || !color) return;
  // The viewer's side sees marks only for drops and physical skills; a warning of danger is shown
  // for other types too.
  if (!skill->HasType("drop") && !skill->HasType("physical") && color != kDangerColor) return;
  for (const Ref<Drawable>& part : transmute->FindAllInChildren<Drawable>(Search::All)) {
    // Only the hue changes; each part keeps the alpha that it had.
    part->color = color->WithAlpha(part->color.a);
    // One's own marks must not drown out the warnings.
    if (color != kDangerColor) part->opacity *= 0.55f;
  }
  transmute->SetActive(true);
  if (transmuteFill) transmuteFill->SetLocalScale(0);
}

void TravelingSkill::ArmActivation(float seconds) {
  CallLater(kActivation, seconds, [this] { ActivateCollider(); });
}

void TravelingSkill::AddDelay(float additionalTime) {
  // Drops wait inside DropAnim and have no pending call, so this leaves them as they are.
  if (!IsCallPending(kActivation)) return;
  CancelCalls(kActivation);
  transmuteTime += additionalTime;
  // Counted from the original start: begun at 10 with 2 seconds, a delay of 0.5 at time 11 leaves
  // 10 + 2.5 - 11 = 1.5 seconds.
  ArmActivation(transmuteInvokeStartTime + transmuteTime - GameTime());
}

void TravelingSkill::OnFrame() {
  // Before SetSkill there is no skill yet, which the next check would take for one that has ended.
  if (!isSetUp_) return;
  // Everything else relies on this: an effect does not outlive its skill by a single step.
  if (!skill || !caster) return parent->Destroy();
  // From the activation on, the effect stays where it struck, even if the caster walks away.
  if (hasBeenActivated) return;
  FollowCaster();
  if (transmuteFill && transmuteTime > 0) {
    transmuteFill->SetLocalScale(Clamp01((GameTime() - transmuteInvokeStartTime) / transmuteTime));
  }
}

void TravelingSkill::FollowCaster() {
  if (!skill->followsCaster() || skill->instancesSameSpot) return;
  // Later instances of a spaced series keep the spot they were given; following would pull them
  // all onto the first.
  if (skill->distanceBetweenInstances != SkillTuning::kUnset && instanceIndex != 0) return;
  parent->SetPosition(caster->Position() + (skill->hasOffset() ? offset_ : Vec3{}));
}

void TravelingSkill::ActivateCollider() {
  // The timer, DropAnim and outside callers can all arrive here; a second pass would spawn another
  // explosion.
  if (hasBeenActivated) return;
  hasBeenActivated = true;
  if (transmute) transmute->SetActive(false);
  if (animator) {
    // Undoes the speed that fitted the wind-up, so that the explosion plays at its normal pace.
    animator->speed = 1;
    animator->Play("explode");
  }
  PlayEffectSound(*skill, audioSource,
                  skill->followsCaster() && skill->soundEffectOnCast ? skill->soundEffectOnCast
                                                                     : skill->soundEffectOnLand);
  const bool lasts = skill->HasType("drop") && skill->HasType("duration");
  if (lasts && dangerRim) dangerRim->SetActive(TelegraphColor(*skill) == kDangerColor);

  StartMultiHit(*this, *skill, *myCollider, hasCollided);
  myCollider->SetEnabled(true);
  Explode();
}

void TravelingSkill::DeactivateCollider() {
  myCollider->SetEnabled(false);
  if (dangerRim) dangerRim->SetActive(false);
}

// A buff's object goes after 0.5 seconds whatever its duration. Others stay for their duration
// plus the aftermath: 4 seconds of effect give 7, and no duration gives 3.
void TravelingSkill::Explode() {
  hasExploded = true;
  SpawnExplosion(hitPrefab, *skill, Position(), parent->LocalScale().x, 0, instanceIndex);
  const float lasting = skill->HasType("duration") ? skill->duration : 0;
  parent->DestroyAfter(skill->HasType("buff") ? kBuffLife : lasting + kAftermath);
}

Routine TravelingSkill::DropAnim() {
  if (transmuteTime > 0 && skill->isMultiProjLikeBlizzard()) {
    co_await FallFromSky();
  } else if (transmuteTime > 0) {
    co_await GameSeconds(transmuteTime);
  }
  ActivateCollider();

  if (Contains(Cst::ALL_3D_PREFABS, "Skill_" + skill->skillName)) {
    // Only the hits end here; the object stays until the removal that Explode has scheduled.
    co_await GameSeconds(kBriefHit);
    DeactivateCollider();
  } else if (skill->HasType("duration") && animator) {
    co_await GameSeconds(skill->duration);
    // Starts when the duration is over and plays within the aftermath, before the parent is
    // destroyed.
    animator->Play(skill->skillName + "_disappear");
  }
}

// Needs a transmuteTime above zero, which DropAnim checks, because each share is divided by it.
Routine TravelingSkill::FallFromSky() {
  // The full size has to be read before the loop overwrites the scale. Halfway down, the drop has
  // Lerp(0.2, 1, 0.5) = 0.6 of it.
  const float size = parent->LocalScale().x;
  startingPos = target.XY() + kSkyOffset;
  for (float elapsed = 0; elapsed < transmuteTime; elapsed += DeltaTime()) {
    const float share = elapsed / transmuteTime;
    const float grown = Lerp(kSizeInTheSky, 1, share);
    parent->SetLocalScale(size * grown);
    parent->SetPosition(Lerp(startingPos, target, share));
    if (transmute) {
      // The warning stays on the ground.
      transmute->SetPosition(target);
      // Cancels the parent's shrinking: at 0.6 of the size the warning is scaled by about 1.67 and
      // so keeps its true extent.
      transmute->SetLocalScale(1 / grown);
    }
    co_await NextFrame();
  }
  // The loop ends before a share of 1 is drawn, so the exact size and place are set here, ahead of
  // the activation.
  parent->SetLocalScale(size);
  parent->SetPosition(target);
}

void TravelingSkill::OnContactEnter(Collider& other) {
  if (!skill || !caster) return;
  if (const auto projectile = other.Get<TravelingProjectile>()) return SetOff(*projectile);

  const Ref<Character> victim = UnitOf(other);
  if (!victim || !skill->HitsCharacters(*victim)) return;
  // One contact per victim counts, unless the skill may hit the same target repeatedly.
  if (Contains(hasCollided, victim) && !skill->canMultiHitSameTarget) return;

  if (IsWornBuff(*skill)) ShowBuffOn(*victim);
  // Physical skills get no critical hit from position, and casters get one on themselves only when
  // healing.
  const bool isCrit = !skill->HasType("physical") && (victim != caster || skill->HasType("heal")) &&
                      IsAtTheHeart(Position(), *victim);
  Strike(*skill, *victim, Position(), isCrit, instanceIndex);
  hasCollided.push_back(victim);
  CheckIfMultiHitAchievement();
}

void TravelingSkill::SetOff(TravelingProjectile& projectile) {
  // A buff sets nothing off, and a projectile has to belong to an enemy and be of the kind that
  // explodes when attacked.
  if (projectile.skill && projectile.skill->explodesOnAttack && !skill->HasType("buff") &&
      projectile.caster && projectile.caster->IsEnemy(caster)) {
    projectile.Explode();
  }
}

void TravelingSkill::ShowBuffOn(Character& victim) {
  if (!_buffAnim) return;
  auto& look = Instantiate<BuffAnim>(_buffAnim, {.parent = victim.worn, .position = {}});
  look.chara = victim;
  look.animator->Play(skill->skillName);
  victim.currentBuffAnims.emplace_back(look);
  // Runs on the victim, because this effect is gone half a second after its activation while the
  // buff may last longer.
  victim.StartRoutine(victim.RemoveCurrentBuffAnim(look, skill->duration));
}

void TravelingSkill::CheckIfMultiHitAchievement() {
  const int hits = Count(hasCollided);
  // Tested for equality after each new entry, so the fifth hit earns a quest and the sixth to
  // ninth earn nothing more.
  if (hits != 5 && hits != 10 && hits != 15) return;
  if (!caster->IsLocalPlayer() || !caster->user || caster->stageManager->isRetry == 1 ||
      caster->user->tharn < Cst::tharnsThatUnlockSomething.Get("Quests")) {
    return;
  }
  caster->accomplishedQuests.push_back(
      {.title = Fill("{0} Enemies hit in 1 Hit", hits),
       .description = Fill("Hit {0} enemies with {1}", hits, skill->skillName),
       .accomplished_time = GameTime()});
  caster->PlayAchievementSound();
}

}  // namespace tharn
