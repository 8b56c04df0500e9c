// The registry of what the game shows and plays, by the names that the rules and the server use.
//
// Names often come from the server, so no lookup throws: an unknown one is logged and gives nothing,
// which draws and plays as nothing. Icons and fronts are squares of one world unit.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/animation/animation_set.h"
#include "engine/scene/template.h"
#include "game/data/tharns.h"

namespace tharn {

class World;
struct Item;
struct SoundClip;
struct Sprite;

class SkinLoader {
 public:
  // A service of the world, made on first use and kept across scenes.
  static SkinLoader& Instance();
  explicit SkinLoader(World& world);

  // Guardians, characters, demons and auras; pets go by their guardian's name.
  static std::span<const std::string_view> SkinNames();
  static std::span<const std::string_view> SoundNames();

  // Pictures

  const Sprite* Front(std::string_view skin) const;
  // The large picture of a playable character.
  const Sprite* SheetPicture(std::string_view character) const;
  const Sprite* SkillPicture(std::string_view skill) const;
  // A draft bonus by its name and type: "stats", "typeMasteryBonus", "typeInstanceBonus" or another.
  const Sprite* DraftPicture(std::string_view name, std::string_view type) const;
  const Sprite* RewardPicture(std::string_view kind) const;
  // Any item: plain, set, named or special. A picture number outside its list takes a fallback.
  const Sprite* ItemPicture(const Item& item) const;
  // A key of Cst::itemNamedToIndex, such as "Egg".
  const Sprite* NamedPicture(std::string_view name) const;

  // Sounds

  // Null, without a word in the log, for "default" and whatever else is no sound's name.
  const SoundClip* Clip(std::string_view name) const;

  // Animations

  // A figure's states: "idle", "move", "jump" and "jump_attack" with a facing, and "death", on the
  // base layer; "attack" and "cast" on the action layer; "hit" on the hit layer; "attack_stop" and
  // "hit_stop" to clear those. They heed "moveAnimSpeed" and "castAnimSpeed". An aura just idles.
  SharedAnimationSet Skin(std::string_view skin);

  // Filled in by whoever registers the effect templates; the keys are Cst::ALL_2D_ANIM.
  OrderedMap<std::string, SharedAnimationSet> skillAnimators;
  SharedAnimationSet buffAnimator;
  // One of these two by the path that an effect's data names it with: "Skills/anim/Buff" or
  // "Skills/anim/" and a key of `skillAnimators`. Null for any other.
  SharedAnimationSet EffectAnimations(std::string_view path) const;

  // Templates. These are the world's, so they may be registered at any time before their use.

  static constexpr std::string_view kTravelingSkill = "TravelingSkill";
  static constexpr std::string_view kPlayerRank = "PlayerRank";
  static constexpr std::string_view kShowPlayer = "ShowPlayer";

  bool HasPrefab(std::string_view name) const;
  // Tests false for an unknown name.
  const Template& Prefab(std::string_view name) const;
  // "Skill_" and the name, or the generic effect for a skill without one of its own.
  const Template& SkillPrefab(std::string_view skill) const;
  // From 1, the plainest, to 4.
  const Template& ItemLootAnim(int grade) const;

  // Creates every effect once, muted and out of sight, so that none is new in the middle of a fight.
  // Only the first call of a run does anything. It leaves the container far off the map.
  void LoadPrefabsOnceInGame(Object& activeSkills);

  const Tharns tharns;

 private:
  World& world_;
  std::map<std::string, SharedAnimationSet, std::less<>> skins_;
  bool warmedUp_ = false;
};

}  // namespace tharn
