/*
 * Shows a reward for two seconds of real time, easing it upwards and fading it near the end, then
 * empties and hides the label.
 */
#include "game/sheet/gold_anim.h"

#include "base/maths.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"

namespace tharn {
namespace {

constexpr float kSeconds = 2;
constexpr float kRise = 1.6f;
constexpr float kFadeFrom = 0.65f;

}  // namespace

void GoldAnim::Output(std::string reward) {
  text->text = std::move(reward);
  text->SetActive(true);
  age_ = 0;
}

void GoldAnim::Disable() {
  text->text.clear();
  text->SetActive(false);
}

void GoldAnim::OnFrame() {
  if (!text->IsActive()) return;
  age_ += RealDeltaTime();
  const float progress = age_ / kSeconds;
  if (progress >= 1) return Disable();
  // The rise slows towards the end: at half time it is 1.6 * 0.5 * 1.5 = 1.2, three quarters of
  // the way.
  text->Self().SetLocalPosition({0, kRise * progress * (2 - progress)});
  text->opacity = 1 - InverseLerp(kFadeFrom, 1, progress);
}

}  // namespace tharn
