// The swings, blasts, drops and buffs. They share one build, one unit across, and differ in their
// animations: a wind-up of one second, which is stretched to the skill's delay, and then "explode".
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/skills/effect_steps.h"
#include "game/skills/traveling_icon.h"
#include "game/units/buff_anim.h"
#include "game/units/layers.h"
#include "scenes/templates/effect_parts.h"

namespace tharn {
namespace {

// A blast's hit window in real seconds. Events are placed by their share of a clip, so
// BlastAnimations divides this by the clip's length.
constexpr float kSecondsOfHit = 0.2f;
constexpr float kSecondsOfFade = 0.4f;

enum class Plane { Air, Ground };  // Over the units, or under them.
enum class Mark { None, Scorch };

struct Blast {
  // Doubles as the animator's key in SkinLoader and, through ArtOf, as the path of the frames, so
  // the two have to stay spelled alike.
  std::string_view skill;
  Element element;
  Plane plane;
  Mark mark;
  float debris;  // Pieces for each unit of its width.
};

// clang-format off
constexpr Blast kBlasts[] = {
    {"Slash",       kSteel,     Plane::Air,    Mark::None,   0.4f},
    {"Cleave",      kSteel,     Plane::Air,    Mark::None,   0.7f},
    {"Kick",        kSteel,     Plane::Air,    Mark::None,   0},
    {"Bloody Bite", kBlood,     Plane::Air,    Mark::None,   1.4f},
    {"Crush",       kForce,     Plane::Ground, Mark::Scorch, 1.2f},
    {"Jump Attack", kForce,     Plane::Ground, Mark::Scorch, 1.2f},
    {"Jump Crush",  kForce,     Plane::Ground, Mark::Scorch, 1.2f},
    {"Detonate",    kFire,      Plane::Ground, Mark::Scorch, 1.6f},
    {"Meteor",      kFire,      Plane::Air,    Mark::Scorch, 2},
    {"Hellfire",    kFire,      Plane::Air,    Mark::Scorch, 1},
    {"Frost Nova",  kIce,       Plane::Ground, Mark::None,   1.2f},
    {"Blizzard",    kIce,       Plane::Air,    Mark::None,   1},
    {"Bolt",        kLightning, Plane::Air,    Mark::Scorch, 0},
    {"Implode",     kLightning, Plane::Ground, Mark::None,   0},
    {"Heal",        kLife,      Plane::Ground, Mark::None,   0.8f},
};
// clang-format on

constexpr std::string_view kLastingAreas[] = {"Static Field", "Arctic Mist", "Poison Cloud"};

std::string ArtOf(std::string_view skill) { return "fx/" + std::string(skill); }

// One Image shows both the wind-up and the explosion, and BuildArea starts it at kInTheAir. A clip
// that belongs lower has to say so at its first moment.
AnimationEvent DrawnAt(int order) {
  return {0, [order](Object& picture) { picture.Get<Image>()->order = order; }};
}

// `at` runs from 0, the clip's start, to 1, its end.
AnimationEvent StopsHitting(float at) {
  return {at, [](Object& picture) { picture.Get<TravelingIcon>()->DeactivateCollider(); }};
}

AnimationEvent Vanishes() {
  return {1, [](Object& picture) { picture.Get<TravelingIcon>()->DisableAnim(); }};
}

// A looping sequence that comes down from `from` during the last `share` of the wind-up.
AnimationClip Falling(std::string_view sequence, Vec2 from, float share, float size) {
  // Four rounds laid end to end fill the one second, so a loop of 6 frames becomes 24. Stretching
  // the wind-up slows the rounds but still plays four.
  const AnimationClip loop = ClipOf(sequence);
  AnimationClip clip{.seconds = 1};
  for (int round = 0; round < 4; ++round) {
    clip.frames.insert(clip.frames.end(), loop.frames.begin(), loop.frames.end());
  }
  // For Meteor, with a share of 0.4, the rock waits unseen at `from` until 0.6, is fully opaque at
  // 0.7 and lands on the centre at 1, just as "explode" is due.
  clip.offset = {{1 - share, from}, {1, {}}};
  clip.scale = {{0, {size, size}}};
  clip.opacity = {{1 - share, 0}, {1 - share * 0.75f, 1}};
  return clip;
}

// Without one, the telegraph is all that shows.
AnimationClip WindUpOf(std::string_view skill) {
  if (skill == "Meteor") return Falling("fx/Meteor/rock", {-1.3f, 2.5f}, 0.4f, 0.8f);
  if (skill == "Hellfire") return Falling("fx/Hellfire/flame", {-1, 5.8f}, 0.5f, 0.9f);
  if (skill == "Blizzard") return ClipOf("fx/Blizzard/shard");
  if (skill != "Detonate" && skill != "Implode") return {};
  AnimationClip gathering = ClipOf(ArtOf(skill) + "/windup", 1);
  // Both of these explode on the ground plane, so their wind-up is drawn at that order too instead
  // of over the units.
  gathering.events = {DrawnAt(EffectOrder::kBlast)};
  return gathering;
}

// Runs as the explosion starts, not when the area is built, because the count and size of the
// pieces depend on the scale the area has by then.
void LeaveTraces(Object& area, const Blast& blast) {
  // The pieces grow much less than the area does.
  const float width = std::max(area.Scale().x, 1.f);
  // Crush at a width of 5 throws 1.2 * 5 = 6 pieces; Detonate at 30 would throw 48 and is held to
  // 40. The pieces inherit the area's scale, hence the division: before the element's own factor
  // they measure 0.925 at a width of 1 and 1.025 at 5.
  if (blast.debris > 0) {
    AddDebris(area, blast.element, std::min(RoundToInt(blast.debris * width), 40), 0.5f,
              0.9f / width + 0.025f);
  }
  // A single still mark that fades in over the first 8% of its 2.4 seconds, about 0.2, and then
  // slowly out. The random turn keeps neighbouring marks from looking alike.
  if (blast.mark == Mark::Scorch) {
    area.AddChild("Scorch").Add<Particles>(
        Emission{.sprite = SpriteNamed("ground/scorch"),
                 .burst = 1,
                 .lifetime = {2.4f},
                 .rotation = {0, 360},
                 .opacityOverLife = {{0, 0}, {0.08f, 0.6f}, {0.4f, 0.5f}, {1, 0}}},
        EffectOrder::kMark);
  }
}

SharedAnimationSet BlastAnimations(const Blast& blast) {
  AnimationClip explode = ClipOf(ArtOf(blast.skill));
  // A clip of 0.5 seconds stops hitting at 0.4 of its length. One shorter than the hit window
  // would give more than 1, a moment that never comes, so the share is capped at the clip's end.
  explode.events = {
      DrawnAt(blast.plane == Plane::Air ? EffectOrder::kInTheAir : EffectOrder::kBlast),
      // On the root, which outlasts the effect when a blast of its own ends it.
      {0, [blast](Object& picture) { LeaveTraces(*picture.Parent()->Parent(), blast); }},
      StopsHitting(std::min(1.f, kSecondsOfHit / explode.seconds)),
      Vanishes()};
  auto set = std::make_shared<AnimationSet>();
  set->initial = "wind up";
  set->states["wind up"] = {.clip = WindUpOf(blast.skill)};
  set->states["explode"] = {.clip = std::move(explode)};
  return set;
}

// There is no wind-up here: "explode" leads into "active", which loops until something outside
// asks for the "_disappear" state by its name.
SharedAnimationSet LastingAnimations(std::string_view skill) {
  const AnimationClip loop = ClipOf(ArtOf(skill));
  AnimationClip spread = loop, fade = loop;
  // Both ends borrow at most the first three frames, as they are too brief for the whole loop:
  // three frames in a spread of 0.15 seconds get 0.05 each.
  for (AnimationClip* part : {&spread, &fade}) {
    part->loop = false;
    part->frames.resize(std::min<size_t>(loop.frames.size(), 3));
  }
  spread.seconds = 0.15f;
  spread.scale = {{0, {0.5f, 0.5f}}, {1, {1, 1}, Ease::Out}};
  spread.events = {DrawnAt(EffectOrder::kLasting)};
  fade.seconds = kSecondsOfFade;
  fade.opacity = {{0, 0.7f}, {1, 0}};
  // The collider goes off as the fade begins, so that a cloud already thinning out can't hit; the
  // picture is disabled only once it is gone.
  fade.events = {StopsHitting(0), Vanishes()};

  auto set = std::make_shared<AnimationSet>();
  set->states["explode"] = {.clip = std::move(spread), .next = "active"};
  set->states["active"] = {.clip = loop};
  set->states[std::string(skill) + "_disappear"] = {.clip = std::move(fade)};
  return set;
}

// It needs no event to hide it, since OnceOf fades the last 15% to nothing.
SharedAnimationSet SmokeAnimations() {
  AnimationClip puff = OnceOf("fx/Smoke");
  puff.seconds = 0.5f;  // As long as a buff's effect lives.
  return SetOf(std::move(puff));
}

// A ring that shows how far the buff reaches, and what those within it then wear.
SharedAnimationSet BuffAnimations() {
  auto set = std::make_shared<AnimationSet>();
  set->states["explode"] = {.clip = {.seconds = 0.45f,
                                     .frames = {SpriteNamed("particle/ring")},
                                     .scale = {{0, {0.3f, 0.3f}}, {1, {0.95f, 0.95f}, Ease::Out}},
                                     .opacity = {{0, 0.7f}, {1, 0}},
                                     .events = {DrawnAt(EffectOrder::kBlast)}}};
  // Each buff's name is both its state and its art, so a new entry in that list also needs a
  // sequence under "fx/".
  for (const std::string_view buff : Cst::ALL_2D_BUFFS_ON_HIT) {
    set->states[std::string(buff)] = {.clip = ClipOf(ArtOf(buff))};
  }
  return set;
}

void BuildBuffAnim(Object& root) {
  auto& look = root.Add<BuffAnim>();
  look.icon = root.Add<Image>(nullptr, UnitOrder::kWorn);
  // Read when a buff's look is built, so AddAreaEffects has to have filled it by then.
  look.animator = root.Add<Animator>(SkinLoader::Instance().buffAnimator);
}

// The disc gets a reference of its own, which lets it change apart from the fill and the border;
// those two are reached only through their parent.
void BuildTelegraph(TravelingSkill& area) {
  Object& telegraph = area.Self().AddChild("Telegraph");
  area.transmute = telegraph;
  AddShape(telegraph, "telegraph/fill", kWhite, EffectOrder::kTelegraph);
  area.transmuteFill = AddShape(telegraph, "ground/disc", kWhite, EffectOrder::kTelegraph).Self();
  AddShape(telegraph, "telegraph/border", kWhite, EffectOrder::kTelegraph);
}

// The nesting is root, "Effect", "Picture", and LeaveTraces climbs those two steps from the
// picture to the root. The collider's radius of 0.5 makes the build one unit across, so the root's
// scale is also the area's width.
TravelingSkill& BuildArea(Object& root) {
  root.Add<SoundSource>();
  Object& effect = root.AddChild("Effect");
  effect.Add<CircleCollider>(0.5f).role = Collider::Role::Trigger;
  auto& area = effect.Add<TravelingSkill>();
  area.parent = root;
  area._buffAnim = {"BuffAnim", BuildBuffAnim};
  area.dangerRim = AddDangerRim(effect, {1, 1});
  BuildTelegraph(area);

  // The picture starts without animations, as the same build serves many skills. TravelingIcon
  // sits beside the Animator because clip events are handed this object and look for it here.
  Image& picture = AddPicture(effect, nullptr, EffectOrder::kInTheAir);
  area.icon = picture.Self();
  area.spriteRenderer = picture;
  area.animator = picture.Get<Animator>();
  auto& relay = picture.Self().Add<TravelingIcon>();
  relay.travelingSkill = area;
  relay.icon = picture;
  return area;
}

}  // namespace

// The sets are stored by the skill's plain name, while the templates carry the "Skill_" prefix;
// all of them share BuildArea.
void AddAreaEffects(World& world) {
  auto& assets = world.Use<SkinLoader>();
  for (const Blast& blast : kBlasts) {
    assets.skillAnimators.Set(std::string(blast.skill), BlastAnimations(blast));
  }
  for (const std::string_view skill : kLastingAreas) {
    assets.skillAnimators.Set(std::string(skill), LastingAnimations(skill));
  }
  assets.skillAnimators.Set("Smoke", SmokeAnimations());
  assets.buffAnimator = BuffAnimations();

  world.AddTemplate({std::string(SkinLoader::kTravelingSkill), BuildArea});
  for (const char* skill : {"Physical", "Smoke", "Frost Nova", "Blizzard", "Hellfire"}) {
    world.AddTemplate({std::string("Skill_") + skill, BuildArea});
  }
  // The strike is a template in its own right, and each bolt also gets a copy as its hitPrefab.
  const Template strike = Explosion("vfx_Hit_Orb03_Blue_Mobile", kLightning);
  world.AddTemplate(strike);
  world.AddTemplate({"Skill_Bolt", [strike](Object& root) { BuildArea(root).hitPrefab = strike; }});
}

}  // namespace tharn
