/*
 * Turns names into sprites, sounds, animation sets and templates. Pictures are found by a path of
 * list and name, while a figure's animation set is put together from the baked sequences on first
 * request and then kept. Effects come from the world's templates, and LoadPrefabsOnceInGame runs
 * through them ahead of time. Lookups hand back null, or a template that tests false, for what
 * they cannot find, so callers must be ready for that.
 */
#include "game/assets/skin_loader.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/render/atlas.h"
#include "engine/scene/world.h"
#include "game/assets/nested_anims.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/item.h"

namespace tharn {
namespace {

constexpr auto kSkins =
    Cst::Names("Nimrod", "Cerberus", "Glacius", "Laminex", "Luci", "Medusa", "Minos", "Phlegyas", "Scutarius",
               "Vulpyro", "Alaric", "Diana", "Lila", "Korgar", "Skelli", "Talos", "Uruk", "blue_spider",
               "eye_spider_red", "scorpion", "wasp", "Aura of Ukognos", "Aura of Light");

constexpr auto kSounds = Cst::Names(
    "5slash", "BGM00hero", "BGM01hero", "BGM03prairie (post-game)", "BGM06adventure1", "BGM07battle4",
    "BGM14chase", "bip2", "bolt", "boom", "Boss_announce", "buff", "bulletHit", "cello-arpeggio", "coins",
    "coins2", "coldWind", "death2", "defeat", "disappear", "discovery", "end_act", "equip", "explode", "fire",
    "fireBoom", "heal", "ice", "iceHit", "IGM_Boss", "intro-wav", "laser", "levelup", "loot", "loot2",
    "magicBlock", "physical", "physicalBlock", "poison", "rocks", "rope", "shove", "small-levelup", "softHit",
    "softMetalHit", "stab", "sword", "sword2", "sword_slash+hit+shield", "throw", "thunder", "thunderShort",
    "trailer", "tripleSlash", "triumph", "triumph2", "unused_bip1", "water", "whoosh+boom", "whoosh", "whoosh2");

// Set weapons above this gear power have pictures of their own.
constexpr int kRelicPower = 799;

constexpr Vec3 kOutOfSight{999, 999, 0};
constexpr float kWarmUpSeconds = 3;

// One row for all facings of an animation: `name` is the first part of the state's name, and an
// empty speedParameter means that none is set.
struct FigureAnimation {
  std::string_view name;
  AnimationLayer layer;
  std::string_view speedParameter;
};

// Jumps are on the base layer because every move begins by clearing the action layer.
constexpr FigureAnimation kFigureAnimations[] = {
    {"idle", AnimationLayer::Base, ""},
    {"move", AnimationLayer::Base, "moveAnimSpeed"},
    {"jump", AnimationLayer::Base, "moveAnimSpeed"},
    {"jump_attack", AnimationLayer::Base, "moveAnimSpeed"},
    {"death", AnimationLayer::Base, ""},
    {"attack", AnimationLayer::Action, "castAnimSpeed"},
    {"cast", AnimationLayer::Action, "castAnimSpeed"},
    {"hit", AnimationLayer::Hit, ""},
};

// Tries each animation without a facing and then with every one, and skips what was not baked, so
// skins may have different states. For "Talos", "move" and "E" the sequence is
// "figure/Talos/moveE" and the state "moveE".
SharedAnimationSet BuildFigure(std::string_view skin) {
  auto set = std::make_shared<AnimationSet>();
  for (const FigureAnimation& animation : kFigureAnimations) {
    const auto addIfBaked = [&](std::string_view facing) {
      const std::string state = fmt::format("{}{}", animation.name, facing);
      const SpriteSequence* sequence = Atlases().FindSequence(fmt::format("figure/{}/{}", skin, state));
      if (!sequence) return;
      set->states[state] = {.clip = ClipOf(*sequence),
                            .layer = animation.layer,
                            .speedParameter = std::string(animation.speedParameter)};
    };
    addIfBaked("");
    for (const std::string_view facing : Cst::CARDINALS) addIfBaked(facing);
  }
  // States without a clip, there only to clear their layer.
  set->states["attack_stop"] = {.layer = AnimationLayer::Action};
  set->states["hit_stop"] = {.layer = AnimationLayer::Hit};
  // A skin without facings has no "idleE" and starts in the plain "idle".
  set->initial = set->states.contains("idleE") ? "idleE" : "idle";
  return set;
}

const Sprite* Picture(std::string_view list, std::string_view name) {
  return SpriteNamed(fmt::format("{}/{}", list, name));
}

// Falls back both when the item has no number and when its number has no sprite. A plain weapon
// numbered 57 asks for "item/weapon/57" and, failing that, gets "item/weapon/1".
const Sprite* NumberedPicture(std::string_view list, const Item& item, int fallback) {
  if (const std::optional<int> number = item.IconNumber()) {
    if (const Sprite* sprite = Atlases().FindSprite(fmt::format("{}/{}", list, *number))) return sprite;
  }
  Log::Info("Failsafe iconNumber {} for {} in {} {}", fallback, item.icon, item.set_name, item.slot);
  return Picture(list, std::to_string(fallback));
}

// Handed to Instantiate instead of being called on the finished copy. It goes by Search::All
// because an effect may have parts that start out hidden.
void Mute(Object& effect) {
  for (const Ref<SoundSource>& source : effect.FindAllInChildren<SoundSource>(Search::All)) source->mute = true;
}

}  // namespace

SkinLoader& SkinLoader::Instance() { return Use<SkinLoader>(); }

// `tharns` is declared before `world_` and so is built first; it has to take the parameter, as the
// member is not yet bound.
SkinLoader::SkinLoader(World& world) : tharns(world.random), world_(world) {
  Log::Debug("SkinLoader awake");
}

std::span<const std::string_view> SkinLoader::SkinNames() { return kSkins; }
std::span<const std::string_view> SkinLoader::SoundNames() { return kSounds; }

const Sprite* SkinLoader::Front(std::string_view skin) const { return Picture("front", skin); }
const Sprite* SkinLoader::SheetPicture(std::string_view character) const { return Picture("sheet", character); }
const Sprite* SkinLoader::SkillPicture(std::string_view skill) const { return Picture("skill", skill); }
const Sprite* SkinLoader::RewardPicture(std::string_view kind) const { return Picture("reward", kind); }
const Sprite* SkinLoader::NamedPicture(std::string_view name) const { return Picture("named", name); }

// The two type bonuses add an ending to the name: "X" of "typeMasteryBonus" is "special/XMastery".
// Types not listed here use the bare name.
const Sprite* SkinLoader::DraftPicture(std::string_view name, std::string_view type) const {
  if (type == "stats") return Picture("stat", name);
  if (type == "typeMasteryBonus") return Picture("special", fmt::format("{}Mastery", name));
  if (type == "typeInstanceBonus") return Picture("special", fmt::format("{}Instances", name));
  return Picture("special", name);
}

// The first match decides, so a set item is drawn as one even if it is also special or named. Only
// plain and set items go by number, with fallbacks 1 and 0.
const Sprite* SkinLoader::ItemPicture(const Item& item) const {
  if (!item.set_name.empty()) {
    // The limit itself is not included: a set weapon of power 799 is looked up in "set/weapon",
    // one of 800 in "set/relic".
    const bool relic = item.slot == "weapon" && item.gear_power > kRelicPower;
    return NumberedPicture(relic ? "set/relic" : "set/" + item.slot, item, 0);
  }
  if (item.special) return NamedPicture(item.slot);
  if (!item.name.empty()) return NamedPicture(item.name);
  return NumberedPicture("item/" + item.slot, item, 1);
}

const SoundClip* SkinLoader::Clip(std::string_view name) const { return SoundLibrary::Baked().Find(name); }

// Everyone who asks for a skin shares one set, so a change to it would show on all its figures.
// Unknown names are turned away before the map is written; they leave no entry and are warned
// about each time.
SharedAnimationSet SkinLoader::Skin(std::string_view skin) {
  if (const auto built = skins_.find(skin); built != skins_.end()) return built->second;
  if (!Contains(kSkins, skin)) {
    Log::Warning("There is no skin \"{}\"", skin);
    return nullptr;
  }
  return skins_[std::string(skin)] = BuildFigure(skin);
}

SharedAnimationSet SkinLoader::EffectAnimations(std::string_view path) const {
  constexpr std::string_view kEffects = "Skills/anim/";
  if (!path.starts_with(kEffects)) return nullptr;
  const std::string_view name = path.substr(kEffects.size());
  // "Skills/anim/Buff" leaves "Buff", which has its own member; any other rest is a key of
  // skillAnimators.
  return name == "Buff" ? buffAnimator : skillAnimators.Get(name);
}

// Asks the world directly, so that a mere question logs no warning, as Prefab would.
bool SkinLoader::HasPrefab(std::string_view name) const { return static_cast<bool>(world_.FindTemplate(name)); }

const Template& SkinLoader::Prefab(std::string_view name) const {
  const Template& found = world_.FindTemplate(name);
  if (!found) Log::Warning("missing prefab {}", name);
  return found;
}

const Template& SkinLoader::SkillPrefab(std::string_view skill) const {
  // Not through Prefab, because a skill without an effect of its own is normal and should not be
  // logged. Only a missing generic effect is.
  const Template& own = world_.FindTemplate(fmt::format("Skill_{}", skill));
  return own ? own : Prefab(kTravelingSkill);
}

// The grade is not checked: 2 gives "ItemLootAnim2", and a number without a template gives a
// warning and one that tests false.
const Template& SkinLoader::ItemLootAnim(int grade) const { return Prefab(fmt::format("ItemLootAnim{}", grade)); }

void SkinLoader::LoadPrefabsOnceInGame(Object& activeSkills) {
  // Sets the flag and reads its old value in one step. The flag belongs to the service, so a new
  // scene does not warm up again.
  if (std::exchange(warmedUp_, true)) return;
  Log::Info("Loading prefabs once");
  // The container is moved away before any copy is made under it.
  activeSkills.SetPosition(kOutOfSight);
  const auto warmUp = [&](std::string_view name) {
    const Template& effect = Prefab(name);
    if (!effect) return;
    Object& copy = world_.Instantiate(effect, {.parent = &activeSkills, .position = {}}, Mute);
    if (const Ref<NestedAnims> nested = copy.FindInChildren<NestedAnims>()) {
      // Parts that start out hidden would otherwise be drawn for the first time in a fight.
      for (const Ref<Object>& part : nested->list) part->SetActive(true);
    }
    // The copies live for 3 seconds, so they get some frames to run in before they go.
    copy.DestroyAfter(kWarmUpSeconds);
  };
  for (const std::string_view name : Cst::ALL_3D_PREFABS) warmUp(name);
  for (const std::string_view name : Cst::ALL_3D_MUZZLES_AND_HITS) warmUp(name);
  Log::Info("End loading prefabs once");
}

}  // namespace tharn
