/*
 * Builds single skills without a battle and compares the finished values with numbers written out
 * here. Small helpers set up a SkillRules object, run SkillVariables on it and hand back the
 * result; name, mastery and mods must be in place before that call. Some tests follow a skill
 * through its masteries and kinds of caster, others lay mods, account bonuses and slot choices on
 * top. Tables of cases name the field to check by a pointer to member, so that one loop can read
 * many fields. The tests of an equipped Slash start from the same user record, which their fixture
 * makes anew for each.
 */
#include <gmock/gmock.h>

#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

using enum CasterKind;
using S = SkillDefinition;

// A null user leaves out account bonuses and equipment, so the result rests on name, mastery and
// caster alone.
SkillRules Built(std::string_view name, int mastery = 1, const CasterSnapshot& caster = {}) {
  SkillRules skill(name, mastery);
  skill.SkillVariables(nullptr, {}, {.caster = caster});
  return skill;
}

// dbMods has to be filled before SkillVariables runs, as the build works the mod into the values.
// With one mod per build, a changed value can be put down to its key.
SkillRules Modded(std::string_view name, int mastery, const std::string& key, float amount) {
  SkillRules skill(name, mastery);
  skill.dbMods = {{.amount = amount, .chosen = key}};
  skill.SkillVariables(nullptr);
  return skill;
}

CasterSnapshot Boss(const std::string& type, int tier) { return {Guardian, type, tier}; }

TEST(SkillTable, EverySkillHasARowThatNeverGetsWorseWithMastery) {
  for (const std::string_view name : Cst::ALL_SKILLS_PLAYERS) {
    // Each mastery from 2 to 11 is held against the one below it, ten steps for a skill. Equal
    // neighbours pass, so a step may leave a value alone; a step backwards fails.
    for (int mastery = 2; mastery <= 11; ++mastery) {
      SCOPED_TRACE(testing::Message() << name << " " << mastery);
      const SkillRules before = Built(name, mastery - 1);
      const SkillRules after = Built(name, mastery);
      EXPECT_NE(after.MainType(), "");
      EXPECT_GT(after.baseCooldown, 0);
      EXPECT_LE(after.baseCooldown, before.baseCooldown);
      EXPECT_GE(after.numberOfInstances, before.numberOfInstances);
      // For these fields more is better, while the cooldown above is compared the other way round.
      // numberOfInstances stands apart because it is a whole number and the list holds pointers to
      // float members.
      for (const auto value : {&S::rangeMod, &S::aoeMod, &S::damageMod, &S::durationMod,
                               &S::stunMod, &S::flatBuffAmount, &S::slowAmount, &S::lifesteal}) {
        EXPECT_GE(after.*value, before.*value);
      }
    }
  }
}

TEST(SkillTable, LaddersAndVariantsArriveAtTheirValues) {
  // Each row checks one field of one build, and {} as the caster is the default CasterSnapshot. A
  // lower travelingSpeed is a faster one: Grapple at mastery 10 has 0.01, and its perk line
  // promises x2.
  const struct {
    const char* name;
    int mastery;
    CasterSnapshot caster;
    float S::* value;
    float expected;
  } cases[] = {
      {"Teleport", 9, {}, &S::baseCooldown, 6},
      {"Kick", 10, {}, &S::stunMod, 30},
      {"Kick", 10, {}, &S::KBBaseTime, 2.3f},
      {"Bloody Bite", 9, {}, &S::lifesteal, 1},
      {"Frost Nova", 9, {}, &S::slowAmount, 2.6f},
      {"Static Field", 9, {}, &S::durationMod, 1.5f},
      {"Surge", 9, {}, &S::KBBaseTime, 0.8f},
      {"Grapple", 10, {}, &S::travelingSpeed, 0.01f},
      {"Smoke", 9, {}, &S::baseCooldown, 6},
      {"Shield", 5, {}, &S::flatBuffAmount, 9},
      {"Blink", 4, {}, &S::baseCooldown, 7},
      {"Dodge", 1, {}, &S::castTimeMod, 0},
      {"Slash", 1, {Demon}, &S::stunMod, 0},
      {"Slash", 1, {Demon}, &S::aoeMod, 0.54f},
      {"Sting", 1, {Demon, "wasp", 5}, &S::baseCooldown, 5.7f},
      {"Sting", 1, {Pet}, &S::baseCooldown, 7.7f},
      {"Smoke", 1, {Player}, &S::aoeMod, 2.2f},
      {"Dark Matter", 1, {Player}, &S::baseCooldown, 0},
      {"Fireball", 1, Boss("Cerberus", 10), &S::timeToActivation, 0.12f},
      {"Fireball", 1, Boss("Cerberus", 20), &S::travelingSpeed, 0.02f},
      {"Fireball", 1, Boss("Vulpyro", 1), &S::recoveryTimeMod, 1},
      {"Teleport", 1, Boss("Medusa", 1), &S::recoveryTimeMod, 0.25f},
      {"Shield", 1, Boss("Scutarius", 1), &S::castTimeMod, 0.8f},
      {"Shield", 1, Boss("Scutarius", 1), &S::recoveryTimeMod, 0},
      {"Implode", 1, Boss("Medusa", 7), &S::timeBetweenInstances, 1.3f},
      {"Implode", 1, Boss("Medusa", 14), &S::timeToActivation, 0.6f},
      {"Implode", 1, Boss("Medusa", 20), &S::timeBetweenInstances, 0.6f},
      {"Fireball", 1, Boss("Cerberus", 10), &S::travelingSpeed, 0.03f},
      {"Fireball", 1, Boss("Cerberus", 20), &S::timeToActivation, 0.05f},
      {"Fireball", 1, Boss("Luci", 5), &S::rangeMod, 2.5f},
      {"Slash", 1, Boss("Glacius", 3), &S::timeBetweenInstances, 0.5f},
      {"Slash", 1, Boss("Cerberus", 30), &S::baseCooldown, -1},
      {"Wildfire Rush", 5, Boss("Cerberus", 4), &S::flatBuffAmount, 100},
      {"Wildfire Rush", 5, Boss("Vulpyro", 4), &S::flatBuffAmount, 40},
      {"Wildfire Rush", 1, Boss("Cerberus", 5), &S::durationMod, 5},
      {"Shield", 1, Boss("Scutarius", 9), &S::durationMod, 1.5f},
      {"Smoke", 1, Boss("Cerberus", 5), &S::durationMod, 2.6f},
      {"Hellfire", 1, Boss("Vulpyro", 2), &S::slowAmount, 0},
      {"Crush", 1, {Demon}, &S::damageMod, 2},
      {"Detonate", 1, {Pet}, &S::castTimeMod, 1.4f},
      {"Poison Cloud", 1, {Pet}, &S::multiHitResetTime, 1},
      {"Teleport", 10, {}, &S::baseCooldown, 6},
      {"Blizzard", 10, {}, &S::baseCooldown, 8},
      {"Hellfire", 10, {}, &S::baseCooldown, 8},
      {"Detonate", 9, {}, &S::castTimeMod, 1.5f},
      {"Bolt", 10, {}, &S::baseCooldown, 3.5f},
      {"Bolt", 6, {}, &S::timeToActivation, 0.2f},
      {"Implode", 9, {}, &S::timeBetweenInstances, 1.1f},
      {"Heal", 6, {}, &S::timeBetweenInstances, 1},
      {"Meteor", 9, {}, &S::timeToActivation, 1},
      {"Arctic Mist", 4, {}, &S::slowAmount, 1.55f},
      {"Arctic Mist", 10, {}, &S::flatDuration, 4},
      {"Poison Cloud", 5, {}, &S::rangeMod, 1.6f},
      {"Fire Trap", 9, {}, &S::durationMod, 5.5f},
      {"Lightning Wall", 7, {}, &S::rangeMod, 2.1f},
      {"Fireball", 10, {}, &S::rangeMod, 3},
      {"Wildfire Rush", 2, {}, &S::flatBuffAmount, 20},
      {"Electric Shield", 10, {}, &S::flatBuffAmount, 25},
      {"Electric Shield", 10, {}, &S::baseCooldown, 8},
      {"Smoke", 10, {}, &S::durationMod, 1.2f},
  };
  for (const auto& [name, mastery, caster, value, expected] : cases) {
    EXPECT_NEAR(Built(name, mastery, caster).*value, expected, 1e-5f) << name;
  }
  // Whole numbers do not fit the table's float column, so they are checked one by one.
  EXPECT_EQ(Built("Hellfire", 12).numberOfInstances, 51);
  EXPECT_EQ(Built("Blizzard", 10).numberOfInstances, 36);
  EXPECT_EQ(Built("Fireball", 10).numberOfInstances, 4);
  EXPECT_EQ(Built("Lightning Wall", 10).maxPierce, S::kUnlimitedPierce);
  EXPECT_EQ(Built("Fireball", 10).maxPierce, 7);
  EXPECT_EQ(Built("Slash", 1, Boss("Glacius", 3)).numberOfInstances, 2);
  EXPECT_EQ(Built("Slash", 1, Boss("Glacius", 2)).numberOfInstances, 1);
  EXPECT_EQ(Built("Slash", 1, Boss("Laminex", 5)).numberOfInstances, 3);
  EXPECT_EQ(Built("Fireball", 1, Boss("Cerberus", 10)).numberOfInstances, 8);
  EXPECT_EQ(Built("Fireball", 1, Boss("Luci", 5)).numberOfInstances, 10);
  EXPECT_EQ(Built("Heal", 2, Boss("Cerberus", 9)).numberOfInstances, 3);
  EXPECT_EQ(Built("Spiral", 1, Boss("Luci", 3)).numberOfInstances, 4);
  EXPECT_EQ(Built("Meteor", 1, Boss("Luci", 3)).numberOfInstances, 25);
  // A variant may replace the mastery that was asked for, upwards or downwards, depending on the
  // guardian: Cerberus turns Charge 3 into 4 and Wildfire Rush 5 into 2, while Vulpyro keeps the
  // 5. After a build, go by skill.mastery and not by the argument.
  EXPECT_EQ(Built("Charge", 3, Boss("Cerberus", 1)).mastery, 4);
  EXPECT_EQ(Built("Wildfire Rush", 5, Boss("Cerberus", 1)).mastery, 2);
  EXPECT_EQ(Built("Wildfire Rush", 5, Boss("Vulpyro", 1)).mastery, 5);
  // Set to no cast time by its variant, it is instant without the quick recovery of the instant.
  EXPECT_TRUE(Built("Fireball", 1, Boss("Vulpyro", 1)).HasType("instant"));
  EXPECT_FALSE(Built("Shield", 1, Boss("Scutarius", 1)).HasType("instant"));
  EXPECT_EQ(Built("Arctic Mist", 2, Boss("Glacius", 1)).mastery, 5);
  EXPECT_EQ(Built("Arctic Mist", 2, Boss("Vulpyro", 1)).mastery, 2);
}

// A card announces a gain in words only while no stronger line has taken its place.
TEST(SkillTable, PerkLinesHoldForTheirMasteries) {
  using enum SkillPerk;
  using Line = std::pair<SkillPerk, std::string_view>;
  // The pairs hold views of the formats, while the SkillRules built here is gone once the loop
  // ends, so the formats have to point to text that outlives it.
  const auto lines = [](std::string_view name, int mastery) {
    std::vector<Line> shown;
    for (const PerkLine& line : Built(name, mastery).perks)
      shown.emplace_back(line.perk, line.format);
    return shown;
  };
  const Line range{BiggerRange, "{0}"}, area{BiggerArea, "{0}"};
  const struct {
    const char* name;
    int mastery;
    // Compared as a whole vector, so the order and number of lines count too. The formats are raw,
    // with {0} and {1} not yet filled in. Fireball shows one line giving way to the next: plain at
    // 3, II at 5, III at 7, none at 8 and 9, IV at 10.
    std::vector<Line> expected;
  } cases[] = {
      {"Fireball", 3, {range}},
      {"Fireball", 5, {{BiggerRange, "{0} II"}}},
      {"Fireball", 7, {{BiggerRange, "{0} III"}}},
      {"Fireball", 8, {}},
      {"Fireball", 9, {}},
      {"Fireball", 10, {{BiggerRange, "{0} IV"}}},
      {"Vortex", 3, {{ExplodesAtTheEnd, "{0} (150% {1})"}}},
      {"Vortex",
       7,
       {{ExplodesAtTheEnd, "{0} (150% {1})"},
        range,
        {BackToYou, "<b>{0}</b>"},
        {TravelsFaster, "<b>{0}</b>"}}},
      {"Vortex",
       8,
       {{ExplodesAtTheEnd, "{0} (150% {1})"},
        {BackToYou, "<b>{0}</b>"},
        {TravelsFaster, "<b>{0} II</b>"}}},
      {"Vortex",
       9,
       {{ExplodesAtTheEnd, "{0} (150% {1})"},
        {BackToYou, "<b>{0}</b>"},
        {TravelsFaster, "<b>{0} II</b>"},
        {BiggerRange, "{0} II"}}},
      {"Dodge", 4, {{JumpsAway, "{0}"}, {BoostOfSpeed, "{0}"}}},
      {"Dodge", 5, {{JumpsAway, "{0}"}, {BoostOfSpeed, "{0} II"}}},
      {"Jump Attack", 2, {{BoostOfSpeed, "{0}"}}},
      {"Jump Attack", 5, {{BoostOfSpeed, "{0} II"}, {JumpBehindTarget, "{0}"}}},
      {"Charge", 4, {range, {MoveFaster, "{0}"}}},
      {"Charge", 9, {range, {MoveFaster, "{0} II"}}},
      {"Charge", 10, {range, {MoveFaster, "{0} III"}}},
      {"Arctic Mist", 9, {range, area}},
      {"Arctic Mist", 10, {range, {BiggerArea, "{0} II"}}},
      {"Poison Cloud", 10, {range, {BiggerArea, "{0} II"}}},
      {"Static Field", 10, {range, {MultiHit, "{0}"}, area}},
      {"Implode", 4, {{AttractsEnemiesToCenter, "{0}"}, range, area}},
      {"Grapple", 9, {{CatchesEnemies, "{0}"}, range, {TravelsFaster, "<b>{0}</b> x1.5"}}},
      {"Grapple", 10, {{CatchesEnemies, "{0}"}, range, {TravelsFaster, "<b>{0}</b> x2"}}},
      {"Surge", 5, {{MultiHit, "{0}"}, range}},
      {"Fire Trap", 7, {{ActivatesFaster, "{0}"}}},
      {"Smoke", 1, {{Invisibility, "<b>{0}</b>"}}},
      {"Wildfire Rush", 10, {}},
  };
  for (const auto& [name, mastery, expected] : cases) {
    EXPECT_EQ(lines(name, mastery), expected) << name << " " << mastery;
  }
}

// The account's bonuses for a tag count for the tags that a row starts with, and not for those that
// its ladder adds, nor for the skills that only enemies and pets cast.
TEST(SkillTable, TagBonusesCountOnlyTheRowsOwnTags) {
  const auto built = [](std::string_view name, int mastery, const std::string& tag) {
    UserData user;
    user.typesThatHavePlus1Mastery = {{tag, 1}};
    SkillRules skill(name, mastery);
    skill.SkillVariables(&user);
    return skill;
  };
  // Kick's row does not start with "360", so that bonus leaves it at 4. "force" does count and
  // lifts it to 5, where the ladder adds "360".
  EXPECT_EQ(built("Kick", 4, "360").mastery, 4);
  EXPECT_FALSE(built("Kick", 4, "360").HasType("360"));
  EXPECT_TRUE(built("Kick", 4, "force").HasType("360"));
  EXPECT_EQ(built("Kick", 4, "force").aoeMod, 2.2f);
  EXPECT_EQ(built("Crush", 2, "debuff").mastery, 2);
  // Teleport has instinct at mastery 10, so the flag tells whether the bonus took it up from 9:
  // "movement" does, "instinct" does not.
  EXPECT_FALSE(built("Teleport", 9, "instinct").instinct);
  EXPECT_TRUE(built("Teleport", 9, "movement").instinct);
  EXPECT_EQ(built("Blink", 4, "movement").baseCooldown, 7);
  EXPECT_EQ(built("Poison Cloud", 4, "all").mastery, 4);
}

TEST(SkillBuild, TypesDecideSoundsAnimationAndAim) {
  EXPECT_TRUE(Built("Frost Nova").HasType("instant"));
  EXPECT_TRUE(Built("Teleport", 10).instinct);
  EXPECT_EQ(Built("Slash").soundOnHit, "stab");
  EXPECT_EQ(Built("Frost Nova").soundOnHit, "");
  EXPECT_EQ(Built("Jump Crush").charaAnim, "move");
  EXPECT_EQ(Built("Bolt", 1, Boss("Vulpyro", 1)).charaAnim, "attack");
  EXPECT_FALSE(Built("Smoke", 1, {Player}).needsTarget);
  EXPECT_TRUE(Built("Smoke", 1, {Pet}).needsTarget);

  const SkillRules icy = Built("Crush", 2, {.kind = Player, .glaciusTouch = true});
  EXPECT_TRUE(icy.HasType("ice"));
  EXPECT_EQ(icy.slowDuration, 9);
}

TEST(SkillBuild, ModsActOnTheFinishedRow) {
  EXPECT_FLOAT_EQ(Modded("Teleport", 7, "cooldown", 0.1f).baseCooldown, 6.3f);
  EXPECT_FLOAT_EQ(Modded("Shield", 2, "power", 0.5f).flatBuffAmount, 9);
  // The fraction of a mod is dropped and not rounded: 1.9 makes one Fireball into two, not three.
  EXPECT_EQ(Modded("Fireball", 1, "instances", 1.9f).numberOfInstances, 2);
  // Fireball has no slow of its own, and more time alone would do nothing for it, so the mod
  // brings an amount of 0.2 along. In the same way slowAmount brings a duration of 3, which the
  // next test checks.
  EXPECT_EQ(Modded("Fireball", 1, "slowTime", 2).slowAmount, 0.2f);
  EXPECT_EQ(Modded("Lightning Wall", 9, "pierce", 1).maxPierce, 9);
  // Unlimited pierce is a marker and not a count: adding 1 to -1 would give 0, so the mod has to
  // leave it alone.
  EXPECT_EQ(Modded("Lightning Wall", 10, "pierce", 1).maxPierce, -1);
}

// The server names a mod by its key, so each key must reach its own value.
TEST(SkillBuild, EachModKeyChangesItsValue) {
  // Each row gives one mod to a skill of mastery 1. "slowAmount" comes twice because it reaches
  // two fields. "special" and "nonsense" leave damageMod at 1, where "power" made it 1.5, so a key
  // without a value of its own is passed over without harm to the build.
  const struct {
    const char* name;
    const char* key;
    float amount;
    float S::* value;
    float expected;
  } cases[] = {
      {"Fireball", "power", 0.5f, &S::damageMod, 1.5f},
      {"Heal", "power", 0.2f, &S::healMod, 0.9f},
      {"Fireball", "slowAmount", 0.3f, &S::slowAmount, 0.3f},
      {"Fireball", "slowAmount", 0.3f, &S::slowDuration, 3},
      {"Fireball", "kbSpeed", 2, &S::KBSpeed, 12},
      {"Fireball", "kbTime", 0.5f, &S::KBBaseTime, 0.5f},
      {"Fireball", "stun", 1, &S::stunMod, 2},
      {"Fireball", "range", 0.5f, &S::rangeMod, 2.1f},
      {"Fireball", "aoe", 1, &S::aoeMod, 1.4f},
      {"Fireball", "duration", 0.5f, &S::durationMod, 1.5f},
      {"Heal", "delay", 0.25f, &S::timeToActivation, 0.6f},
      {"Fireball", "castSpeed", 0.2f, &S::castTimeMod, 0.44f},
      {"Fireball", "projSpeed", 0.3f, &S::travelingSpeed, 0.0175f},
      {"Fireball", "lifesteal", 0.1f, &S::lifesteal, 0.1f},
      {"Frost Nova", "castSpeed", 0.5f, &S::castTimeMod, 0},
      {"Fireball", "special", 3, &S::damageMod, 1},
      {"Fireball", "nonsense", 3, &S::damageMod, 1},
  };
  for (const auto& [name, key, amount, value, expected] : cases) {
    EXPECT_NEAR(Modded(name, 1, key, amount).*value, expected, 1e-5f) << name << " " << key;
  }
  EXPECT_TRUE(Modded("Frost Nova", 1, "castSpeed", 0.5f).instant);
}

TEST(SkillBuild, NothingCarriesOverFromAnEarlierBuild) {
  SkillRules skill = Modded("Vortex", 5, "kbSpeed", 3);
  // The mod is still in dbMods, so this build applies it again, but to the row's value and not to
  // the last result: 13 stays 13, where adding 3 once more would give 16.
  skill.SkillVariables(nullptr);
  EXPECT_EQ(skill.KBSpeed, 13);

  // The same object now takes three more names and keeps its mod throughout. What is checked
  // afterwards must be Fireball's own, so whatever Vortex, Arctic Mist or Charge had set must have
  // been reset by the build.
  for (const char* name : {"Arctic Mist", "Charge", "Fireball"}) {
    skill.skillName = name;
    skill.SkillVariables(nullptr);
  }
  EXPECT_FALSE(skill.backToCaster);
  EXPECT_EQ(skill.multiHitResetTime, 0);
  EXPECT_EQ(skill.charaAnim, "cast");
}

class OwnedSlash : public testing::Test {
 protected:
  // The record puts Slash in slot 6 with mastery 4 and a stun mod of 2, and an item adds 5 to its
  // stun. The 9 belongs to Kick and would show in the sums if skill_name were ignored.
  OwnedSlash() {
    user.equippedSkills = {{.slotEquipped = 6,
                            .mastery = 4,
                            .skillName = "Slash",
                            .mods = {{.amount = 2, .chosen = "stun"}}}};
    user.itemMods = {{.amount = 5, .chosen = "stun", .skill_name = "Slash"},
                     {.amount = 9, .chosen = "stun", .skill_name = "Kick"}};
  }

  UserData user;
  SkillRules skill{"Slash"};
};

// The stun adds up from 1 for the row, 5 for the item and 2 for the record's mod. Test mode leaves
// it at 1, a plain build makes 1 + 5 = 6, and updateValues makes 8 and brings the record's mastery
// of 4. The calls share one object, so those that must not show the record come before the one
// that takes it.
TEST_F(OwnedSlash, TakesItsRecordOnlyWhenAskedAndNeverInTestMode) {
  skill.SkillVariables(&user, {.updateValues = true}, {.testMode = true});
  EXPECT_EQ(std::pair(skill.mastery, skill.stunMod), std::pair(1, 1.f));
  skill.SkillVariables(&user);
  EXPECT_EQ(std::pair(skill.mastery, skill.stunMod), std::pair(1, 6.f));
  skill.SkillVariables(&user, {.updateValues = true});
  EXPECT_EQ(std::pair(skill.mastery, skill.stunMod), std::pair(4, 8.f));
  EXPECT_TRUE(skill.autocast);
  EXPECT_EQ(skill.ModPrice(), 800);
}

TEST_F(OwnedSlash, APreviewedModLeavesMasteryAlone) {
  const ModData preview{.amount = 10, .chosen = "stun"};
  // A preview takes the record's mastery and mod even without updateValues. With -1 the previewed
  // mod is not counted, which leaves 1 + 5 + 2 = 8; with 1 it is, which makes 18. Mastery stays at
  // 4 both times instead of going to 3 or 5.
  skill.SkillVariables(&user, {.masteryAlteration = -1, .modData = &preview});
  EXPECT_EQ(std::pair(skill.mastery, skill.stunMod), std::pair(4, 8.f));
  skill.SkillVariables(&user, {.masteryAlteration = 1, .modData = &preview});
  EXPECT_EQ(std::pair(skill.mastery, skill.stunMod), std::pair(4, 18.f));
}

TEST_F(OwnedSlash, GainsMasteryAndLevelsFromEquipment) {
  user.thunderFury = true;
  user.typesThatHavePlus1Mastery = {{"electric", 1}, {"fire", 3}};
  user.typesThatHavePlus1 = {{"all", 1}, {"cut", 2}};
  user.skillMasteryBonuses = {{"Slash", 4}, {"Kick", 8}};
  skill.SkillVariables(&user, {.updateValues = true});
  EXPECT_EQ(skill.trueMastery, 4);
  // trueMastery keeps the record's 4, while mastery also takes in the bonus for "electric": 4 + 1
  // = 5. The 3 for "fire" do not reach this skill.
  EXPECT_EQ(skill.mastery, 5);
  EXPECT_EQ(skill.numberOfInstances, 3);
  EXPECT_EQ(skill.level, 8);
}

TEST(SkillBuild, AutocastDependsOnSlotKindAndPreference) {
  const auto autocasts = [](const char* name, int slot, bool fullAuto, bool switched = false,
                            bool pointer = false) {
    UserData user;
    user.fullAuto = fullAuto;
    SkillRules skill(name);
    // The slot has to be set before the build, which decides on autocast.
    skill.slotEquipped = slot;
    skill.SkillVariables(&user, {.switchInGame = switched},
                         {.owner = &user, .usesPointer = pointer});
    return skill.autocast;
  };
  // With fullAuto off, Bolt casts itself from slot 5 but not from slot 4; with it on, from slot 1
  // too. Grapple does not, even from slot 5 with fullAuto on. Shield needs no preference in slot
  // 1, yet stays manual in the ultimate slot.
  EXPECT_FALSE(autocasts("Bolt", 4, false));
  EXPECT_TRUE(autocasts("Bolt", 5, false));
  EXPECT_TRUE(autocasts("Bolt", 1, true));
  EXPECT_FALSE(autocasts("Grapple", 5, true));
  EXPECT_TRUE(autocasts("Shield", 1, false));
  EXPECT_FALSE(autocasts("Shield", Cst::ULTIMATE_SLOT, true));
  EXPECT_TRUE(autocasts("Bolt", 7, false, true));
  EXPECT_FALSE(autocasts("Bolt", 8, true, true, true));
  // The same Shield casts itself for a player from slot 1, but not for a guardian.
  EXPECT_FALSE(Built("Shield", 1, Boss("Scutarius", 1)).autocast);
}

}  // namespace
}  // namespace tharn
