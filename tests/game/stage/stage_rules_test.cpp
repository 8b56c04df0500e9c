/*
 * Checks the rules that choose maps, tiers, demon waves and guardians by calling them as free
 * functions, with no battle running. Rules without chance are compared with exact values on both
 * sides of a threshold. Rules that draw take a Random with a fixed seed, and are called many times
 * so that the set or the shares of the results can be judged. Guardian picks for a survivor run
 * also take the run so far, which the test must fill in stage by stage.
 */
#include "game/stage/stage_rules.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "base/lists.h"
#include "base/random.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(StageRules, TheLairOfTheNextLevelChoosesTheMap) {
  Random random(1);
  UserData user;
  user.is_old_system = true;
  // The key is the number of levels cleared, and the map belongs to the level after it: 4 cleared
  // means level 5 and "fire", 5 cleared means level 6 and "night".
  const std::map<int, std::string> maps{{0, "fire"},  {4, "fire"}, {5, "night"},  {10, "fire"},
                                        {27, "fire"}, {28, "ice"}, {35, "night"}, {44, "ice"},
                                        {54, "fire"}, {64, "fire"}};
  for (const auto& [cleared, map] : maps) {
    user.tharn = cleared;
    EXPECT_EQ(ChooseMap("tharn", user, random), map) << cleared;
  }

  // After the last level there is no next lair, so the map is drawn. The set sorts its names,
  // which is why ElementsAre can list them in a fixed order.
  user.tharn = Cst::LAST_THARN;
  std::set<std::string> drawn;
  for (int i = 0; i < 50; ++i) drawn.insert(ChooseMap("tharn", user, random));
  EXPECT_THAT(drawn, ElementsAre("fire", "ice", "night"));
}

TEST(StageRules, CompetitiveTiersRiseWithTheRating) {
  EXPECT_EQ(CompetitiveTier("Cerberus", 500, true), 8);
  EXPECT_EQ(CompetitiveTier("Cerberus", 500, false), 6);
  EXPECT_EQ(CompetitiveTier("Glacius", 500, false), 4);
  EXPECT_EQ(CompetitiveTier("Luci", 500, true), 3);
  EXPECT_EQ(CompetitiveTier("Minos", 30, true), 3);
}

TEST(StageRules, WaitingDemonsStayOnlyForStrongGroups) {
  // The bar falls as the second argument grows: 700 is enough with 2, while 999 is not with 1,
  // where the limit is exactly 1000.
  EXPECT_FALSE(KeepsWaitingDemons(250, 3));
  EXPECT_TRUE(KeepsWaitingDemons(700, 2));
  EXPECT_FALSE(KeepsWaitingDemons(999, 1));
  EXPECT_TRUE(KeepsWaitingDemons(1000, 1));
}

TEST(StageRules, SurvivorWavesGrowWithTheRunAndTheParty) {
  Random random(1);
  // The kind of a wave is drawn, so 60 waves are taken to meet each kind. The map keeps the last
  // count per kind, which is meaningful because the count depends on the arguments and not on the
  // draw.
  const auto sizes = [&](int stage, int waves, int players, float reduce) {
    std::map<std::string, int> byKind;
    for (int i = 0; i < 60; ++i) {
      const DemonWave wave = SurvivorWave(stage, waves, players, reduce, random);
      byKind[wave.kind] = wave.count;
    }
    return byKind;
  };
  EXPECT_THAT(sizes(1, 0, 1, 1), ElementsAre(Pair("blue_spider", 8), Pair("eye_spider_red", 4)));
  EXPECT_THAT(sizes(4, 20, 1, 1), ElementsAre(Pair("blue_spider", 16), Pair("eye_spider_red", 8)));
  EXPECT_THAT(sizes(5, 0, 1, 1.4f),
              ElementsAre(Pair("blue_spider", 6), Pair("eye_spider_red", 3), Pair("wasp", 3)));
  EXPECT_EQ(sizes(6, 0, 3, 1).at("blue_spider"), 12);
  EXPECT_EQ(sizes(6, 0, 1, 1).at("scorpion"), 2);
  // Growth has a ceiling: stage 17 after 80 waves gives the same kinds and counts as stage 6 after
  // 55.
  EXPECT_EQ(sizes(17, 80, 1, 1), sizes(6, 55, 1, 1));
}

TEST(StageRules, NoSurvivorRunRepeatsGuardiansWhereItMustNot) {
  const std::vector<size_t> headcounts{1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 2, 2, 2, 2, 3, 1};
  for (int seed = 0; seed < 50; ++seed) {
    Random random(seed);
    OrderedMap<int, std::vector<std::string>> run;
    for (int stage = 1; stage <= Cst::LAST_STAGE_SURVIVOR; ++stage) {
      const GuardianGroup picked = PickSurvivorGuardians(stage, run, random);
      // The pick must be recorded before the next stage is asked for, since later picks look at
      // the run to avoid repeats. It is also what makes the second call below return the same
      // group.
      run.Set(stage, picked.Keys());
      ASSERT_EQ(run.At(stage).size(), headcounts[stage - 1]) << stage;
      // Asked again, as by a master who takes over before they came, at their own tiers.
      const GuardianGroup again = PickSurvivorGuardians(stage, run, random);
      EXPECT_EQ(std::vector(again.begin(), again.end()), std::vector(picked.begin(), picked.end()))
          << stage;
    }
    // A set drops repeated names, so its size equals the sum of the headcounts just when nobody
    // comes twice: stages 7 and 8 bring 2 + 1 = 3, stages 13 to 15 bring 2 + 2 + 2 = 6.
    const auto distinct = [&](std::vector<int> stages) {
      std::set<std::string> names;
      for (const int stage : stages) names.insert(run.At(stage).begin(), run.At(stage).end());
      return Count(names);
    };
    EXPECT_EQ(distinct({1, 2, 3, 4}), 4);
    EXPECT_EQ(distinct({7, 8}), 3);
    EXPECT_EQ(distinct({13, 14, 15}), 6);
    EXPECT_THAT(run.At(9), ElementsAre("Laminex"));
    EXPECT_EQ(run.At(12)[0], "Minos");
  }
}

// Shares of many draws, against what each pick is meant to give.
TEST(StageRules, PicksComeInTheirShares) {
  Random random(7);
  constexpr int kDraws = 40000;
  const OrderedMap<std::string, float> weights{{"blue_spider", 1}, {"wasp", 3}};
  std::map<std::string, int> kinds;
  std::map<int, int> elites;
  std::map<std::string, int> worldGuardians;
  for (int i = 0; i < kDraws; ++i) {
    ++kinds[PickByWeight(weights, random)];
    ++elites[DemonEliteRandom(random)];
    ++worldGuardians[PickWorldGuardian(random).first];
  }
  const auto share = [](int count) { return 100.0 * count / kDraws; };
  EXPECT_NEAR(share(kinds["blue_spider"]), 25, 1);
  EXPECT_NEAR(share(kinds["wasp"]), 75, 1);
  EXPECT_NEAR(share(elites[1]), 90, 1);
  EXPECT_NEAR(share(elites[2]), 9, 1);
  EXPECT_NEAR(share(elites[3]), 1, 0.3);
  // Indexing the map above adds missing keys, but just 1, 2 and 3, so a size of 3 rules out any
  // other elite value.
  EXPECT_EQ(elites.size(), 3u);
  // Seven guardians at 1 and two bosses at 0.3 and 0.5, out of 7.8; the world boss never.
  EXPECT_NEAR(share(worldGuardians["Cerberus"]), 100 / 7.8, 1);
  EXPECT_NEAR(share(worldGuardians["Luci"]), 30 / 7.8, 0.5);
  EXPECT_NEAR(share(worldGuardians["Glacius"]), 50 / 7.8, 0.5);
  EXPECT_EQ(worldGuardians.size(), 9u);
}

TEST(StageRules, ThereIsAlwaysAGuardianToPick) {
  Random random(1);
  EXPECT_EQ(PickGuardian({}, random), "Cerberus");
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(PickGuardian({"Luci"}, random), "Luci");
    const auto [name, tier] = PickWorldGuardian(random);
    EXPECT_NE(name, "Vulpyro");
    EXPECT_LE(tier, Contains(Cst::BOSSES, name) ? 2 : 9);
  }
}

}  // namespace
}  // namespace tharn
