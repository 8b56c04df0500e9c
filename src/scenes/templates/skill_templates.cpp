/*
 * Registers the "Skill" object, its aiming marks and the short effects that play on units, then
 * has the area effects and projectiles add theirs. The short effects clean up after themselves:
 * their clip ends with an event that destroys the whole effect, so whoever creates one need not
 * keep track of it.
 */
#include "scenes/templates/skill_templates.h"

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/battle_ui/area_circle.h"
#include "game/skills/effect_steps.h"
#include "game/skills/skill.h"
#include "rooms/client/view.h"
#include "scenes/templates/effect_parts.h"

namespace tharn {
namespace {

constexpr Color kAimColor{0.45f, 0.92f, 1};
// Height over width, so the range looks like a circle lying on the ground: with the root scaled by
// 8 it reaches 8 to the sides and 4.4 up and down.
constexpr float kReachFlattening = 0.55f;
constexpr float kChestHeight = 3;
constexpr float kLargestWearer = 5;

// Removes the effect when the clip has played.
SharedAnimationSet OneOff(std::string_view sequence) {
  AnimationClip clip = OnceOf(sequence);
  // At the end of the clip the event gets the picture's object and destroys its parent. The
  // picture must therefore be a direct child of the effect's root, or the wrong object goes.
  clip.events = {{1, [](Object& picture) { picture.Parent()->Destroy(); }}};
  return SetOf(std::move(clip));
}

// Takes the size of whoever vanished from its creation data.
class Flash : public Component {
 public:
  void OnCreate() override {
    // A missing value counts as 1, and 7 is cut to 5. This scales the root, while FlashOf scales
    // the picture, so the two multiply: a Blink of 0.7 on a wearer of 3 gives 2.1. The view must
    // already be on the root.
    Self().SetLocalScale(Clamp(Get<rooms::View>()->CreationValue(0, 1.f), 0, kLargestWearer));
  }
};

Template FlashOf(const std::string& skill, float size) {
  return {"Skill_" + skill, [size, set = OneOff("fx/" + skill)](Object& root) {
            root.Add<rooms::View>();
            root.Add<Flash>();
            AddPicture(root, set, EffectOrder::kInTheAir).Self().SetLocalScale(size);
          }};
}

// Shown once on a unit, whose feet are at the root.
Template OnUnit(std::string name, std::string_view sequence, float height = 0, float size = 1) {
  // The set is built once, with the template, and shared by every instance.
  return {std::move(name), [height, size, set = OneOff(sequence)](Object& root) {
            Object& picture = AddPicture(root, set, EffectOrder::kDebris).Self();
            picture.SetLocalPosition({0, height});
            picture.SetLocalScale(size);
          }};
}

// A burst one unit across, of any colour, somewhere within one unit of its parent.
void BuildFireworks(Object& root) {
  constexpr float kWidthOfArt = 22;
  constexpr const char* kColors[] = {"firework/gold", "firework/blue", "firework/pink",
                                     "firework/green"};
  Object& burst = AddPicture(root, OneOff(Rng().Pick(kColors)), 0).Self();
  // Plays in real time, so a slowed or paused game does not hold it up.
  burst.Get<Animator>()->realTime = true;
  burst.SetLocalPosition({Rng().Float(-1, 1), Rng().Float(-0.5f, 0.5f)});
  // Dividing by the art's width brings it to between 0.8 and 1.2 units.
  burst.SetLocalScale(Rng().Float(0.8f, 1.2f) / kWidthOfArt);
}

// Reaches 1 unit to the sides.
void BuildRange(Object& root) {
  AddShape(root, "telegraph/range", kAimColor.WithAlpha(0.8f), EffectOrder::kTelegraph)
      .Self()
      .SetLocalScale({1, kReachFlattening});
}

void BuildAreaCircle(Object& root) {
  root.Add<AreaCircle>().sizer =
      AddShape(root, "telegraph/aim", kAimColor, EffectOrder::kTelegraph).Self();
}

void BuildSkill(Object& root) {
  root.Add<rooms::View>();
  auto& skill = root.Add<Skill>();
  // Held by the skill itself; "Range" is not registered with the world, while "AreaCircle" is
  // registered separately too.
  skill._areaCastable = {"Range", BuildRange};
  skill._areaFutureTarget = {"AreaCircle", BuildAreaCircle};
}

}  // namespace

void AddSkillTemplates(World& world) {
  // Lives until the function returns, so it also spans the two calls at the end.
  const World::Scope scope(world);
  world.AddTemplate({"Skill", BuildSkill});
  world.AddTemplate({"AreaCircle", BuildAreaCircle});
  world.AddTemplate({"Fireworks", BuildFireworks});
  world.AddTemplate(FlashOf("Teleport", 1));
  world.AddTemplate(FlashOf("Blink", 0.7f));
  world.AddTemplate(OnUnit("Hit_Critical", "hit/critical", kChestHeight, 2.5f));
  world.AddTemplate(OnUnit("Hit_Backattack", "hit/blood", kChestHeight, 2.5f));
  world.AddTemplate(OnUnit("Buff Green", "status/buff"));
  world.AddTemplate(OnUnit("Buff Red", "status/debuff"));
  AddAreaEffects(world);
  AddProjectileEffects(world);
}

}  // namespace tharn
