/*
 * Checks the numbers a skill ends up with once it is built from a name and a mastery: damage,
 * healing, ranges, times, instance counts and spacing. SkillVariables runs first with the account
 * or the caster, then UpdateValues works out the final values; some tests change types or
 * modifiers between the two, or run UpdateValues again. The plain cases go through one helper,
 * which reads a shared user that the test has altered beforehand. Many expectations are spelled
 * out as formulas, so that a failure points to the factor that moved.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>

#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

// GoogleTest builds a new fixture for each test, so bonuses put on the user in one test never
// reach another.
class SkillValuesTest : public testing::Test {
 protected:
  SkillValuesTest() { user.UpdateFields(false); }

  // The slot must be set before UpdateValues, which applies the slot's rules. The skill is
  // returned with its results worked out, so a later change to the user shows only after another
  // UpdateValues.
  SkillRules Final(std::string_view name, int mastery = 1, int slot = 1, bool isChoice = false) {
    SkillRules skill(name, mastery);
    skill.slotEquipped = slot;
    skill.SkillVariables(&user);
    skill.UpdateValues(&user, isChoice);
    return skill;
  }

  UserData user;
};

TEST_F(SkillValuesTest, MasteryAndLevelGrowWhatSuitsTheKindOfSkill) {
  const std::pair<int, float> levelBonuses[] = {
      {1, 0}, {2, 1}, {3, 2.2f}, {10, 13.1f}, {20, 34.3f}};
  for (const auto& [level, bonus] : levelBonuses)
    EXPECT_FLOAT_EQ(SkillRules::LevelBonus(level), bonus);

  // Power acts as a percentage on top: 50 makes the factor 1.5 for damage and healing. Fireball
  // then gives 1.5 * 6 = 9 at mastery 1 and 1.5 * 16 = 24 at mastery 6.
  user.power = 50;
  EXPECT_FLOAT_EQ(Final("Fireball").damage, 1.5f * 6);
  EXPECT_FLOAT_EQ(Final("Fireball", 6).damage, 1.5f * (6 + 2 * 5));
  EXPECT_FLOAT_EQ(Final("Heal", 6).heal, 0.75f * 1.5f * (8 + 2 * 5));
  // The inner 1.5 is not the power but the mastery factor, 1 + 0.1 for each step past the first.
  // Five steps give 2.4 * (2.5 + 0.3 * 1.5 * 5) = 11.4.
  EXPECT_FLOAT_EQ(Final("Shield", 6).duration, 2.4f * (2.5f + 0.3f * 1.5f * 5));
  EXPECT_FLOAT_EQ(Final("Teleport", 6).range, 12 + 2.1f * 1.5f * 5);
  EXPECT_FLOAT_EQ(Final("Jump Attack", 6).range, 1.1f * (12 + 1.5f * 1.5f * 5));
  user.skillMasteryBonuses = {{"Fireball", 2}};
  // Mastery that comes from a bonus grows differently from the skill's own: two extra steps add
  // 2.2, the figure the table above has for level 3.
  EXPECT_FLOAT_EQ(Final("Fireball").damage, 1.5f * (6 + 2.2f));
}

// In floats a share of a sum is not the sum of the shares, and a card may round either way.
TEST_F(SkillValuesTest, LevelAndMasteryGiveTheirSharesApart) {
  const SkillRules shield = Final("Shield", 4);
  // EXPECT_EQ compares to the last bit, so the order of the sum matters: the mastery share first,
  // then the base, then the flat bonus.
  EXPECT_EQ(shield.duration, shield.durationMod * ((0.3f * 1.3f) * 3 + 2.5f + shield.flatDuration));
  const SkillRules jump = Final("Jump Attack", 10);
  EXPECT_EQ(jump.range, jump.rangeMod * ((1.5f * 1.9f) * 9 + 12 + jump.flatRange));
  // Damage climbs faster than range: at mastery 10 its factor is 1 + 0.2 * 9 = 2.8, where the
  // range has 1 + 0.1 * 9 = 1.9.
  EXPECT_EQ(jump.damage, jump.damageMod * ((0.7f * 2.8f) * 9 + 5 + jump.flatDamage));
  const SkillRules teleport = Final("Teleport", 10);
  EXPECT_EQ(teleport.range, teleport.rangeMod * ((2.1f * 1.9f) * 9 + 12 + teleport.flatRange));
}

TEST_F(SkillValuesTest, BonusesReachOnlyTheirTypes) {
  user.globalPlusInstances = {{"all", 1}, {"fire", 2}};
  user.globalProjectilePierce = {{"all", 2}};
  user.globalCastSpeed = {{"fire", 100}};
  user.globalBuffAmount = {{"all", 100}};
  user.targettedCDReduce = {{"Teleport", 12}};

  // Bonuses for "all" and for a matching type add up: 1 + 1 + 2 = 4 for Fireball, while Bolt gets
  // only the 1 for "all". Wildfire Rush stays single in spite of both.
  EXPECT_EQ(Final("Fireball").finalNumberOfInstances, 4);
  EXPECT_EQ(Final("Bolt").finalNumberOfInstances, 2);
  EXPECT_EQ(Final("Wildfire Rush").finalNumberOfInstances, 1);
  EXPECT_EQ(Final("Fireball").finalMaxPierce, 2);
  EXPECT_EQ(Final("Lightning Wall").finalMaxPierce, 2);
  EXPECT_TRUE(Final("Fireball").instant);
  EXPECT_FLOAT_EQ(Final("Bolt").castTime, 0.4f);
  EXPECT_FLOAT_EQ(Final("Smoke").duration, 5);
  // The cooldown is not held at zero: a targeted reduction of 12 leaves it at -2.
  EXPECT_EQ(Final("Teleport").cooldown, -2);
}

TEST_F(SkillValuesTest, WithoutAnAccountTheCasterGivesTheStats) {
  CasterSnapshot caster{.kind = CasterKind::Player, .power = 100, .cdreduc = 150, .bodySize = 4};
  SkillRules skill("Slash");
  // With a null user the same snapshot goes to both calls. Its power of 100 doubles the damage to
  // 0.7 * 2 * 7 = 9.8, and its body size of 4 multiplies the area.
  skill.SkillVariables(nullptr, {}, {.caster = caster});
  skill.UpdateValues(nullptr, false, caster);
  EXPECT_FLOAT_EQ(skill.damage, 0.7f * 2 * 7);
  EXPECT_FLOAT_EQ(skill.cooldown, 2.5f);
  EXPECT_FLOAT_EQ(skill.aoe, 3 * 0.9f * 4);
  EXPECT_FLOAT_EQ(skill.castTime, 0.1f);

  // A shade deals a quarter of the damage, 2.45 instead of 9.8, and does not stun.
  caster.isShade = true;
  skill.UpdateValues(nullptr, false, caster);
  EXPECT_FLOAT_EQ(skill.damage, 0.7f * 2 * 7 / 4);
  EXPECT_EQ(skill.stunTime, 0);
}

TEST_F(SkillValuesTest, UnlimitedPierceStaysUnlimited) {
  user.globalProjectilePierce = {{"projectile", 1}};
  const CasterSnapshot boss{.kind = CasterKind::Guardian, .user = &user};
  SkillRules skill("Sting");
  skill.SkillVariables(nullptr, {}, {.caster = boss});
  skill.UpdateValues(nullptr, false, boss);
  // -1 stands for no limit, so simply adding the bonus of 1 would turn it into 0, which is no
  // piercing. The bonus is found through the snapshot's user, as the account passed is null.
  EXPECT_EQ(skill.finalMaxPierce, -1);
}

TEST_F(SkillValuesTest, SpecialSlotsChangeASkillExceptOnOffers) {
  const SkillRules plain = Final("Fireball");
  const SkillRules ultimate = Final("Fireball", 1, Cst::ULTIMATE_SLOT);
  EXPECT_FLOAT_EQ(ultimate.damage, plain.damage * 2.4f);
  EXPECT_EQ(ultimate.finalMaxPierce, -1);
  // With isChoice set the slot is ignored, so an offer shows the plain damage whichever slot it
  // names.
  EXPECT_EQ(Final("Fireball", 1, Cst::ULTIMATE_SLOT, true).damage, plain.damage);

  const SkillRules breaker = Final("Fireball", 1, Cst::COMBOBREAKER_SLOT);
  // Eight instances at 0.075 each come to 0.6 of the plain damage if all of them hit.
  EXPECT_FLOAT_EQ(breaker.damage, plain.damage * 0.075f);
  EXPECT_EQ(breaker.finalNumberOfInstances, 8);
  EXPECT_EQ(breaker.stunTime, 21);
  EXPECT_TRUE(breaker.instant && breaker.instinct && breaker.breaksStun);
  EXPECT_EQ(Final("Hellfire", 1, Cst::COMBOBREAKER_SLOT).finalNumberOfInstances, 10);
  // At power 1000 the healing rule alone would give 0.75 * 11 * 8 = 66; in this slot it comes to
  // exactly 40.
  user.power = 1000;
  EXPECT_EQ(Final("Heal", 1, Cst::COMBOBREAKER_SLOT).heal, 40);
}

TEST_F(SkillValuesTest, EveryPassStartsFromTheDefinition) {
  SkillRules mist = Final("Arctic Mist", 1, Cst::COMBOBREAKER_SLOT);
  // The second pass must not build on the results of the first, or the duration of 1.5 would be
  // shortened once more.
  mist.UpdateValues(&user, false);
  EXPECT_EQ(mist.finalNumberOfInstances, 4);
  EXPECT_EQ(mist.duration, 1.5f);
  EXPECT_EQ(mist.multiHitResetTime, 0);

  // Instant only while it breaks combos.
  SkillRules fireball = Final("Fireball", 1, Cst::COMBOBREAKER_SLOT);
  fireball.slotEquipped = 1;
  fireball.UpdateValues(&user, false);
  EXPECT_FALSE(fireball.instant);
  EXPECT_GT(fireball.castTime, 0);

  SkillRules bolt = Final("Bolt", 3);
  user.aoe = 100;
  // The spacing follows the area, so both have to be worked out anew when the user's area bonus
  // changes.
  bolt.UpdateValues(&user, false);
  EXPECT_EQ(bolt.radiusBetweenInstances, bolt.aoe);
}

TEST_F(SkillValuesTest, SeveralInstancesAreSpacedByType) {
  // -1 means that no angle was set, as a single instance needs no spacing.
  EXPECT_EQ(Final("Slash").angleBetweenInstances, -1);
  EXPECT_EQ(Final("Slash", 2).angleBetweenInstances, 45);
  EXPECT_EQ(Final("Crush", 5).distanceBetweenInstances, Final("Crush", 5).aoe);
  EXPECT_EQ(Final("Fireball", 5).angleBetweenInstances, 15);
  EXPECT_EQ(Final("Cleave", 10).timeBetweenInstances, 0.6f);
  EXPECT_EQ(Final("Cleave", 10).damageModForInstances, -0.3f);
  EXPECT_EQ(Final("Implode", 2).radiusBetweenInstances, 0);
}

// Kinds that no skill of the table combines today, so that a new one is spaced as the rest are.
TEST_F(SkillValuesTest, MixedKindsAreSpacedStepByStep) {
  // One more instance for every type, because spacing is given only to skills that come more than
  // once.
  user.globalPlusInstances = {{"all", 1}};
  const auto mixed = [&](std::string_view name, std::string_view extra, int slot = 1) {
    SkillRules skill(name);
    skill.slotEquipped = slot;
    skill.SkillVariables(&user);
    // The type has to be added before UpdateValues, which chooses the spacing by type.
    skill.AddType(extra);
    skill.UpdateValues(&user, false);
    return skill;
  };
  // A buff is spaced like any blow, and then comes once.
  const SkillRules buffedSlash = mixed("Slash", "buff");
  EXPECT_EQ(buffedSlash.finalNumberOfInstances, 1);
  EXPECT_EQ(buffedSlash.angleBetweenInstances, 45);
  // A drop that also flies is spread as a drop only.
  const SkillRules flyingBolt = mixed("Bolt", "projectile");
  EXPECT_EQ(flyingBolt.radiusBetweenInstances, flyingBolt.aoe);
  EXPECT_EQ(flyingBolt.angleBetweenInstances, -1);
  // A bite that also cuts comes again on the spot, fanned out.
  const SkillRules cuttingBite = mixed("Bloody Bite", "cut");
  EXPECT_EQ(cuttingBite.timeBetweenInstances, 0.7f);
  EXPECT_EQ(cuttingBite.angleBetweenInstances, 45);
  // A breaking trap that buffs is shortened first and capped after.
  const float lasting = mixed("Fire Trap", "buff").duration;
  // Up to 3 both orders give the same result, so the check would prove nothing. From 5, shortening
  // first gives 2, while capping first would give 3 * 0.4 = 1.2.
  ASSERT_GT(lasting, 3);
  EXPECT_FLOAT_EQ(mixed("Fire Trap", "buff", Cst::COMBOBREAKER_SLOT).duration,
                  std::min(lasting * 0.4f, 3.f));
}

TEST_F(SkillValuesTest, AHealThatAlsoHurtsGrowsOnlyItsHealing) {
  const auto healingBlow = [&](int mastery) {
    SkillRules skill("Heal", mastery);
    skill.slotEquipped = 1;
    skill.SkillVariables(&user);
    skill.AddType("attack");
    skill.UpdateValues(&user, false);
    return skill;
  };
  const SkillRules first = healingBlow(1), sixth = healingBlow(6);
  EXPECT_FLOAT_EQ(sixth.damage, first.damage);
  // Five steps at the mastery 6 factor of 2 go to the healing alone.
  EXPECT_FLOAT_EQ(sixth.heal, first.heal + sixth.healMod * 2 * 5);
}

// The least damage comes first; what a shade or the ultimate slot makes of it comes after.
TEST_F(SkillValuesTest, DamageOfAtLeastOneIsThenWeakenedOrStrengthened) {
  SkillRules slash("Slash");
  slash.slotEquipped = Cst::ULTIMATE_SLOT;
  slash.SkillVariables(&user);
  // A zero multiplier brings the damage under the minimum, which lifts it to 1. The shade and the
  // slot then make it 0.25 * 2.4 = 0.6; a minimum applied last would give 1.
  slash.damageMod = 0;
  slash.UpdateValues(&user, false, {.kind = CasterKind::Player, .isShade = true});
  EXPECT_FLOAT_EQ(slash.damage, 0.25f * 2.4f);
}

TEST_F(SkillValuesTest, CastTimeHasACeilingAndVanishesWithItsMultiplier) {
  user.castSpeed = -1000;
  SkillRules bolt = Final("Bolt");
  ASSERT_FALSE(bolt.instant);
  // The ceiling of 10 is applied before the skill's own multiplier, so the final time scales with
  // castTimeMod.
  EXPECT_FLOAT_EQ(bolt.castTime, bolt.castTimeMod * 10);
  // A player's unit halves it, also when the account gives the stats.
  bolt.UpdateValues(&user, false, {.kind = CasterKind::Player});
  EXPECT_FLOAT_EQ(bolt.castTime, bolt.castTimeMod * 5);
  bolt.castTimeMod = 0;
  bolt.UpdateValues(&user, false);
  EXPECT_TRUE(bolt.instant);
  EXPECT_EQ(bolt.castTime, 0);
}

TEST_F(SkillValuesTest, AbsurdRecordsStayWithinBounds) {
  // Adding anything to INT_MAX overflows a signed int, so these sums must be bounded before they
  // are used. A wrapped count would turn up here as a negative number.
  user.typesThatHavePlus1Mastery = user.typesThatHavePlus1 =
      user.globalPlusInstances = {{"all", INT_MAX}};
  const SkillRules skill = Final("Fireball", INT_MAX, Cst::COMBOBREAKER_SLOT);
  EXPECT_THAT(skill.finalNumberOfInstances, testing::AllOf(testing::Gt(0), testing::Lt(1000)));
  EXPECT_TRUE(std::isfinite(skill.damage));
  // An unknown name with the lowest possible mastery still yields a skill with one instance.
  EXPECT_EQ(Final("No Such Skill", INT_MIN).finalNumberOfInstances, 1);
}

}  // namespace
}  // namespace tharn
