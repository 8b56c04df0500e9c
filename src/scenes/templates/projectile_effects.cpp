// The projectiles and traps. Each is one unit across and points east; the skill's area scales it.
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/skills/effect_steps.h"
#include "game/skills/traveling_projectile.h"
#include "game/units/character.h"
#include "scenes/templates/effect_parts.h"

namespace tharn {
namespace {

// Thin along the flight and long across it, since the art points east. The collider, the danger
// rim and the glow all derive from it, so a change here keeps them in step.
constexpr Vec2 kWallSize{0.6f, 3};

// The form decides the build: a missile gets a trail, a hook a chain, a trap lies at the trap
// level, and a wall has a box instead of a circle to hit with. Missiles and hooks have fast
// colliders; traps and walls get a draw group.
enum class Form { Missile, Hook, Trap, Wall };

struct Look {
  // Also the key to everything else: "Fireball" plays the clip "fx/Fireball", is listed with the
  // SkinLoader as "Fireball" and is created as "Skill_Fireball". Renaming it here means renaming
  // all of these.
  std::string_view skill;
  Form form;
  Element element;
  // The names of its explosion and its muzzle flash, if it has them.
  std::string_view hit, muzzle;
};

// clang-format off
constexpr Look kLooks[] = {
    {"Fireball",       Form::Missile, kFire,      "Fireball Mobile Hit",            "Fireball Mobile Muzzle"},
    {"Ice Pike",       Form::Missile, kIce,       "vfx_Hit_IceSpike01_Blue_Mobile", "Ice Pike Muzzle"},
    {"Vortex",         Form::Missile, kLightning, "Electro-Vortex Mobile Hit",      "Electro-Vortex Mobile Muzzle"},
    {"Surge",          Form::Missile, kLightning, "vfx_Hit_Slash01_Purple_Mobile",  "vfx_Muzzle_Slash01_Purple_Mobile"},
    {"Dark Matter",    Form::Missile, kVoid,      "Dark Matter Mobile Hit",         "Dark Matter Mobile Muzzle"},
    {"Spiral",         Form::Missile, kVoid,      "vfx_Hit_BlackHole01_Red_Mobile", "Spiral Muzzle"},
    {"Sting",          Form::Missile, kPoison,    "Magic Spear Mobile Hit",         "Magic Spear Mobile Muzzle"},
    {"Grapple",        Form::Hook,    kSteel,     "Grapple Mobile Hit",             "Grapple Mobile Muzzle"},
    {"Fire Trap",      Form::Trap,    kFire,      "vfx_Hit_Orb03_Red_Mobile",       ""},
    {"Dodge",          Form::Trap,    kLightning, "Dodge Hit",                      ""},
    {"Lightning Wall", Form::Wall,    kLightning, "",                               ""},
};
// clang-format on

// Stretches its tiled picture from a hook back to whoever threw it.
class Chain : public Component {
 public:
  // Runs every frame because both ends move. When the thrower is gone the chain keeps its last
  // shape.
  void OnLateFrame() override {
    const Ref<Character> thrower = Self().FindInParents<TravelingProjectile>()->caster;
    if (!thrower) return;
    const Object& hook = *Self().Parent();
    // The hand in the hook's own space, which already cancels the hook's rotation and the scale of
    // the skill's area. With the thrower 6 units behind a hook scaled by 2, it is (-3, 0): the
    // chain is 3 long, centred at (-1.5, 0) and turned by half a circle.
    const Vec2 hand = hook.Transform().Inverse().Point(thrower->Position().XY());
    const Ref<Image> links = Get<Image>();
    Self().SetLocalPosition(hand / 2);
    Self().SetLocalRotation(hand.Angle());
    // The height is that of one tile at its drawn scale, so the links repeat along the chain but
    // not across it.
    links->size = Vec2{hand.Length(), links->sprite->Size().y * links->detailScale};
  }
};

void AddChain(Object& hook) {
  Image& links = AddShape(hook, "fx/Grapple/chain", kWhite, EffectOrder::kInTheAir - 1);
  links.fit = Fit::Tile;
  links.detailScale = 0.55f;
  // Nothing shows until Chain has measured the distance for the first time.
  links.size = Vec2{};
  // Chain reads the sprite's size without a check, so it is added only when the sprite was found.
  if (links.sprite) links.Self().Add<Chain>();
}

Particles& AddTrail(Object& missile, const Element& element) {
  // Smoke and glow need large, close puffs to blend into a streak; other sprites are small and
  // scattered more widely.
  const bool isSoft = element.trail == "particle/smoke" || element.trail == "particle/glow";
  auto& trail = missile.AddChild("Trail").Add<Particles>(
      Emission{.sprite = SpriteNamed(element.trail),
               .loop = true,
               .perUnit = 1.2f,
               .radius = {0, isSoft ? 0.15f : 0.35f},
               .worldSpace = true,
               .lifetime = {0.25f, 0.5f},
               .speed = {0, 0.4f},
               .gravity = {0, element.lift},
               .size = isSoft ? Spread{0.6f, 1} : Spread{0.18f, 0.36f},
               .rotation = {0, 360},
               .sizeOverLife = {{0, 1}, {1, 0.35f}},
               .opacityOverLife = {{0, 0.85f}, {1, 0}}},
      EffectOrder::kInTheAir - 1);
  // The tint sits on the component and not in the emission, because the component is what
  // partsToColor refers to.
  trail.color = element.color;
  return trail;
}

Collider& AddHitArea(Object& effect, Form form) {
  // The two colliders are different types, so one branch has to be cast to their base for the
  // conditional to compile. The radius of 0.5 matches art that is one unit across.
  Collider& collider = form == Form::Wall
                           ? static_cast<Collider&>(effect.Add<BoxCollider>(kWallSize))
                           : effect.Add<CircleCollider>(0.5f);
  collider.role = Collider::Role::Trigger;
  collider.fast = form == Form::Missile || form == Form::Hook;
  return collider;
}

TravelingProjectile& BuildProjectile(Object& root, const Look& look, SharedAnimationSet art) {
  root.Add<SoundSource>();
  Object& effect = root.AddChild("Effect");
  auto& projectile = effect.Add<TravelingProjectile>();
  projectile.parent = root;
  projectile.myCollider = AddHitArea(effect, look.form);
  // The rim stands out 0.2 on each side: 1.4 across for a round effect, 1 by 3.4 for a wall. The
  // glow below does the same with 0.7.
  projectile.dangerRim =
      AddDangerRim(effect, (look.form == Form::Wall ? kWallSize : Vec2{1, 1}) + Vec2{0.4f, 0.4f});

  // The light that it throws on the ground.
  Image& glow =
      AddShape(effect, "particle/glow", look.element.color.WithAlpha(0.35f), EffectOrder::kTrap);
  glow.size = (look.form == Form::Wall ? kWallSize : Vec2{1, 1}) + Vec2{1.4f, 1.4f};
  // Only the glow and the trail are listed for colouring; the main picture is left out.
  projectile.partsToColor.emplace_back(glow);

  if (look.form == Form::Hook) AddChain(effect);
  if (look.form == Form::Missile) {
    Particles& trail = AddTrail(effect, look.element);
    projectile.trails.emplace_back(trail);
    projectile.partsToColor.emplace_back(trail);
  }
  if (look.form == Form::Trap || look.form == Form::Wall) effect.Add<DrawGroup>();
  AddPicture(effect, std::move(art),
             look.form == Form::Trap ? EffectOrder::kTrap : EffectOrder::kInTheAir);
  return projectile;
}

}  // namespace

void AddProjectileEffects(World& world) {
  for (const Look& look : kLooks) {
    const std::string skill(look.skill);
    // Made once per skill. The registry and every projectile created from the template share this
    // one set, so changing it through one of them changes all.
    const SharedAnimationSet art = SetOf(ClipOf("fx/" + skill));
    // Listed so that a skill can have its pictures loaded before its first cast.
    world.Use<SkinLoader>().skillAnimators.Set(skill, art);

    // These stay default templates for a skill without a name for them, as with the muzzle of a
    // trap, and are passed on to the projectile like that.
    Template hit, muzzle;
    if (!look.hit.empty()) world.AddTemplate(hit = Explosion(std::string(look.hit), look.element));
    if (!look.muzzle.empty()) {
      world.AddTemplate(muzzle = Muzzle(std::string(look.muzzle), look.element));
    }
    // The body runs for each projectile created, long after this loop has ended, so everything is
    // captured by value. The names inside the Look are views of literals and stay valid.
    world.AddTemplate({"Skill_" + skill, [look, art, hit, muzzle](Object& root) {
                         TravelingProjectile& projectile = BuildProjectile(root, look, art);
                         projectile.hitPrefab = hit;
                         projectile.muzzlePrefab = muzzle;
                       }});
  }
}

}  // namespace tharn
