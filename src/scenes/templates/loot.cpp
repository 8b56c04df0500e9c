/*
 * Builds the object tree of a pick-up and hands the parts to the Loot component, which keeps
 * references to them so that they can be switched and played later. What shares the ten-second
 * life clip hangs under "Visual"; the progress bar and the poof are its siblings, so that clip
 * does not move or scale them. The network view sits on the root and everything else on the child
 * "Loot".
 */
#include "scenes/templates/loot.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/nested_anims.h"
#include "game/units/health_bar.h"
#include "game/units/layers.h"
#include "game/units/loot.h"
#include "rooms/client/view.h"
#include "scenes/kit/theme.h"
#include "scenes/templates/bars.h"
#include "scenes/templates/effect_parts.h"
#include "scenes/templates/floating_texts.h"

namespace tharn {
namespace {

// The radius of the trigger. The ring is 7.4 wide, so it reaches 3.7 to each side, a little beyond
// the 3.4 that counts.
constexpr float kReach = 3.4f;
constexpr Vec2 kRingSize{7.4f, 4.1f};
constexpr Vec2 kIconPlace{0, 1.9f};

// The size goes on the image and the object's own scale stays free, so a clip that scales from 0
// to 1 ends exactly at the ring's edge.
Object& AddRing(Object& parent, std::string_view sprite, Color color) {
  Image& ring = AddShape(parent, sprite, color, UnitOrder::kGround);
  ring.size = kRingSize;
  return ring.Self();
}

Object& AddHiddenEffect(Object& parent, std::string_view sequence) {
  Object& effect = AddPicture(parent, SetOf(OnceOf(sequence)), UnitOrder::kWorn).Self();
  effect.SetActive(false);
  return effect;
}

// Over its whole life: it drops in, and blinks before it goes.
SharedAnimationSet LifeAnimations() {
  auto set = std::make_shared<AnimationSet>();
  set->initial = "fade";
  // Key times are fractions of the clip: the blinking starts at 0.75, which is 7.5 seconds in,
  // dips at 7.9, 8.7 and 9.3, and ends invisible at 10.
  set->states["fade"].clip = {.seconds = 10,
                              .opacity = {{0.75f, 1},
                                          {0.79f, 0.3f},
                                          {0.83f, 1},
                                          {0.87f, 0.3f},
                                          {0.9f, 1},
                                          {0.93f, 0.3f},
                                          {0.96f, 1},
                                          {1, 0}}};
  // No state leads here through next, so it has to be played by name. It swells until 0.18
  // seconds, then shrinks as it rises, and starts to fade at 0.3.
  set->states["looted"].clip = {
      .seconds = 0.6f,
      .offset = {{0, {}}, {1, {0, 4}, Ease::Out}},
      .scale = {{0, {1, 1}}, {0.3f, {1.35f, 1.35f}, Ease::Out}, {1, {0.6f, 0.6f}}},
      .opacity = {{0.5f, 1}, {1, 0}}};
  return set;
}

SharedAnimationSet Bobbing() {
  auto set = std::make_shared<AnimationSet>();
  set->initial = "drop";
  // Both clips start and end at a zero offset, so the hop passes into the endless bobbing without
  // a jump.
  set->states["drop"] = {
      .clip = {.seconds = 0.45f,
               .offset = {{0, {}}, {0.45f, {0, 3.5f}, Ease::Out}, {1, {}, Ease::In}},
               .scale = {{0, {0.2f, 0.2f}}, {0.45f, {1, 1}, Ease::Out}}},
      .next = "bob"};
  set->states["bob"].clip = {
      .seconds = 1.6f,
      .loop = true,
      .offset = {{0, {}}, {0.5f, {0, 0.5f}, Ease::InOut}, {1, {}, Ease::InOut}}};
  return set;
}

void BuildVisual(Loot& loot) {
  Object& visual = loot.Self().AddChild("Visual");
  loot.visual = visual;
  visual.Add<DrawGroup>().sortByY = true;
  loot.disappearAnim = visual.Add<Animator>(LifeAnimations());

  loot.permaRing1 = AddRing(visual, "ground/ring", kit::Palette::Gold.WithAlpha(0.7f));
  loot.permaRing2 = AddRing(visual, "ground/ring", kWhite);
  loot.permaRing2->SetActive(false);
  Object& progress = AddRing(visual, "telegraph/fill", kit::Palette::Gold);
  progress.SetActive(false);
  // The fill grows over a fixed four seconds, on its own clock and not from the bar's value.
  loot.lootingAnim =
      progress.Add<Animator>(SetOf({.seconds = 4, .scale = {{0, {0, 0}}, {1, {1, 1}}}}));

  Image& shine = AddPicture(visual, SetOf(ClipOf("loot/shine")), UnitOrder::kStanding);
  shine.color = kit::Palette::Gold;
  loot.border = shine.Self();
  Object& icon = visual.AddChild("Icon");
  loot.icon = icon.Add<Image>(nullptr, UnitOrder::kStanding);
  icon.SetLocalPosition(kIconPlace);
  icon.Add<Animator>(Bobbing());
  loot.healAnim = AddHiddenEffect(visual, "status/heal");
}

// Below the loot, where the looter does not cover it.
void BuildProgress(Loot& loot) {
  loot.bar = BuildBar(loot.Self(), {7, 1}, UnitOrder::kPlate);
  loot.bar->SetActive(false);
  loot.bar->Self().SetLocalPosition({0, -3});
  loot.bar->HasAnimationWhenHealthChanges = false;
  loot.bar->CurrentHealth = 0;
  loot.healthBar = loot.bar->Get<HealthBar>();
}

void BuildLoot(Object& root) {
  Object& object = root.AddChild("Loot");
  auto& loot = object.Add<Loot>();
  loot.view = root.Add<rooms::View>();
  object.Add<CircleCollider>(kReach).role = Collider::Role::Trigger;
  loot.textAnimPrefab = GainTextTemplate();
  BuildVisual(loot);
  BuildProgress(loot);

  // Outside "Visual", so it can still be seen while the rest fades out.
  loot.poof = AddHiddenEffect(object, "loot/poof");
  loot.poof->SetLocalPosition(kIconPlace);
  object.Add<NestedAnims>().list = {loot.poof};
}

}  // namespace

Template LootTemplate() { return {"Loot", BuildLoot}; }

}  // namespace tharn
