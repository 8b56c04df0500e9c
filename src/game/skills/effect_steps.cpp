/*
 * Supplies the steps that effects share: binding an instance to its cast, finding the unit behind
 * a collider, striking it and ending in a burst. Strike acts on one client only, whereas sounds
 * and bursts make no such test. SpawnExplosion builds on SpawnBurst and may arm the copy with the
 * same skill, while StartMultiHit repeats ResetCollider on the list of units already hit.
 */
#include "game/skills/effect_steps.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/skills/skill.h"
#include "game/skills/traveling_hit.h"
#include "game/stage/game_variables.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kBystanderVolume = 0.15f;
constexpr float kShortestBurst = 0.6f;

float LifeOfBurst(Object& burst) {
  // Starting from the floor also covers a burst without particles, which then lasts 0.6.
  float seconds = kShortestBurst;
  for (const Ref<Particles>& particles : burst.FindAllInChildren<Particles>()) {
    seconds = std::max(seconds, particles->TotalSeconds());
  }
  return seconds;
}

}  // namespace

void CastInstance::TakeCast(Skill& castSkill, Vec3 from, Vec3 to, int index) {
  skill = castSkill;
  caster = skill->caster;
  skill->startPosition = startingPos = from;
  target = to;
  instanceIndex = index;
  isSetUp_ = true;
  parent->name = "Traveling_" + skill->skillName;
}

Ref<Character> UnitOf(Collider& collider) { return collider.Self().FindInParents<Character>(); }

bool IsHostileToViewer(Character& unit) {
  const Ref<Player> viewer = unit.ui ? unit.ui->player : nullptr;
  // With no viewer, or one who is a spectator, the side is judged by isAlly instead.
  return viewer && !viewer->isSpectator ? unit.IsEnemy(viewer) : !unit.isAlly;
}

bool IsAtTheHeart(Vec3 effectPosition, const Character& victim) {
  // Only x and y count, and a victim exactly at the limit is not hit critically.
  return Distance(effectPosition.XY(), victim.Position().XY()) < Cst::EXPLOSION_MAX_RANGE_FOR_CRIT;
}

void Strike(Skill& skill, Character& victim, Vec3 effectPosition, bool isCrit, int instanceIndex,
            float extraMod) {
  if (!skill.caster || !skill.caster->view->IsMine()) return;
  const SkillHit hit{.impactPosition = victim.myCollider->ClosestPoint(effectPosition.XY()),
                     .skillPosition = effectPosition,
                     .extraMod = extraMod,
                     .isCrit = isCrit,
                     .instanceIndex = instanceIndex};
  // Tested first, so a skill that is both an attack and helpful only damages.
  if (skill.HasType("attack")) {
    skill.Damage(victim, hit);
  } else if (skill.isHelpful()) {
    skill.Help(victim, hit);
  }
}

void ResetCollider(Collider& collider, std::vector<Ref<Character>>& hasCollided) {
  // Returns before the list is cleared, so a closed collider also keeps its record of who was hit.
  if (!collider.IsLive()) return;
  hasCollided.clear();
  collider.SetEnabled(false);
  collider.SetEnabled(true);
}

void StartMultiHit(Component& effect, const Skill& skill, Collider& collider,
                   std::vector<Ref<Character>>& hasCollided) {
  const float interval = skill.multiHitResetTime;
  if (interval <= 0) return;
  // The callback holds references, so the collider and the list must live as long as the
  // repetition does.
  effect.CallRepeatedly("MultiHit", interval, interval,
                        [&collider, &hasCollided] { ResetCollider(collider, hasCollided); });
}

void PlayEffectSound(const Skill& skill, Ref<SoundSource> source, const SoundClip* clip) {
  if (skill.isMuted || !source || !clip) return;
  const bool isBystander = skill.caster->IsPlayerOrPet() && !skill.caster->IsLocalPlayer();
  source->Stop();
  source->PlayOneShot(clip, isBystander ? kBystanderVolume : 1);
}

Object& SpawnBurst(const Template& burst, const Skill& skill, Vec3 position, float scale,
                   float degrees) {
  Object& copy = Instantiate(
      burst, {.parent = skill.caster->game->activeSkills, .position = {}, .rotation = degrees});
  copy.SetPosition(position);
  copy.SetLocalScale(scale);
  copy.DestroyAfter(LifeOfBurst(copy));
  return copy;
}

std::optional<float> SpawnExplosion(const Template& burst, Skill& skill, Vec3 position, float width,
                                    float degrees, int instanceIndex) {
  if (!burst) return std::nullopt;
  // Half the width times explodeRangeMod: a width of 3 and a modifier of 1.5 give a scale of 2.25.
  Object& copy = SpawnBurst(burst, skill, position, skill.explodeRangeMod * width / 2, degrees);
  const Ref<TravelingHit> area = copy.Get<TravelingHit>();
  // When one of these fails, the burst is spawned without the skill. A skill that hits the same
  // target repeatedly is among those cases.
  if (area && skill.explodeDamageMod > 0 && !skill.canMultiHitSameTarget) {
    area->SetSkill(skill, instanceIndex);
  }
  return LifeOfBurst(copy);
}

}  // namespace tharn
