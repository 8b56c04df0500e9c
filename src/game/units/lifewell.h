// The model behind every bar of a battle: a unit's health, the run's XP, the progress of looting.
// Its view is a HealthBar on or below its object.
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace tharn {

struct HealthChange {
  float previous = 0;
  float current = 0;
  float percentage = 0;
};

struct MaximumHealthChange {
  float previous = 0;
  float current = 0;
};

class Lifewell : public Component {
 public:
  // These may be written directly, which raises no event and shows without an animation.
  float CurrentHealth = 1000;
  float MaximumHealth = 1000;
  bool IsAlive = true;  // a dead bar takes no more damage

  bool HasAnimationWhenHealthChanges = true;
  float AnimationDuration = 0.25f;
  Ref<Object> canvas;  // all that is drawn of it

  Signal<HealthChange> OnCurrentHealthChanged;
  Signal<bool> OnIsAliveChanged;
  Signal<MaximumHealthChange> OnMaximumHealthChanged;

  // Heals, up to the maximum, or hurts, and says so even when nothing moved. Healing revives a
  // dead bar.
  void AddToCurrentHealth(float value);
  void AddToMaximumHealth(float value);
  // These change the value without announcing it.
  void GotHealedFor(float value);
  void GotHitFor(float damage);  // only while alive
  void DecreaseCurrentHealthBy(float value);

  void Revive(float health);
  void ReviveWithCustomHealth(float healthWhenRevived) { Revive(healthWhenRevived); }
  void ReviveWithMaximumHealth() { Revive(MaximumHealth); }
  void ReviveWithCustomHealthPercentage(float healthPercentageWhenRevived) {
    Revive(healthPercentageWhenRevived / 100 * MaximumHealth);
  }
  void Kill();
  // 0 while the maximum is 0.
  float CurrentHealthPercentage() const;

 private:
  void Announce(float previous) const;
};

}  // namespace tharn
