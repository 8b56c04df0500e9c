/*
 * Draws the skill cards and mods that a player may choose from. Both kinds of skill card go
 * through DrawByAffinity, which favours the skin's affinity; mods go through KindsFor, which keeps
 * what suits the skill at a tier, and then RollAmount. What a skill is like is read from its
 * SkillRules, so the lists follow the skill definitions. Nothing is stored here: the caller gets
 * the result and has to keep it.
 */
#include "server/rules/skill_rolls.h"

#include <array>

#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/starter_skills.h"
#include "game/skills/rules/skill_rules.h"
#include "server/rules/balance.h"
#include "server/rules/chance.h"

namespace tharn::server {
namespace {

// ModData has three pairs of choice and amount, and RollModChoices writes one for each card drawn.
// A larger number here would run past the end of its array.
constexpr int kCards = 3;

// SkillVariables runs before the rules are handed out, so that callers read types and amounts as
// that skill sets them.
SkillRules Defined(std::string_view name) {
  SkillRules skill(name);
  skill.SkillVariables(nullptr);
  return skill;
}

// "magic" or "physical" when all that a skin starts with is of one kind, else empty.
std::string_view AffinityOf(std::string_view skin) {
  // None physical means magic, three or more mean physical, and one or two mean no affinity.
  int physical = 0;
  for (const auto name : StarterSkills(skin))
    physical += Contains(Cst::SKILLS_REMOVE_FROM_MAGIC, name) || name == "Grapple";
  return physical == 0 ? "magic" : physical >= 3 ? "physical" : "";
}

std::vector<std::string> DrawByAffinity(Random& random, std::vector<std::string> names,
                                        std::string_view skin) {
  const std::string_view affinity = AffinityOf(skin);
  // A matching name is added a second time, which doubles its weight: with 2 matches among 5
  // names, they hold 4 of 7 entries. Counting down from the old end keeps the loop off the added
  // copies. The draw below must tell names apart by value, or one skill could fill two cards.
  for (int i = Count(names) - 1; i >= 0; --i) {
    if (Defined(names[i]).HasType(affinity)) names.push_back(names[i]);
  }
  return DrawDifferent(random, std::move(names), kCards);
}

struct Span {
  float low = 0, high = 0;  // both 0: the tier has no such mod
};

// `byTier` is indexed by tier - 1, and `decimals` says how far a rolled amount is rounded; 0 gives
// whole numbers. `suits` decides whether the mod would do anything for a skill.
struct ModKind {
  std::string_view key;
  std::array<Span, 3> byTier;
  int decimals;
  bool (*suits)(const SkillRules&);
};

bool Attacks(const SkillRules& s) { return s.HasType("attack"); }
bool AttacksOrHeals(const SkillRules& s) { return Attacks(s) || s.HasType("heal"); }
bool IsProjectile(const SkillRules& s) { return s.HasType("projectile"); }

// Each tier starts where the one before it ends, here and in the table below, so a higher tier
// never rolls a smaller amount of the same mod.
constexpr std::array<Span, 3> kWide{{{.05f, .15f}, {.15f, .25f}, {.25f, .30f}}};
constexpr std::array<Span, 3> kNarrow{{{.05f, .10f}, {.10f, .20f}, {.20f, .25f}}};

// clang-format off
constexpr ModKind kModKinds[] = {
    {"power",      kNarrow, 2, [](auto& s) { return s.HasType("buff") ? s.flatBuffAmount > 0 : AttacksOrHeals(s); }},
    {"aoe",        kWide,   2, [](auto& s) { return AttacksOrHeals(s) && s.aoeMod > 0; }},
    {"range",      kWide,   2, [](auto& s) { return !s.HasType("360"); }},
    {"castSpeed",  kWide,   2, [](auto& s) { return !s.HasType("instant"); }},
    {"duration",   kNarrow, 2, [](auto& s) { return s.HasType("duration"); }},
    {"delay",      kNarrow, 2, [](auto& s) { return s.timeToActivation > 0; }},
    {"slowAmount", kNarrow, 2, [](auto& s) { return s.slowAmount > 0; }},
    {"cooldown",   {{{.02f, .05f}, {.05f, .10f}, {.10f, .15f}}}, 2, [](auto&) { return true; }},
    {"projSpeed",  {{{.1f, .2f},   {.2f, .3f},   {.3f, .4f}}},   2, IsProjectile},
    {"kbTime",     {{{.1f, .2f},   {.2f, .3f},   {.3f, .6f}}},   1, [](auto& s) { return s.KBBaseTime > 0; }},
    {"stun",       {{{},           {1, 2},       {2, 3}}},       0, Attacks},
    {"lifesteal",  {{{},           {.01f, .05f}, {.05f, .10f}}}, 2, Attacks},
    {"pierce",     {{{},           {1, 1},       {1, 2}}},       0, [](auto& s) { return IsProjectile(s) && s.maxPierce >= 0; }},
    {"instances",  {{{},           {},           {1, 1}}},       0, AttacksOrHeals},
};
// clang-format on

std::vector<const ModKind*> KindsFor(std::string_view name, int tier) {
  // The tier must be 1 to 3, as it indexes the spans unchecked. "cooldown" suits any skill and has
  // a span in each tier, so the result is never empty.
  const SkillRules skill = Defined(name);
  std::vector<const ModKind*> kinds;
  for (const ModKind& kind : kModKinds) {
    if (kind.byTier[tier - 1].high > 0 && kind.suits(skill)) kinds.push_back(&kind);
  }
  return kinds;
}

float RollAmount(Random& random, const ModKind& kind, std::string_view skill, int tier) {
  // The exceptions below matter at tier 3 only, because KindsFor offers "instances" at no other.
  Span span = kind.byTier[tier - 1];
  // One more drop would not be noticed in a storm.
  if (kind.key == "instances" && skill == "Blizzard") span = {2, 4};
  if (kind.key == "instances" && skill == "Hellfire") span = {3, 5};
  // Rounding shapes the odds of whole amounts: between 2 and 4, a 3 covers the stretch from 2.5 to
  // 3.5, while 2 and 4 cover half as much each.
  return RoundTo(random.Float(span.low, span.high), kind.decimals);
}

}  // namespace

std::vector<SkillCard> RollNewSkills(Random& random, const std::vector<SkillData>& owned,
                                     std::string_view skin, int mastery) {
  std::vector<std::string> names;
  for (const auto name : Cst::ALL_SKILLS_PLAYERS) {
    // Teleport belongs in the defence slot, which no choice fills.
    if (name != "Teleport" && std::ranges::count(owned, name, &SkillData::skillName) == 0)
      names.emplace_back(name);
  }
  std::vector<SkillCard> cards;
  for (auto& name : DrawByAffinity(random, std::move(names), skin))
    cards.push_back({std::move(name), mastery});
  return cards;
}

std::vector<SkillCard> RollUpgrades(Random& random, const std::vector<SkillData>& owned,
                                    std::string_view skin) {
  std::vector<std::string> names;
  for (const SkillData& skill : owned) {
    // Skills at full mastery are left out, so the mastery + 1 on a card never exceeds the maximum.
    // The lookup below always succeeds, since the names come from `owned`.
    if (skill.mastery < Cst::MAX_MASTERY) names.push_back(skill.skillName);
  }
  std::vector<SkillCard> cards;
  for (const auto& name : DrawByAffinity(random, std::move(names), skin))
    cards.push_back({name, std::ranges::find(owned, name, &SkillData::skillName)->mastery + 1});
  return cards;
}

ModData RollModChoices(Random& random, std::string_view skill) {
  ModData mod;
  mod.skill_name = skill;
  // The draw gives an index from 0, so 1 is added. The tier is drawn once and shared by the cards,
  // which then differ in kind and amount only.
  mod.tier = 1 + DrawWeighted(random, balance::kModTierChances);
  const std::pair<std::string*, float*> cards[] = {
      {&mod.choice1, &mod.amount1}, {&mod.choice2, &mod.amount2}, {&mod.choice3, &mod.amount3}};
  // When fewer than three kinds suit the skill, the remaining choices keep their defaults.
  const auto* card = cards;
  for (const ModKind* kind : DrawDifferent(random, KindsFor(skill, mod.tier), kCards)) {
    *card->first = kind->key;
    *card->second = RollAmount(random, *kind, skill, mod.tier);
    ++card;
  }
  return mod;
}

ModData RollMod(Random& random, std::string_view skill, int tier) {
  const std::vector<const ModKind*> kinds = KindsFor(skill, tier);
  // Pick needs a list with something in it, which "cooldown" guarantees for the tiers 1 to 3.
  const ModKind& kind = *random.Pick(kinds);
  ModData mod;
  mod.skill_name = skill;
  mod.tier = tier;
  mod.chosen = kind.key;
  mod.amount = RollAmount(random, kind, skill, tier);
  return mod;
}

}  // namespace tharn::server
