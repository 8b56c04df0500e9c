// Makes an explosion hit those whom it touches within a moment of its first contact.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class Character;
class Skill;

class TravelingHit : public Component {
 public:
  Ref<Skill> skill;
  int instanceIndex = 0;
  std::vector<Ref<Character>> hasCollided;

  // Until this is called the explosion is only for the eye.
  void SetSkill(Skill& exploding, int index);
  void DeactivateCollider();

  void OnCreate() override { DeactivateCollider(); }
  void OnContactEnter(Collider& other) override;
};

}  // namespace tharn
