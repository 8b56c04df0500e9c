// What areas, projectiles and explosions do alike.
#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Character;
class Skill;
class SoundSource;
struct SoundClip;

// The colour of whatever can hurt the player at this client.
inline constexpr Color kDangerColor{1, 0.188f, 0};

// Drawing orders, around those of the units.
namespace EffectOrder {
inline constexpr int kMark = -6;  // what a blast leaves on the ground
inline constexpr int kLasting = -5;
inline constexpr int kTrap = -4;
inline constexpr int kBlast = -4;  // one that runs along the ground
inline constexpr int kTelegraph = -3;
inline constexpr int kInTheAir = 4;
inline constexpr int kDebris = 5;
}  // namespace EffectOrder

// What one instance of an area or a projectile knows of the cast that it belongs to.
struct CastInstance {
  Ref<Object> parent;  // the effect's root; wired by the template, or else the parent
  Ref<Skill> skill;
  Ref<Character> caster;
  Vec3 startingPos, target;
  int instanceIndex = 0;
  std::vector<Ref<Character>> hasCollided;
  bool hasExploded = false;

 protected:
  // Becomes that instance of the cast, and names the root after the skill.
  void TakeCast(Skill& castSkill, Vec3 from, Vec3 to, int index);

  bool isSetUp_ = false;
};

// Empty for a collider that is no unit's body.
Ref<Character> UnitOf(Collider& collider);
// Whether the unit is an enemy of the player at this client, or of the one being watched.
bool IsHostileToViewer(Character& unit);
// Whether the unit stands so near the middle of an effect that magic hits it critically.
bool IsAtTheHeart(Vec3 effectPosition, const Character& victim);

// Turns a contact into damage or help. Only the client of the caster's owner does anything.
void Strike(Skill& skill, Character& victim, Vec3 effectPosition, bool isCrit, int instanceIndex,
            float extraMod = 1);

// Forgets who was hit and reopens the collider, so that those inside are hit again. A closed
// collider stays closed.
void ResetCollider(Collider& collider, std::vector<Ref<Character>>& hasCollided);
// Does that at the skill's interval, if it has one, for the rest of the effect's life.
void StartMultiHit(Component& effect, const Skill& skill, Collider& collider,
                   std::vector<Ref<Character>>& hasCollided);

// The skills of pets and of other players are much quieter than one's own and the enemies'.
void PlayEffectSound(const Skill& skill, Ref<SoundSource> source, const SoundClip* clip);

// Shows a burst among the stage's effects, and removes it when its particles have died.
Object& SpawnBurst(const Template& burst, const Skill& skill, Vec3 position, float scale,
                   float degrees);
// The burst that ends an effect of that width. It hits if the skill's explosions do. Gives how
// long it lasts, and nothing when there is no burst.
std::optional<float> SpawnExplosion(const Template& burst, Skill& skill, Vec3 position, float width,
                                    float degrees, int instanceIndex);

}  // namespace tharn
