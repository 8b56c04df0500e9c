/*
 * Checks the values worked out from what a player owns: item colours and weights, pet levels and
 * odds, and prices. The calls are independent of each other, and many inputs lie at a threshold or
 * at the limits of int, where a table lookup or a multiplication would go wrong first.
 */
#include <gmock/gmock.h>

#include <climits>

#include "game/data/cst_looks.h"
#include "game/data/item.h"
#include "game/data/pet_data.h"
#include "game/data/prices.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

TEST(Item, FrameColourFollowsKindThenWorth) {
  // The number is a step in MASTERY_COLOR_RGBA. A set name outranks a special name, so Shako drops
  // from 7 to 5 within a set, and an artifact reaches 7 only at level 5.
  const std::pair<Item, int> cases[] = {
      {{.gear_power = 10}, 2},
      {{.gear_power = 26}, 2},
      {{.gear_power = 27}, 3},
      {{.gear_power = 99}, 4},
      {{.gear_power = 100}, 5},
      {{.set_name = "Luci", .name = "Shako"}, 5},
      {{.name = "Shako"}, 7},
      {{.slot = "artifact", .name = "Ironclad", .level = 4}, 4},
      {{.slot = "artifact", .name = "Ironclad", .level = 5}, 7},
      {{.slot = "Skill Reward", .special = true}, 4},
  };
  for (const auto& [item, step] : cases)
    EXPECT_EQ(item.GetColor(), Cst::MASTERY_COLOR_RGBA[step]) << ToJson(item, Defaults::Omit);
}

TEST(Item, TotalStatsAreWeighed) {
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ((Item{.power = 3, .range = 2, .mf = 40}.GetTotalStats()), 6);
  EXPECT_EQ(Item{.moveSpeed = -1}.GetTotalStats(), -2);
}

TEST(Ladders, StepsBeyondTheEndsTakeTheEndColours) {
  EXPECT_STREQ(Cst::MASTERY_COLOR[INT_MIN], "green");
  EXPECT_STREQ(Cst::MASTERY_COLOR[4], "purple");
  EXPECT_STREQ(Cst::MASTERY_COLOR[99], "red");
  EXPECT_STREQ(Cst::MOD_COLOR[3], "purple");
  EXPECT_EQ(Cst::MASTERY_COLOR_RGBA[INT_MAX], kRed);
}

TEST(Pet, LevelsBeginAtTheirThresholds) {
  // Level is raised in the second check, so the order matters: 199 still gives 0, 200 gives 1, and
  // the last check asks for level 1.
  for (int level = 0; const int xp : {200, 400, 600, 900, 1300, 1800}) {
    EXPECT_EQ(PetData{.xp = xp - 1}.GetLevel(), level);
    EXPECT_EQ(PetData{.xp = xp}.GetLevel(), ++level);
    EXPECT_EQ(PetData::GetXpForLevel(level), xp);
  }
  EXPECT_GT(PetData{.xp = INT_MAX}.GetLevel(), 6000);
}

TEST(Pet, BetterBreedingOutcomesTakeTheirShareFirst) {
  // The shares add up to 100. In the last case the final outcome takes all of it and leaves
  // nothing for the others.
  EXPECT_THAT(BreedingOdds(2, 2, 1, 1), ElementsAre(70, 25, 5, 0));
  EXPECT_THAT(BreedingOdds(15, 15, 3, 1), ElementsAre(0, FloatEq(39), FloatEq(51), FloatEq(10)));
  EXPECT_THAT(BreedingOdds(2, 2, 1, 60), ElementsAre(0, 0, 0, 100));
}

TEST(Pet, LearningChancesDependOnWhatItKnows) {
  // Without skills or a parent a new skill is certain. The first skill cuts that to 6, and the
  // second, with a parent to learn from, to 3 for each source.
  PetData pet{.tier = 2, .xp = 400, .parent1 = -1};
  EXPECT_EQ(CalculateLearningPercentages(pet).newSkill, 100);
  EXPECT_EQ(CalculateLearningPercentages(pet).parentSkill, 0);
  pet.skill1 = "Bolt";
  EXPECT_EQ(CalculateLearningPercentages(pet).newSkill, 6);
  pet.skill2 = "Kick";
  pet.parent1 = 9;
  EXPECT_EQ(CalculateLearningPercentages(pet).newSkill, 3);
  EXPECT_EQ(CalculateLearningPercentages(pet).parentSkill, 3);
}

TEST(Prices, GrowWithWhatIsOwnedAndStayPositive) {
  EXPECT_EQ(Prices::Mastery(3), 8000);
  EXPECT_EQ(Prices::Mastery(INT_MAX), 256000);
  EXPECT_EQ(Prices::NextMod(0), 300);
  EXPECT_EQ(Prices::NextMod(8), 300000);
  EXPECT_EQ(Prices::ReshapeRefund(3), 2050);
  EXPECT_EQ(Prices::RerollOffer(false, 3), 750);
  EXPECT_EQ(Prices::RerollOffer(true, 3), 250);
  // Extreme counts must neither overflow nor turn a price negative.
  EXPECT_GT(Prices::Reshape(-5), 0);
  EXPECT_GT(Prices::Reshape(INT_MAX), 0);
}

}  // namespace
}  // namespace tharn
