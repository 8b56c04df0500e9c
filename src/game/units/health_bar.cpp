#include "game/units/health_bar.h"

#include "engine/render/image.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// In the order of HealthBar::Look.
constexpr Color kLooks[] = {Color::Hex(0x62D648), Color::Hex(0xE8392E), Color::Hex(0x47A6FF),
                            Color::Hex(0xF5B93E)};

constexpr float kTrailWait = 0.35f;
constexpr float kTrailSpeed = 0.9f;  // bars a second

}  // namespace

void HealthBar::SetLook(Look look) {
  const Color color = kLooks[static_cast<int>(look)];
  if (barIcon) barIcon->color = color;
  if (barBorderIcon) barBorderIcon->color = Lerp(color, kBlack, 0.45f);
}

void HealthBar::OnCreate() {
  if (const Ref<Object> fill = Self().Descendant("Fill"); fill && !barIcon) {
    barIcon = fill->Get<Image>();
  }
  healthSystem_ = Self().FindInParents<Lifewell>();
  healthSystem_->OnCurrentHealthChanged.Connect(Ref(this), [this](HealthChange change) {
    if (change.current < change.previous) trailWait_ = kTrailWait;
    if (!healthSystem_->HasAnimationWhenHealthChanges) return;
    glideFrom_ = shown_;
    glideLeft_ = healthSystem_->AnimationDuration;
  });
}

void HealthBar::OnShow() {
  glideLeft_ = 0;
  barIcon->fill = shown_ = TrueFill();
  if (trail) trail->fill = shown_;
}

void HealthBar::OnLateFrame() {
  shown_ = TrueFill();
  if (glideLeft_ > 0) {
    glideLeft_ -= RealDeltaTime();
    shown_ = Lerp(shown_, glideFrom_, InverseLerp(0, healthSystem_->AnimationDuration, glideLeft_));
  }
  barIcon->fill = shown_;
  if (!trail) return;
  trailWait_ = std::max(trailWait_ - RealDeltaTime(), 0.f);
  if (trailWait_ == 0) trail->fill -= kTrailSpeed * RealDeltaTime();
  trail->fill = std::max(trail->fill, shown_);
}

float HealthBar::TrueFill() const {
  return Clamp01(healthSystem_->CurrentHealthPercentage() / 100);
}

}  // namespace tharn
