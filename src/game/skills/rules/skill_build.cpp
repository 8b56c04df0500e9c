// Building a definition: the account's record, the skill's row, its mods, and the rules that follow
// from the result.
#include "base/lists.h"
#include "base/log.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/rules/skill_row.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

// The first matching type takes the whole bonus, so a buff that is also an attack gains nothing on
// its damage. An amount of 0.2 turns a damage factor of 1.5 into 1.8. A skill with none of the
// three types is left unchanged apart from a debug line.
void AddPower(SkillRules& skill, float amount) {
  if (skill.HasType("buff")) {
    skill.flatBuffAmount *= 1 + amount;
  } else if (skill.HasType("heal")) {
    skill.healMod *= 1 + amount;
  } else if (skill.HasType("attack")) {
    skill.damageMod *= 1 + amount;
  } else {
    Log::Debug("Power mod not applied to: {}", skill.skillName);
  }
}

void AddWhole(int& count, float amount) { count = ToInt(static_cast<float>(count) + amount); }

// Unlimited piercing is stored as -1, so adding 1 would turn it into 0, no piercing at all.
void AddPierce(SkillRules& skill, float amount) {
  if (skill.maxPierce != SkillRules::kUnlimitedPierce) AddWhole(skill.maxPierce, amount);
}

// clang-format off
constexpr std::pair<std::string_view, void (*)(SkillRules&, float)> kModEffects[] = {
    {"power",      AddPower},
    {"pierce",     AddPierce},
    {"instances",  [](auto& s, float a) { AddWhole(s.numberOfInstances, a); }},
    {"slowAmount", [](auto& s, float a) { s.slowAmount += a; }},
    {"slowTime",   [](auto& s, float a) { s.slowDuration += a; }},
    {"kbSpeed",    [](auto& s, float a) { s.KBSpeed += a; }},
    {"kbTime",     [](auto& s, float a) { s.KBBaseTime += a; }},
    {"stun",       [](auto& s, float a) { s.stunMod += a; }},
    {"lifesteal",  [](auto& s, float a) { s.lifesteal += a; }},
    {"range",      [](auto& s, float a) { s.rangeMod *= 1 + a; }},
    {"aoe",        [](auto& s, float a) { s.aoeMod *= 1 + a; }},
    {"duration",   [](auto& s, float a) { s.durationMod *= 1 + a; }},
    {"delay",      [](auto& s, float a) { s.timeToActivation *= 1 - a; }},
    {"cooldown",   [](auto& s, float a) { s.baseCooldown *= 1 - a; }},
    {"castSpeed",  [](auto& s, float a) { s.castTimeMod *= 1 - a; }},
    {"projSpeed",  [](auto& s, float a) { s.travelingSpeed *= 1 - a; }},
};
// clang-format on

void ApplyMod(SkillRules& skill, const ModData& mod) {
  // A key that is not in the table is ignored silently. The factor effects compound over several
  // mods: two cooldown mods of 0.1 take 10 to 9 and then to 8.1, not to 8.
  for (const auto& [key, apply] : kModEffects) {
    if (key == mod.chosen) return apply(skill, mod.amount);
  }
}

void CompleteSlow(SkillDefinition& skill, const CasterSnapshot& caster) {
  // A row or mod may give only half of a slow. Both halves are needed for it to work, so the
  // missing one gets a default; a skill with neither stays without a slow.
  if (skill.slowAmount > 0 && skill.slowDuration == 0) skill.slowDuration = 3;
  if (skill.slowDuration > 0 && skill.slowAmount == 0) skill.slowAmount = 0.2f;
  // Added after the defaults, so a physical skill without a slow of its own gets exactly 0.5 for
  // 4, while one that has a slow gets this on top.
  if (caster.glaciusTouch && skill.HasType("physical")) {
    skill.AddType("ice");
    skill.slowAmount += 0.5f;
    skill.slowDuration += 4;
  }
}

void ChooseSounds(SkillDefinition& skill) {
  struct Default {
    std::string SkillDefinition::* sound;
    std::string_view type;
    bool onlyAttacks;
    std::string_view name;
  };
  // The first that fits wins.
  static constexpr Default kDefaults[] = {
      {&SkillDefinition::soundOnCast, "fire", true, "fire"},
      {&SkillDefinition::soundOnCast, "physical", true, "sword"},
      {&SkillDefinition::soundOnHit, "heal", false, "heal"},
      {&SkillDefinition::soundOnHit, "electric", true, "thunderShort"},
      {&SkillDefinition::soundOnHit, "fire", true, "fireBoom"},
      {&SkillDefinition::soundOnHit, "physical", true, "stab"},
      {&SkillDefinition::soundOnBlocked, "physical", false, "physicalBlock"},
  };
  const bool attacks = skill.HasType("attack");
  for (const auto& [sound, type, onlyAttacks, name] : kDefaults) {
    // Only the untouched "default" is replaced: a name set by the row stays, and so does an empty
    // one. Charge names no sounds and ends up with "sword", "stab" and "physicalBlock"; if
    // thunderFury has made it electric, "thunderShort" comes before "stab".
    if (skill.*sound == "default" && skill.HasType(type) && (attacks || !onlyAttacks))
      skill.*sound = name;
  }
}

void SettleCastTime(SkillDefinition& skill, CasterKind kind) {
  // The type is the source and the flag follows it. An instinct is usable during other casts, so
  // it is made instant as well, before the check below.
  skill.instinct = skill.HasType("instinct");
  if (skill.instinct) skill.AddType("instant");

  // Only a skill that is instant by nature lets a guardian recover quickly.
  if (skill.HasType("instant")) {
    skill.castTimeMod = 0;
    if (kind == CasterKind::Guardian) skill.recoveryTimeMod = 0.25f;
  }
  // Covers skills whose factor came to 0 through their row or a mod. Adding the type before the
  // check above would hand guardians the short recovery for these too.
  skill.instant = skill.castTimeMod == 0;
  if (skill.instant) skill.AddType("instant");

  if (kind == CasterKind::Pet) skill.recoveryTimeMod *= 0.4f;
  // Comes last so that it wins: a guardian's instant buff ends with no recovery rather than 0.25.
  if (kind == CasterKind::Player || (kind == CasterKind::Guardian && skill.HasType("buff")))
    skill.recoveryTimeMod = 0;
}

void FitAreaToCaster(SkillDefinition& skill, CasterKind kind) {
  // Pure movement such as Teleport affects no area, whatever its mods say.
  if (skill.HasType("movement") && !skill.HasType("attack")) skill.aoeMod = 0;
  if (skill.IsMelee()) {
    if (kind == CasterKind::Demon || kind == CasterKind::Pet) skill.aoeMod *= 0.6f;
    if (kind == CasterKind::Guardian) skill.aoeMod *= 1.1f;
  }
  if (skill.HasType("buff")) {
    // Assigned, not scaled, so area mods have no effect on a guardian's buff. For pets and players
    // they still count.
    if (kind == CasterKind::Guardian) skill.aoeMod = 0.08f;
    if (kind == CasterKind::Pet) skill.aoeMod *= 10;
    if (kind == CasterKind::Player) skill.aoeMod *= 2.2f;
  }
}

void SettleAim(SkillDefinition& skill, CasterKind kind) {
  // A pet's buff keeps the needsTarget that its row chose, while the buffs of other casters can be
  // cast without a target.
  const bool isPetBuff = kind == CasterKind::Pet && skill.HasType("buff");
  if (!isPetBuff && (skill.HasType("buff") || skill.HasType("360"))) skill.needsTarget = false;
  if (skill.HasType("projectile") && skill.projectileMovement.empty())
    skill.projectileMovement = "straight";
}

void ChooseAnimation(SkillDefinition& skill, const CasterSnapshot& caster) {
  if (skill.charaAnim.empty()) {
    skill.charaAnim = "cast";
    if (skill.HasType("physical") && skill.HasType("attack")) skill.charaAnim = "attack";
    // Checked after the attack, so a physical skill that is both ends with "move". A row that
    // wants something else, as Jump Attack does, names its animation itself.
    if (skill.HasType("physical") && skill.HasType("movement")) skill.charaAnim = "move";
  }
  if (skill.charaAnim == "cast" && Contains(Cst::ONE_ANIM_CHARAS, caster.type))
    skill.charaAnim = "attack";
}

// Runs after the mods, because several rules depend on what these add: a slow to complete, or a
// cast time cut to nothing. The guardian line discards whatever falloff the row set, so each
// further instance hits with full damage.
void Complete(SkillDefinition& skill, const CasterSnapshot& caster) {
  CompleteSlow(skill, caster);
  ChooseSounds(skill);
  SettleCastTime(skill, caster.kind);
  FitAreaToCaster(skill, caster.kind);
  SettleAim(skill, caster.kind);
  ChooseAnimation(skill, caster);
  if (caster.kind == CasterKind::Guardian) skill.damageModForInstances = 0;
}

}  // namespace

void SkillRules::SkillVariables(const UserData* user, const SkillBuildOptions& options) {
  SkillVariables(user, options, {.owner = user});
}

void SkillRules::SkillVariables(const UserData* user, const SkillBuildOptions& options,
                                const SkillContext& context) {
  const ModData* preview = options.modData;
  if (user && !context.testMode) {
    // A preview or an explicit update reads the account's record again, item mods included.
    // Otherwise only the item mods are refreshed, and mastery and the record's own mods stay as
    // they are.
    preview || options.updateValues ? GetSkillDBData(*user) : TakeItemMods(*user);
  }
  if (!preview) trueMastery = SaturatingAdd(trueMastery, options.masteryAlteration);

  // Each build starts from a fresh row, since ladders and mods add to the values they find and
  // would pile up on an old definition.
  SkillRow row(trueMastery, context.caster, context.owner);
  row.Fill(skillName);
  // Replaces only the definition part of this object; trueMastery, dbMods and itemMods survive for
  // the next build.
  static_cast<SkillDefinition&>(*this) = std::move(row);

  mods = dbMods;
  mods.insert(mods.end(), itemMods.begin(), itemMods.end());
  for (const ModData& mod : mods) ApplyMod(*this, mod);
  // The previewed mod goes on top of the present ones but is not entered in mods. An alteration of
  // -1 leaves it out.
  if (preview && options.masteryAlteration != -1) ApplyMod(*this, *preview);

  Complete(*this, context.caster);
  definedTuning_ = *this;

  if (user) {
    // Previews and comparisons leave out the levels that items grant to a skill by name.
    const bool isPlainBuild = !preview && options.masteryAlteration == 0;
    const BonusMap& byName = user->skillMasteryBonuses;
    const int named = isPlainBuild ? SaturatingAdd(byName.Get(skillName), byName.Get("all")) : 0;
    // Counted after Complete, so types added on the way, such as "ice" or "instant", earn their
    // bonuses. With 2 from types, 1 by name and 1 for "all" the level is 5; a preview of the same
    // skill shows 3.
    level = ToInt(SumForTypes(user->typesThatHavePlus1) + named + 1);
  }
  SetAutocast(options.switchInGame, context);
}

void SkillRules::GetSkillDBData(const UserData& user) {
  const SkillData* record = user.FindSkill(skillName);
  // Without a record everything keeps its value, the item mods included.
  if (!record) return;
  slotEquipped = record->slotEquipped;
  is_starter = record->is_starter;
  trueMastery = record->mastery;
  dbMods = record->mods;
  TakeItemMods(user);
}

void SkillRules::TakeItemMods(const UserData& user) {
  // Cleared first, so repeated builds do not collect the same mods twice.
  itemMods.clear();
  for (const ModData& mod : user.itemMods) {
    if (mod.skill_name == skillName) itemMods.push_back(mod);
  }
}

}  // namespace tharn
