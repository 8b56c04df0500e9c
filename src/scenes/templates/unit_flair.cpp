#include "scenes/templates/unit_flair.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/units/demon.h"
#include "game/units/layers.h"
#include "game/units/player_status.h"

namespace tharn {
namespace {

constexpr float kPlayerHeight = 6.2f;  // what worn art is drawn for
constexpr float kPlateClearance = 1.1f;
constexpr float kPlateMargin = 2.2f;
constexpr float kFlinchSeconds = 0.18f;
constexpr float kEntranceSeconds = 0.2f;
constexpr float kCorpseFadeFrom = 1.6f;
constexpr float kCorpseFadeTo = 2.8f;
constexpr float kGhostOpacity = 0.7f;
constexpr Color kElite = Color::Hex(0xFFB02E);

// How far the figure reaches above its pivot when it stands facing the viewer.
float TopOf(const AnimationSet& figure) {
  for (const char* name : {"idleS", "idleE"}) {
    const auto idle = figure.states.find(name);
    if (idle != figure.states.end()) return idle->second.clip.frames.front()->Bounds().max.y;
  }
  return 0;
}

}  // namespace

void UnitFlair::OnCreate() { whole->opacity = 0; }

void UnitFlair::OnLateFrame() {
  if (!unit->skin->IsEnabled() || !unit->animator->Animations()) return;
  if (fittedFigure_ != unit->animator->Animations().get() ||
      fittedScale_ != unit->mover->Scale().y) {
    Fit();
  }
  Flinch();
  Fade();
  const bool seen = !unit->dying && unit->skin->opacity > 0.5f && unit->skin->IsActive();
  slowed->SetActive(seen && unit->currentSlowMultiplier > 0);
  if (unit->IsDemon() || unit->IsPet()) unit->colliderVisual->SetActive(seen);
  if (unit->status) PlacePlate();
  if (unit->IsPlayer()) MarkPlayer();
}

void UnitFlair::Fit() {
  fittedFigure_ = unit->animator->Animations().get();
  fittedScale_ = unit->mover->Scale().y;
  if (fittedScale_ <= 0) return;
  const Object& figure = unit->skin->Self();
  height_ = figure.LocalPosition().y +
            TopOf(*fittedFigure_) * unit->originalScale.y * figure.Parent()->LocalScale().y;
  unit->worn->SetLocalScale(height_ / kPlayerHeight);
  if (unit->status) unit->status->Self().SetLocalScale(1 / fittedScale_);
  if (const Ref<Demon> demon = unit.As<Demon>(); demon && demon->elite > 1) {
    demon->colliderVisualBorder->color = kElite;
  }
}

void UnitFlair::PlacePlate() {
  if (fittedScale_ <= 0) return;
  float lift = height_ * fittedScale_ + kPlateClearance;
  // At the top of the arena a tall figure's head leaves the screen, but its plate must not.
  if (const Camera* camera = unit->IsGuardian() ? Camera::Main() : nullptr) {
    const float room = camera->VisibleArea().max.y - kPlateMargin - unit->Position().y;
    lift = Clamp(room, 0, lift);
  }
  const Vec3 place{0, lift / fittedScale_};
  Object& plate = unit->status->Self();
  if (plate.LocalPosition() != place) plate.SetLocalPosition(place);
}

void UnitFlair::MarkPlayer() {
  const bool isOwn = unit->IsLocalPlayer();
  // It stays while the player is hit, which in a crowd is when it is needed most.
  Mirror(*ghost, isOwn && !unit->isShade ? kGhostOpacity : 0);
  ghost->color = unit->skin->color;
  ghostRing->SetActive(isOwn);
  shadeGlow->SetActive(unit->isShade && !unit->dying);
}

void UnitFlair::Flinch() {
  if (unit->damageReceived > std::exchange(damageSeen_, unit->damageReceived)) {
    flinch_ = 1;
  } else if (flinch_ == 0) {
    return;
  } else {
    flinch_ = std::max(flinch_ - RealDeltaTime() / kFlinchSeconds, 0.f);
  }
  const float squash = flinch_ * (unit->IsGuardian() ? 0.04f : 0.12f);
  pose->SetLocalScale({1 + squash, 1 - squash});
  Mirror(*flash, flinch_);
  // Above the standing figures rather than among them, so that flashes are drawn in one batch;
  // the own player's above its ghost too.
  const int over = ghost && ghost->sprite ? ghost->order + 1 : 0;
  flash->order = std::max({unit->skin->order, UnitOrder::kWorn + 1, over});
}

void UnitFlair::Fade() {
  age_ += RealDeltaTime();
  timeDead_ = unit->IsDemon() && unit->dying ? timeDead_ + DeltaTime() : 0;
  whole->opacity = Clamp01(age_ / kEntranceSeconds) *
                   (1 - InverseLerp(kCorpseFadeFrom, kCorpseFadeTo, timeDead_));
}

void UnitFlair::Mirror(Image& copy, float opacity) const {
  const Image& skin = *unit->skin;
  copy.sprite = opacity > 0 ? skin.sprite : nullptr;
  copy.opacity = opacity * skin.opacity * skin.color.a;
}

}  // namespace tharn
