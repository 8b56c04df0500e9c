// The fixed tables that only concern what is seen and heard: colours, asset names and the placing
// of skins.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/gradient.h"
#include "base/ordered_map.h"
#include "base/vec.h"
#include "game/data/cst.h"

namespace tharn::Cst {

// A value for each step from `first` on. Steps beyond either end take that end's value, since
// masteries and tiers come from the server and have no limit.
template <class Value, int kSteps>
struct Ladder {
  constexpr const Value& operator[](int step) const {
    return values[std::clamp(step, first, first + kSteps - 1) - first];
  }

  int first;
  std::array<Value, kSteps> values;
};

// The colour of a mastery, tier, difficulty or rating: in rich text, and as a value.
inline constexpr Ladder<const char*, 9> MASTERY_COLOR{
    -1, {"green", "white", "white", "#5AFB50", "#04AEFF", "purple", "#FF7100", "#FF0080", "red"}};
inline constexpr Ladder<Color, 9> MASTERY_COLOR_RGBA{
    -1,
    {kGreen, kWhite, kWhite, Color{0, 1, 0.1066146f}, Color{0.015f, 0.682f, 1},
     Color{0.7019608f, 0.03529412f, 0.7764706f}, Color{1, 0.55f, 0}, Color{1, 0, 0.502f}, kRed}};
inline constexpr Ladder<const char*, 7> MOD_COLOR{
    0, {"#5AFB50", "#5AFB50", "#04AEFF", "purple", "#FF7100", "#FF0080", "red"}};

// The glow of a unit that wears a whole set.
extern const OrderedMap<std::string, Color> FULLSET_COLORS;

inline constexpr Gradient SELECTED_GRADIENT{
    {0.4198113f, 1, 1}, {0.6737718f, 1, 1}, {0.6737718f, 1, 1}, {0.02122641f, 0.5f, 0.5f}};
inline constexpr Gradient WHITE_GRADIENT{
    kWhite, {0.98f, 0.98f, 0.98f}, {0.93f, 0.93f, 0.93f}, {0.6981132f, 0.6981132f, 0.6981132f}};

// Templates and animations that are loaded before the first battle.
inline constexpr auto ALL_3D_PREFABS = Names(
    "Skill_Blink", "Skill_Dark Matter", "Skill_Vortex", "Skill_Fireball", "Skill_Grapple",
    "Skill_Smoke", "Skill_Teleport", "Skill_Spiral", "Skill_Physical", "Skill_Bolt",
    "Skill_Blizzard", "Skill_Lightning Wall", "Skill_Ice Pike", "Skill_Fire Trap", "Skill_Dodge",
    "Skill_Sting", "Skill_Hellfire", "Skill_Surge", "Skill_Frost Nova", "Damage", "Heal",
    "Hit_Backattack", "Hit_Critical", "StunAnim", "Power Buff", "ItemLootAnim1", "ItemLootAnim2",
    "ItemLootAnim3", "ItemLootAnim4", "Buff Green", "Buff Red", "Loot", "SpiralAnimated",
    "SpiralAnimatedBoss", "AreaCircle", "FX Full Set", "FX Inner Light", "HealAnim");
inline constexpr auto ALL_3D_MUZZLES_AND_HITS =
    Names("Dark Matter Mobile Hit", "Dark Matter Mobile Muzzle", "Electro-Vortex Mobile Hit",
          "Electro-Vortex Mobile Muzzle", "Fireball Mobile Hit", "Fireball Mobile Muzzle",
          "Grapple Mobile Hit", "Grapple Mobile Muzzle", "Magic Spear Mobile Hit",
          "Magic Spear Mobile Muzzle", "vfx_Hit_BlackHole01_Red_Mobile",
          "vfx_Hit_IceSpike01_Blue_Mobile", "vfx_Hit_Orb03_Blue_Mobile", "vfx_Hit_Orb03_Red_Mobile",
          "vfx_Hit_Slash01_Purple_Mobile", "vfx_Muzzle_Slash01_Purple_Mobile");
inline constexpr auto ALL_2D_ANIM =
    Names("Cleave", "Crush", "Dark Matter", "Detonate", "Frost Nova", "Flurry", "Heal", "Meteor",
          "Arctic Mist", "Poison Cloud", "Slash", "Fire Nova", "Implode", "Static Field");
inline constexpr auto ALL_2D_BUFFS_ON_HIT = Names("Shield", "Wildfire Rush", "Electric Shield");
inline constexpr auto ITEM_LOOT_ANIMS =
    Names("ItemLootAnim1", "ItemLootAnim2", "ItemLootAnim3", "ItemLootAnim4");
inline constexpr auto GUARDIAN_MUSICS = Names("BGM01hero", "BGM07battle4", "BGM14chase", "trailer");

// How each character's front picture is placed: on the sheet and in menus, and in the selectors.
// The numbers suit pictures in which each figure stands somewhere else. This game's portraits are
// painted with every figure in place (content/art/portraits.json), and these numbers would push
// them out of their frames, so the menus draw them as they are.
extern const OrderedMap<std::string, float> SKIN_SCALES;
extern const OrderedMap<std::string, float> SKIN_SCALES_UI;
extern const OrderedMap<std::string, bool> SKIN_FLIP;
extern const OrderedMap<std::string, Vec3> SKIN_POSITION;
extern const OrderedMap<std::string, Vec3> SKIN_POSITION_IN_SELECTOR;
extern const OrderedMap<std::string, Vec3> SKIN_POSITION_IN_SELECTOR_UI;

}  // namespace tharn::Cst
