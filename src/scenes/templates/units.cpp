/*
 * Builds the four kinds of unit from a common skeleton. BuildUnit puts the view, the unit and its
 * UnitFlair on the root, and everything that moves under a "Mover" whose position is replicated;
 * the ring, the figure and the worn effects hang from that. Each kind then adds its own plate or
 * marks, which rely on parts the skeleton has already set. From then on UnitFlair fits, fades and
 * switches many of these parts every frame, so their nesting matters as much as their looks.
 */
#include "scenes/templates/units.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/units/character_icon.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/layers.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "game/units/player_status.h"
#include "scenes/kit/theme.h"
#include "scenes/templates/bars.h"
#include "scenes/templates/unit_flair.h"

namespace tharn {
namespace {

constexpr float kSlant = 0.55f;  // a circle on the ground is this much lower than it is wide

// Friend colours the rings of players and pets, own the local player's marks, spirit the glow of a
// shade, and foe the rings of demons and guardians.
constexpr Color kFriend = Color::Hex(0x6FD6FF);
constexpr Color kOwn = Color::Hex(0x9CFF7A);
constexpr Color kSpirit = Color::Hex(0xB8D4FF);
constexpr Color kFoe = Color::Hex(0xFF4030);

// The collider and the ring sit under the mover, so its scale multiplies both radii: a pet's body
// of 0.5 at scale 9 is 4.5 in the world, a demon's 0.4 at scale 3 is 1.2. Changing a scale means
// revisiting the radii.
struct Physique {
  int layer;
  float scale;       // of the mover
  float radius;      // of the body, before that scale
  float ringRadius;  // likewise
  Color ring;
  Color flash = kWhite;
  float figureScale = 1;  // for a figure whose own scale already stands for the mover's
};

// One clip. A single shot hides its object when it ends, ready to be shown again.
Image& Animate(Object& object, std::string_view sequence, int order) {
  AnimationClip clip = ClipOf(sequence);
  // The object is only switched off, not destroyed, because the unit keeps a reference to it and
  // shows it again.
  if (!clip.loop) clip.events.push_back({1, [](Object& self) { self.SetActive(false); }});
  Image& image = object.Add<Image>(nullptr, order);
  object.Add<Animator>(SetOf(std::move(clip)));
  return image;
}

Image& AddHidden(Object& parent, std::string name, std::string_view sequence,
                 int order = UnitOrder::kWorn) {
  Object& object = parent.AddChild(std::move(name));
  // Stays off until something activates it, so a unit starts without any of its status effects
  // showing.
  object.SetActive(false);
  return Animate(object, sequence, order);
}

void BuildRing(Character& unit, const Physique& physique) {
  Object& marker = unit.mover->AddChild("Ring");
  // Twice the radius, for a sprite one unit across: a player's 2.9 gives 5.8 by 3.19. Marks added
  // under the ring inherit this scale and need no size of their own.
  marker.SetLocalScale(Vec2{2, 2 * kSlant} * physique.ringRadius);
  unit.colliderVisual = marker;
  unit.colliderVisualBorder = marker.Add<Image>(SpriteNamed("ground/ring"), UnitOrder::kGround);
  unit.colliderVisualBorder->color = physique.ring;
}

void BuildFigure(Character& unit, UnitFlair& flair, const Physique& physique) {
  flair.pose = unit.mover->AddChild("Pose");
  // The holder keeps the figure's scale apart from the pose, whose scale UnitFlair overwrites at
  // each flinch. UnitFlair also reads the scale of the skin's direct parent to find the figure's
  // height, so nothing may come between the two.
  Object& holder = flair.pose->AddChild("Holder");
  holder.SetLocalScale(physique.figureScale);
  Object& figure = holder.AddChild("Skin");
  unit.skin = figure.Add<Image>(nullptr, UnitOrder::kStanding);
  unit.animator = figure.Add<Animator>();
  // A child of the skin, so it follows every move and scale of the figure. UnitFlair gives it the
  // skin's current sprite while a flinch lasts and takes it away afterwards.
  flair.flash = figure.AddChild("Flash").Add<Image>();
  flair.flash->blend = Blend::Additive;
  flair.flash->color = physique.flash;
}

void BuildWorn(Character& unit, UnitFlair& flair) {
  Object& worn = unit.mover->AddChild("Worn");
  unit.worn = worn;
  unit.stunAnim = AddHidden(worn, "StunAnim", "status/stun").Self();
  // In units of a figure 6.2 high, for which worn art is drawn. UnitFlair scales "Worn" to the
  // real figure, so on one of 3.1 this ends up at 3, still near the top of the head.
  unit.stunAnim->SetLocalPosition({0, 6});
  unit.reviveAnim = AddHidden(worn, "Revive", "status/revive").Self();
  unit.powerBuff = AddHidden(worn, "Power Buff", "status/power").Self();
  // Kept by the flair and not by the unit, as UnitFlair switches it each frame from the unit's
  // slow multiplier.
  flair.slowed = AddHidden(worn, "Slowed", "status/slow").Self();
}

// Builds what all kinds share. The plate is left to the callers, since not every kind has one.
template <class Unit>
Unit& BuildUnit(Object& root, const Physique& physique) {
  auto& view = root.Add<rooms::View>();
  Unit& unit = root.Add<Unit>();
  auto& flair = root.Add<UnitFlair>();
  unit.view = view;
  flair.unit = &unit;

  Object& mover = root.AddChild("Mover");
  mover.layer = physique.layer;
  mover.SetLocalScale(physique.scale);
  // The mover travels and the root does not, so it is the mover's position that is replicated.
  view.ReplicatePosition(mover);
  unit.mover = mover;
  unit.myCollider = &mover.Add<CircleCollider>(physique.radius);
  unit.myCollider->role = Collider::Role::Body;
  mover.Add<CharacterIcon>().chara = &unit;
  unit.audioSource = mover.Add<SoundSource>();
  // Gathers all the unit's pictures. UnitFlair sets its opacity to 0 on creation and raises it for
  // the entrance, and lowers it again for a demon's corpse.
  flair.whole = mover.Add<DrawGroup>();
  flair.whole->sortByY = true;

  BuildRing(unit, physique);
  BuildFigure(unit, flair, physique);
  BuildWorn(unit, flair);
  return unit;
}

Label& AddText(Object& parent, float size, Vec3 position) {
  // Two above the plate's order, which leaves one between the bar and its text for a badge.
  Label& label = parent.AddChild("Text").Add<Label>("", size, UnitOrder::kPlate + 2);
  label.Self().SetLocalPosition(position);
  label.literal = label.bold = true;
  label.outline.width = 0.11f;
  return label;
}

// In world units, whatever the unit's size.
PlayerStatus& BuildPlate(Character& unit, Vec2 barSize, HealthBar::Look look) {
  Object& plate = unit.mover->AddChild("Status");
  auto& status = plate.Add<PlayerStatus>();
  status.bar = BuildBar(plate, barSize, UnitOrder::kPlate, look);
  status.barIcon = status.bar->Get<HealthBar>();
  // This reference is what makes UnitFlair size and place the plate. It scales the plate by one
  // over the mover's scale, so a pet's bar of 3.4 stays 3.4 wide in the world despite the scale of
  // 9.
  unit.status = status;
  return status;
}

// Needs the ring, the skin and the worn object, so it must come after BuildUnit.
void BuildPlayerMarks(Player& player, UnitFlair& flair) {
  // Above even airborne units, so that the ghost shows through whatever stands in front.
  constexpr int kAboveUnits = UnitOrder::kAirborne + 1;
  const Sprite* ring = SpriteNamed("ground/ring");
  flair.ghostRing = player.colliderVisual->AddChild("Ghost");
  flair.ghostRing->Add<Image>(ring, UnitOrder::kWorn).color = kOwn.WithAlpha(0.55f);
  // Has no sprite of its own: UnitFlair copies the skin's into it each frame, for the local player
  // while it is not a shade.
  flair.ghost = player.skin->Self().AddChild("Ghost").Add<Image>(nullptr, kAboveUnits);

  Object& glow = player.worn->AddChild("Shade");
  // Switching this one object shows or hides the halo and the wisps together.
  glow.SetActive(false);
  flair.shadeGlow = glow;
  Image& halo = glow.AddChild("Halo").Add<Image>(SpriteNamed("particle/glow"), UnitOrder::kFallen);
  halo.Self().SetLocalPosition({0, 2.8f});
  halo.size = Vec2{10, 13};
  halo.color = kSpirit.WithAlpha(0.85f);
  Animate(glow.AddChild("Wisps"), "status/full set", kAboveUnits).color = kSpirit;
}

void BuildPlayer(Object& root) {
  auto& player = BuildUnit<Player>(root, {.layer = Layer::kGoodGuy,
                                          .scale = 1,
                                          .radius = 1.75f,
                                          .ringRadius = 2.9f,
                                          .ring = kFriend,
                                          .flash = Color::Hex(0xFF5038)});
  // Only the local player keeps the inner marks.
  Object& inner = player.colliderVisual->AddChild("Inner");
  inner.Add<Image>(SpriteNamed("ground/disc"), UnitOrder::kGround).color = kOwn.WithAlpha(0.3f);
  // A child of the disc, so that hiding "Inner" takes the rim with it.
  inner.AddChild("Rim").Add<Image>(SpriteNamed("ground/ring"), UnitOrder::kGround).color = kOwn;
  player.colliderVisualInner = inner;
  BuildPlayerMarks(player, *root.Get<UnitFlair>());

  PlayerStatus& status = BuildPlate(player, {6.4f, 1.15f}, HealthBar::Look::Red);
  status.statusName = AddText(status.Self(), 1.45f, {0, 1.6f});

  player.auraGO = player.worn->AddChild("Auras");
  for (const std::string aura : {"Aura of Light", "Aura of Ukognos"}) {
    // The name serves both as the object's name and as part of the clip's: "Aura of Light" plays
    // "figure/Aura of Light/idle". On the ground order it lies beneath standing figures.
    AddHidden(*player.auraGO, aura, "figure/" + aura + "/idle", UnitOrder::kGround);
  }
  player.fullsetsGO = player.worn->AddChild("Glows");
  player.fullsetPS = &AddHidden(*player.fullsetsGO, "Full Set", "status/full set");
  // Nested in "Full Set", so it appears and disappears with it although it is drawn on the ground.
  player.fullsetPS2 = &Animate(player.fullsetPS->Self().AddChild("Inner Light"),
                               "status/inner light", UnitOrder::kGround);
}

void BuildPet(Object& root) {
  auto& pet = BuildUnit<Pet>(root, {.layer = Layer::kGoodGuy,
                                    .scale = 9,
                                    .radius = 0.5f,
                                    .ringRadius = 0.85f,
                                    .ring = kFriend.WithAlpha(0.7f)});
  BuildPlate(pet, {3.4f, 0.75f}, HealthBar::Look::Blue);
}

void BuildDemon(Object& root) {
  // No plate is built, so UnitFlair skips placing one. The figure's scale of a third cancels the
  // mover's 3, and the art is drawn at its own size, while the body and the ring still grow.
  BuildUnit<Demon>(root, {.layer = Layer::kDemon,
                          .scale = 3,
                          .radius = 0.4f,
                          .ringRadius = 0.8f,
                          .ring = kFoe.WithAlpha(0.55f),
                          .figureScale = 1.f / 3});
}

void BuildGuardian(Object& root) {
  auto& guardian = BuildUnit<Guardian>(root, {.layer = Layer::kBadGuy,
                                              .scale = 6,
                                              .radius = 0.6f,
                                              .ringRadius = 0.9f,
                                              .ring = kFoe.WithAlpha(0.85f)});
  constexpr Vec2 kBar{12, 1.45f};
  PlayerStatus& status = BuildPlate(guardian, kBar, HealthBar::Look::Red);

  Object& badge = status.Self().AddChild("Tier");
  // Centred 1.3 beyond the bar's left end, at -7.3. Being 3.4 wide it reaches to -5.6 and overlaps
  // the bar, which starts at -6, by 0.4.
  badge.SetLocalPosition({-kBar.x / 2 - 1.3f, 0});
  badge.Add<Image>(SpriteNamed("kit/radio"), UnitOrder::kPlate + 1).size = Vec2{3.4f, 3.4f};
  guardian.tierText = AddText(badge, 1.8f, {});
  guardian.tierText->color = kit::Palette::Gold;
}

}  // namespace

void AddUnitTemplates(World& world) {
  // Comes before any unit template is registered, as the units are assigned to these layers.
  SetUpLayers(world);
  world.AddTemplate({"Player2", BuildPlayer});
  world.AddTemplate({"Pet", BuildPet});
  world.AddTemplate({"Demon", BuildDemon});
  world.AddTemplate({"Guardian", BuildGuardian});

  // On their own, for the warm-up before the first battle.
  for (const auto& [name, sequence] : {std::pair{"StunAnim", "status/stun"},
                                       {"Power Buff", "status/power"},
                                       {"FX Full Set", "status/full set"},
                                       {"FX Inner Light", "status/inner light"},
                                       {"HealAnim", "status/heal"}}) {
    // The effect is placed on the root itself and starts active, unlike the hidden copies inside a
    // unit. The sequence is a pointer to a literal, so the copy in the lambda outlives the list.
    world.AddTemplate(
        {name, [sequence](Object& root) { Animate(root, sequence, UnitOrder::kWorn); }});
  }
}

}  // namespace tharn
