#include "scenes/templates/floating_texts.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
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

// Where one floating text is: the object between its element and the text, which the spacing lifts.
class Floating : public Component {
 public:
  Ref<Label> label;
  int64_t serial = 0;  // the newer, the larger
  float rest = 0;      // its height before any lift
  float lift = 0;

  void OnCreate() override;
};

// In a heavy fight many texts rise from the same few spots and would cover each other. After they
// have moved each frame, the older of two that meet is lifted clear of the newer, so that a burst
// stacks up like lines of text; one that the newer have pushed too far up, or off the screen, gives
// way at once.
class FloatingSpacing {
 public:
  explicit FloatingSpacing(World& world) : world_(world) {
    world.EachFrame(Phase::Layout, [this] { Settle(); });
  }

  int64_t NextSerial() { return ++serial_; }

 private:
  static constexpr float kGap = 0.08f;   // of a text's height, between lines
  static constexpr float kSpace = 0.3f;  // the same, between two side by side
  static constexpr float kFarthest = 4;  // heights of lift before a text gives way

  struct Placed {
    Floating* text;
    Rect area;
  };

  void Settle() {
    std::vector<Placed> texts;
    for (const Ref<Floating>& text : world_.FindAll<Floating>()) {
      const Label& label = *text->label;
      if (!label.IsShown() || !label.IsEnabled() || label.text.empty() || label.opacity < 0.05f) {
        continue;
      }
      // As it is at rest, after its first swell.
      Vec2 size = label.LocalBounds().Size() * text->Self().Scale();
      size.x += kSpace * size.y;
      texts.push_back({text.Get(), Rect::Around(label.Self().Position().XY(), size)});
    }
    std::ranges::sort(texts, std::greater(), [](const Placed& text) { return text.text->serial; });

    // A text is not lifted out of sight either, even as it swells.
    const Ref<Camera> camera = Camera::Main();
    const float top = camera ? camera->VisibleArea().max.y : std::numeric_limits<float>::max();
    std::vector<Rect> taken;
    for (auto& [text, area] : texts) {
      const float before = text->lift;
      std::ranges::sort(taken, {}, [](const Rect& other) { return other.min.y; });
      for (const Rect& other : taken) {
        if (!area.Overlaps(other)) continue;
        const float rise = other.max.y + kGap * area.Height() - area.min.y;
        area = {area.min + Vec2{0, rise}, area.max + Vec2{0, rise}};
        text->lift += rise;
      }
      if (text->lift > kFarthest * area.Height() ||
          (text->lift > 0 && area.max.y + area.Height() / 2 > top)) {
        text->label->SetEnabled(false);
        continue;
      }
      taken.push_back(area);
      if (text->lift == before) continue;
      const Vec3 at = text->Self().LocalPosition();
      text->Self().SetLocalPosition({at.x, text->rest + text->lift, at.z});
    }
  }

  World& world_;
  int64_t serial_ = 0;
};

void Floating::OnCreate() {
  serial = Use<FloatingSpacing>().NextSerial();
  rest = Self().LocalPosition().y;
}

template <class Element>
Label& AddText(Object& root, float points, Vec2 offset, const SharedAnimationSet& motion) {
  auto& element = root.Add<Element>();
  Object& place = root.AddChild("Place");
  place.SetLocalPosition(offset + Vec2{0, kStartHeight});
  auto& floating = place.Add<Floating>();
  Object& object = place.AddChild("Text");
  auto& label = object.Add<Label>("", points * kEmPerPoint, kOrder);
  label.nominalSize = points;
  label.bold = true;
  label.outline = {0.1f, kit::Palette::Night};
  floating.label = label;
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
