#include "game/units/lifewell.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tharn {

void Lifewell::AddToCurrentHealth(float value) {
  if (value == 0) return;
  const float previous = CurrentHealth;
  if (value > 0) {
    GotHealedFor(value);
  } else {
    GotHitFor(value);
  }
  Announce(previous);
}

void Lifewell::AddToMaximumHealth(float value) {
  const float previous = std::exchange(MaximumHealth, MaximumHealth + value);
  OnMaximumHealthChanged.Emit({previous, MaximumHealth});
}

void Lifewell::GotHealedFor(float value) {
  CurrentHealth = std::min(CurrentHealth + value, MaximumHealth);
  if (!IsAlive) Revive(CurrentHealth);
}

void Lifewell::GotHitFor(float damage) {
  if (IsAlive) DecreaseCurrentHealthBy(std::abs(damage));
}

void Lifewell::DecreaseCurrentHealthBy(float value) {
  CurrentHealth -= value;
  if (CurrentHealth > 0) return;
  IsAlive = false;
  OnIsAliveChanged.Emit(false);
}

void Lifewell::Revive(float health) {
  const float previous = std::exchange(CurrentHealth, health);
  IsAlive = true;
  OnIsAliveChanged.Emit(true);
  Announce(previous);
}

void Lifewell::Kill() {
  const float previous = std::exchange(CurrentHealth, 0.f);
  IsAlive = false;
  OnIsAliveChanged.Emit(false);
  Announce(previous);
}

float Lifewell::CurrentHealthPercentage() const {
  return MaximumHealth > 0 ? CurrentHealth / MaximumHealth * 100 : 0;
}

void Lifewell::Announce(float previous) const {
  OnCurrentHealthChanged.Emit({previous, CurrentHealth, CurrentHealthPercentage()});
}

}  // namespace tharn
