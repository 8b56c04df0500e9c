// One instance of a projectile or a trap. A projectile flies straight, perhaps to come back, or in
// a spiral; a trap lies in wait for the skill's duration.
//
// Every client has a copy of its own. That of the caster's owner turns contacts into hits, and tells
// the others when a contact has made it explode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/skills/effect_steps.h"

namespace tharn {

class Character;
class Drawable;
class Particles;
class Skill;

class TravelingProjectile : public Component, public CastInstance {
 public:
  // Wired by the template.
  Ref<Collider> myCollider;
  std::vector<Ref<Drawable>> partsToColor;  // These turn red on an enemy's attack.
  std::vector<Ref<Particles>> trails;       // These outlive it and fade.
  Ref<Object> dangerRim;                    // Shown on an enemy's attack.
  Template muzzlePrefab;
  Template hitPrefab;

  std::string uniqueId;  // The same on every client's copy.
  bool useMuzzle = false;

  int targetPierced = 0;

  void SetSkill(Skill& castSkill, Vec3 from, Vec3 to, int index);
  // Acts once.
  void Explode();

  void OnCreate() override;
  void OnFrame() override;
  void OnContactEnter(Collider& other) override;

 private:
  void ShowDanger();
  void ActivateCollider();
  Routine ProjectileAnim();
  Routine StraightMovement();
  Routine ComeBack(bool toCaster);
  Routine Fly(Vec3 from, std::function<Vec3()> to, float seconds);
  Routine SpiralMovement();
  Routine TrapAnim();
  float FlightTime(float distance) const;
  bool IsBlastedBy(const Character& victim) const;
  bool IsSpentOn(const Character& victim) const;
  void ExplodeMulti();
  void Remove();
  Routine DestroySkill();

  RoutineHandle course_;
};

}  // namespace tharn
