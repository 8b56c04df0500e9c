// A unit's solid body. It keeps big units out of one another, lets a charge hit what it runs into,
// and hurts a unit that is knocked into a guardian.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace tharn {

class Character;
class Skill;

class CharacterIcon : public Component {
 public:
  Ref<Character> chara;

  void OnContactEnter(Collider& collider) override;
  void OnContactStay(Collider& collider) override;

 private:
  // The unit whose body that is, unless the two pass through each other.
  Ref<Character> Obstacle(Collider& collider) const;
  void ChargeInto(Character& other, Skill& charge);
  void CrashInto(Character& guardian);
  Vec3 ImpactPoint(const Character& other) const;
  bool MayBePushed() const;
  void ResolveColliderPush(Character& other, float extraPush);

  std::optional<float> lastPushTime_;
};

}  // namespace tharn
