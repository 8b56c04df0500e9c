#include "game/units/lifewell.h"

namespace tharn {

void Lifewell::AddToCurrentHealth(float value) {
  if (value == 0) return;
  const float previous = CurrentHealth;
  if (value > 0) {
    CurrentHealth = std::min(CurrentHealth + value, MaximumHealth);
    if (!IsAlive) Revive(CurrentHealth);
  } else if (IsAlive) {
    CurrentHealth += value;
    if (CurrentHealth <= 0) {
      IsAlive = false;
      OnIsAliveChanged.Emit(false);
    }
  }
  Announce(previous);
}

void Lifewell::Revive(float health) {
  const float previous = std::exchange(CurrentHealth, health);
  IsAlive = true;
  OnIsAliveChanged.Emit(true);
  Announce(previous);
}

float Lifewell::CurrentHealthPercentage() const {
  return MaximumHealth > 0 ? CurrentHealth / MaximumHealth * 100 : 0;
}

void Lifewell::Announce(float previous) const {
  OnCurrentHealthChanged.Emit({previous, CurrentHealth, CurrentHealthPercentage()});
}

}  // namespace tharn
