// The rolls, over enough of them to meet the rare ones.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/lists.h"
#include "base/random.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/skills/rules/skill_rules.h"
#include "server/rules/item_rolls.h"
#include "server/rules/pet_growth.h"
#include "server/rules/progress.h"
#include "server/rules/skill_rolls.h"

namespace tharn::server {
namespace {

TEST(Rules, ItemsStayWithinWhatTheTooltipsCallTheirMaximum) {
  Random random(1);
  std::set<std::string> names, sets;
  for (int i = 0; i < 5000; ++i) {
    const Item item = RollItem(random, {.itemLevel = 1 + i % 200, .betterLoots = i % 500});
    names.insert(item.name);
    sets.insert(item.set_name);
    ASSERT_TRUE(item.health <= 25 && item.power <= 15 && item.moveSpeed <= 10 &&
                item.gear_power > 5)
        << ToJson(item);
    ASSERT_TRUE(item.IconNumber()) << ToJson(item);
    // Artifacts and items without an ability have no ability value to bound.
    if (item.IsArtifact() || item.ability.empty()) continue;
    // A named item has a maximum of its own; the others go by their ability.
    const int highest = item.name.empty() ? Cst::ABILITY_MAX_RANGE.At(item.ability)
                                          : Cst::UNIQUE_MAX_RANGE.Get(item.name);
    ASSERT_LE(item.ability_value, highest) << ToJson(item);
  }
  // The 1 is the empty name of ordinary items. Equality also demands that each of the others
  // turned up in the 5000 rolls.
  EXPECT_EQ(names.size(), 1 + 16 + 7);
  EXPECT_EQ(sets.size(), 1 + 10);
}

TEST(Rules, HarderFightsAndBetterLootsGiveBetterItems) {
  Random random(1);
  const auto share = [&](const Drop& drop, int rarity) {
    int found = 0;
    // Adds a bool, so this counts the items of at least the given rarity.
    for (int i = 0; i < 2000; ++i) found += RollItem(random, drop).Rarity() >= rarity;
    return found / 2000.f;
  };
  EXPECT_GT(share({.itemLevel = 2}, 0), 0.5f);
  EXPECT_LT(share({.itemLevel = 2}, 2), 0.03f);
  EXPECT_GT(share({.itemLevel = 65}, 2), 0.35f);
  EXPECT_GT(share({.itemLevel = 65, .betterLoots = 200}, 3), 1.5f * share({.itemLevel = 65}, 3));
}

auto ValuesWith(std::string_view name, const std::vector<ModData>& mods) {
  SkillRules s(name);
  // The mods have to be in place before the two calls that work out the values, or they would have
  // no effect on them.
  s.dbMods = mods;
  s.SkillVariables(nullptr);
  CasterSnapshot caster;
  caster.power = 100;  // or the weakest hits stay at the least damage there is
  s.UpdateValues(nullptr, false, caster);
  // A mod counts as doing something only if it changes one of these. A mod that affects a new
  // value needs that value added here.
  return std::tuple(s.damage, s.heal, s.buffAmount, s.range, s.aoe, s.duration, s.cooldown,
                    s.castTime, s.finalNumberOfInstances, s.finalMaxPierce, s.finalTravelingSpeed,
                    s.finalTimeToActivation, s.KBTime, s.stunTime, s.finalSlowAmount,
                    s.finalLifesteal);
}

TEST(Rules, EverySkillHasModsToChooseFromAndNoneThatDoNothing) {
  Random random(1);
  std::set<std::string> useless;
  for (const auto skill : Cst::ALL_SKILLS_PLAYERS) {
    for (int i = 0; i < 60; ++i) {
      const ModData roll = RollModChoices(random, skill);
      ASSERT_EQ(std::set({roll.choice1, roll.choice2, roll.choice3}).size(), 3) << ToJson(roll);
      const ModData mod = RollMod(random, skill, 1 + i % 3);
      // Compares the skill with this one mod against the skill with none. The set gathers the
      // failures, so a single run names them all.
      if (ValuesWith(skill, {mod}) == ValuesWith(skill, {}))
        useless.insert(mod.chosen + " on " + mod.skill_name);
    }
  }
  EXPECT_TRUE(useless.empty()) << Join({useless.begin(), useless.end()}, ", ");
}

TEST(Rules, AffinityFavoursItsSkillsAndNothingOwnedOrMasteredIsOffered) {
  Random random(1);
  std::vector<SkillData> owned(2);
  // Meteor is fully mastered at 10, while Kick at 9 has one step left.
  owned[0].skillName = "Meteor";
  owned[0].mastery = 10;
  owned[1].skillName = "Kick";
  owned[1].mastery = 9;
  std::map<std::string, int> seen;
  for (int i = 0; i < 1500; ++i) {
    for (const SkillCard& card : RollNewSkills(random, owned, "Uruk", 1)) ++seen[card.name];
  }
  // contains must be asked before any use of [], which would add the name it looks for.
  EXPECT_FALSE(seen.contains("Meteor"));
  EXPECT_GT(seen["Cleave"], 1.4 * seen["Blizzard"]);
  const auto upgrades = RollUpgrades(random, owned, "Uruk");
  // Only Kick can still rise, from 9 to 10.
  ASSERT_EQ(upgrades.size(), 1);
  EXPECT_EQ(upgrades[0].mastery, 10);
}

TEST(Rules, AGrownPetHasBredTwiceAndCanInherit) {
  Random random(1);
  PetData pet = MakeEgg(random, "Cerberus", 10);
  // Gives the egg a parent, so that it has someone to inherit from.
  pet.parent1 = 7;
  // One point past what level 30 needs, so the pet must stop at exactly 30. The list holds the
  // skills it may inherit.
  GrowPet(random, pet, PetData::GetXpForLevel(30) + 1, {"Fireball", "Sting"});
  EXPECT_EQ(std::tuple(pet.level, pet.levelup, pet.breeds_left), std::tuple(30, 30, 2));
  EXPECT_EQ(pet.skill4, "Sting");
  const auto skills = SkillsOf(pet);
  // Four different skills, so the inherited one repeats none of the pet's own.
  EXPECT_EQ(std::set(skills.begin(), skills.end()).size(), 4);
}

// A player who clears one stage more every three runs and then stalls at the boss of the fifth, as
// the ordinary player of the balance journey does, sees each mode open a few runs after the one
// before it, and the last within thirty runs.
TEST(Rules, TheModesOpenOneAfterAnotherWithinThirtyRuns) {
  std::map<int, int> runThatReached;
  for (int run = 1, xp = 0; run <= 30; ++run) {
    // The stage is 1 for runs 1 and 2, 2 from run 3, and 5 from run 12 on, where min holds it.
    xp += SurvivorPurse(std::min(1 + run / 3, 5), 0).xp;
    // Starts from level 2 each time, but emplace keeps an existing entry, so each level remembers
    // the first run that reached it.
    for (int level = 2; level <= LevelForXp(xp); ++level) runThatReached.emplace(level, run);
  }
  EXPECT_EQ(runThatReached.at(2), 1);
  int previous = 1;
  for (const char* mode : {"Worldboss", "Competitive", "Arena", "Survival", "Draft"}) {
    const auto reached = runThatReached.find(Cst::levelsThatUnlockSomething.At(mode));
    ASSERT_NE(reached, runThatReached.end()) << mode << " stays shut for thirty runs";
    const int run = reached->second;
    // If one mode opens with run 5, the next has to open between runs 7 and 13.
    EXPECT_TRUE(run >= previous + 2 && run <= previous + 8) << mode << " opens with run " << run;
    previous = run;
  }
}

}  // namespace
}  // namespace tharn::server
