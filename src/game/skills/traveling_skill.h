// One instance of a skill that covers an area: a swing, a drop, a heal or a buff. It warns of
// itself, opens its collider when its time has come and removes itself afterwards.
//
// Every client has a copy of its own, and only that of the caster's owner turns contacts into hits.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/skills/effect_steps.h"
#include "game/units/map_element.h"

namespace tharn {

class Character;
class Skill;
class TravelingProjectile;

class TravelingSkill : public MapElement, public CastInstance {
 public:
  // Wired by the template; all may be left out.
  Ref<Object> icon;       // Holds the picture; turned the way a swing goes.
  Ref<Object> transmute;  // The telegraph.
  Ref<Object> transmuteFill;  // Reaches the border at the moment of the hit.
  Ref<Object> dangerRim;  // Marks an enemy's lasting area for as long as it hurts.
  Template _buffAnim;
  Template hitPrefab;

  float transmuteTime = 0;  // From the set-up to the activation.
  float transmuteInvokeStartTime = 0;
  bool hasBeenActivated = false;

  void SetSkill(Skill& castSkill, Vec3 from, Vec3 to, int index);
  // Acts once.
  void ActivateCollider();
  void DeactivateCollider();
  // Postpones an activation that is still to come.
  void AddDelay(float additionalTime);

  void OnCreate() override;
  void OnFrame() override;
  void OnContactEnter(Collider& other) override;

 private:
  void Place();
  void PlaceInFrontOfCaster();
  void SetTimingAndScale();
  void ShowTelegraph();
  void ArmActivation(float seconds);
  void FollowCaster();
  void Explode();
  Routine DropAnim();
  Routine FallFromSky();
  void SetOff(TravelingProjectile& projectile);
  void ShowBuffOn(Character& victim);
  void CheckIfMultiHitAchievement();

  Vec3 offset_;  // Of a swing from its caster.
};

}  // namespace tharn
