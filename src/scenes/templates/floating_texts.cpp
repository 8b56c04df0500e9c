#include "scenes/templates/floating_texts.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/battle_ui/heal_done.h"
#include "game/units/layers.h"
#include "rooms/client/view.h"
#include "scenes/kit/theme.h"

namespace tharn {
namespace {

constexpr float kEmPerPoint = 0.135f;
constexpr int kOrder = UnitOrder::kPlate + 10;
constexpr float kStartHeight = 3;  // about a chest
constexpr Color kHealGreen = Color::Hex(0x7DF05A);

AnimationClip Rise(float seconds, float height, float pop) {
  return {
      .seconds = seconds,
      .offset = {{0, {}}, {1, {0, height}, Ease::Out}},
      .scale = {{0, {0.5f, 0.5f}}, {0.08f, {pop, pop}, Ease::Out}, {0.25f, {1, 1}, Ease::InOut}},
      .opacity = {{0.65f, 1}, {1, 0}}};
}

AnimationClip ThenRemoved(AnimationClip clip) {
  clip.events.push_back(
      {1, [](Object& text) { text.FindInParents<MapElement>()->DestroyObject(); }});
  return clip;
}

// Hits on one spot come in bursts, so each takes the next of a few places around it.
Vec2 NextScatter() {
  struct Turn {
    size_t count = 0;
  };
  constexpr Vec2 kPlaces[] = {{0, 0},       {1.9f, 0.9f},   {-1.8f, 0.4f},
                              {0.7f, 1.8f}, {-1.2f, -0.8f}, {1.5f, -0.6f}};
  return kPlaces[Use<Turn>().count++ % std::size(kPlaces)];
}

template <class Element>
Label& AddText(Object& root, float points, Vec2 offset, const SharedAnimationSet& motion) {
  auto& element = root.Add<Element>();
  Object& object = root.AddChild("Text");
  object.SetLocalPosition(offset + Vec2{0, kStartHeight});
  auto& label = object.Add<Label>("", points * kEmPerPoint, kOrder);
  label.nominalSize = points;
  label.bold = true;
  label.outline = {0.1f, kit::Palette::Night};
  element.text = label;
  element.animator = object.Add<Animator>(motion);
  return label;
}

}  // namespace

Template DamageTemplate() {
  auto motion = std::make_shared<AnimationSet>();
  motion->initial = "normal";
  motion->states["normal"] = {.clip = ThenRemoved(Rise(0.8f, 4, 1.25f))};
  motion->states["critical"] = {.clip = ThenRemoved(Rise(1, 5, 2))};
  return {"Damage", [motion](Object& root) {
            root.Add<rooms::View>();
            AddText<DamageDone>(root, 17, NextScatter(), motion);
          }};
}

Template HealTemplate() {
  return {"Heal", [motion = SetOf(ThenRemoved(Rise(1, 4, 1.15f)))](Object& root) {
            root.Add<rooms::View>();
            AddText<HealDone>(root, 15, NextScatter(), motion).color = kHealGreen;
          }};
}

Template GainTextTemplate() {
  return {"Gain", [motion = SetOf(Rise(1, 5, 1.1f))](Object& root) {
            AddText<HealDone>(root, 15, {0, 3}, motion).color = kit::Palette::Gold;
          }};
}

}  // namespace tharn
