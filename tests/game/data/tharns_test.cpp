/*
 * Checks the built-in table of levels and the presets for the other modes. One test walks the
 * whole table for rules that hold at every level, others compare chosen levels and presets field
 * by field, and the rest ask which guardians a tier has unlocked and how they rank. The shared
 * table from BuiltIn keeps the written order, while a table made with a Random shuffles the
 * survival guardians, so the last test compares the two.
 */
#include "game/data/tharns.h"

#include <gmock/gmock.h>

#include "base/lists.h"
#include "base/random.h"
#include "game/data/cst.h"

namespace tharn {
namespace {

using testing::ElementsAre;

TEST(Tharns, EveryLevelCanBeWonAgainstKnownEnemies) {
  const Tharns& table = Tharns::BuiltIn();
  for (int tier = 1; tier <= Cst::LAST_THARN; ++tier) {
    SCOPED_TRACE(tier);
    const Tharn* level = table.Level(tier);
    // Stops the test here if a level is absent, because the lines below dereference it.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tier, tier);
    EXPECT_EQ(level->winCondition, level->guardians.empty() ? "demons" : "guardians");
    // A level without guardians is won by clearing its demons, so it needs a positive number of
    // waves and of demons in each. The -1 waves seen in guardian levels would never do here.
    EXPECT_TRUE(!level->guardians.empty() || (level->howManyWaves > 0 && level->howManyDemons > 0));
    for (const auto& [kind, weight] : level->demons)
      EXPECT_TRUE(Cst::DEMONS_NUM_MOD.Contains(kind));
  }
  // A tier of 100 lies past the last level, so every guardian the table can unlock is included.
  for (const std::string& name : table.UnlockedGuardians(100))
    EXPECT_TRUE(Contains(Cst::ALL_GUARDIANS, name)) << name;
  EXPECT_EQ(table.Level(0), nullptr);
  EXPECT_EQ(table.Level(Cst::LAST_THARN + 1), nullptr);
}

// One level of each kind: untimed and timed waves, guardians on the usual or their own timer, a
// guardian with an escort, and the longest line of guardians.
TEST(Tharns, LevelsHoldTheirWavesAndTimers) {
  struct Row {
    int tier;
    // One entry for each group, in order. A group maps names to numbers, so level 31 has two
    // groups of one guardian, not one group of two.
    std::vector<GuardianGroup> guardians;
    OrderedMap<std::string, float> demons;
    float guardianTimer, demonTimer;
    int perWave, waves;
    const char* win;
  };
  const Row rows[] = {
      {1, {}, {{"blue_spider", 1}}, 40, 0, 4, 2, "demons"},
      {11, {}, {{"wasp", 1}}, 40, 1.3f, 1, 21, "demons"},
      {13, {{{"Cerberus", 2}}}, {{"blue_spider", 1}}, 40, 20, 4, -1, "guardians"},
      {25, {}, {{"blue_spider", 0.65f}, {"scorpion", 0.35f}}, 40, 0, 10, 5, "demons"},
      {31, {{{"Medusa", 2}}, {{"Cerberus", 3}}}, {}, 0, 0, 0, -1, "guardians"},
      {60, {}, {{"eye_spider_red", 0.5f}, {"scorpion", 0.5f}}, 40, 1.7f, 3, 40, "demons"},
      {64,
       {{{"Medusa", 4}}, {{"Scutarius", 3}}, {{"Nimrod", 4}}, {{"Minos", 3}}},
       {},
       25,
       0,
       0,
       -1,
       "guardians"},
      {65, {{{"Luci", 1}}}, {}, 40, 0, 0, -1, "guardians"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tier);
    const Tharn& level = *Tharns::BuiltIn().Level(row.tier);
    EXPECT_EQ(level.guardians, row.guardians);
    EXPECT_EQ(level.demons, row.demons);
    EXPECT_EQ(level.guardian_spawn_timer, row.guardianTimer);
    EXPECT_EQ(level.demon_spawn_timer, row.demonTimer);
    EXPECT_EQ(level.howManyDemons, row.perWave);
    EXPECT_EQ(level.howManyWaves, row.waves);
    EXPECT_EQ(level.winCondition, row.win);
  }
  // No level in the list uses these settings, and all share the same values. A new level that
  // needs one of them has to be excepted here.
  for (const Tharn& level : Tharns::BuiltIn().list) {
    SCOPED_TRACE(level.tier);
    EXPECT_EQ(level.guardian_spawn_when_previous_at, -1);
    EXPECT_EQ(level.guardian_spawn_when_boss_loses_x, -1);
    EXPECT_EQ(level.increaseAmountPerWave, 0);
    EXPECT_EQ(level.surviveTime, 0);
    EXPECT_FALSE(level.dontRespawnBoss);
    EXPECT_TRUE(level.nearBorders);
    EXPECT_EQ(level.type, "");
  }
}

TEST(Tharns, PresetsHaveNoWinConditionOfTheirOwn) {
  const Tharns& table = Tharns::BuiltIn();
  const Tharn& survival = table.survival;
  // The four weights add up to 1.
  EXPECT_EQ(
      survival.demons,
      (OrderedMap<std::string, float>{
          {"blue_spider", 0.3f}, {"scorpion", 0.15f}, {"eye_spider_red", 0.3f}, {"wasp", 0.25f}}));
  EXPECT_EQ(Count(survival.guardians), 7);
  EXPECT_EQ(survival.guardian_spawn_timer, 10);
  EXPECT_EQ(survival.demon_spawn_timer, 20);
  EXPECT_EQ(survival.howManyDemons, 10);
  EXPECT_EQ(survival.howManyWaves, -1);
  EXPECT_EQ(survival.surviveTime, 3600);
  EXPECT_FALSE(survival.nearBorders);
  EXPECT_EQ(survival.tier, 0);
  EXPECT_EQ(survival.winCondition, "");

  struct Row {
    const char* demon;
    int perWave;
    float timer;
  };
  const Row rows[] = {
      {"blue_spider", 3, 8}, {"scorpion", 1, 20}, {"eye_spider_red", 1, 15}, {"wasp", 2, 14}};
  // Both lists are read with the same index below, so their sizes must agree first.
  ASSERT_EQ(table.competitive.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Tharn& preset = table.competitive[i];
    EXPECT_TRUE(preset.guardians.empty());
    EXPECT_EQ(preset.demons, (OrderedMap<std::string, float>{{rows[i].demon, 1}}));
    EXPECT_EQ(preset.howManyDemons, rows[i].perWave);
    EXPECT_EQ(preset.demon_spawn_timer, rows[i].timer);
    EXPECT_EQ(preset.howManyWaves, -1);
    EXPECT_EQ(preset.guardian_spawn_timer, 0);
    EXPECT_FALSE(preset.nearBorders);
    EXPECT_EQ(preset.tier, 0);
    EXPECT_EQ(preset.winCondition, "");
  }
}

TEST(Tharns, GuardiansAreUnlockedByAnyGroupButRankedByTheFirst) {
  const Tharns& table = Tharns::BuiltIn();
  // Names are expected in this order, not just as a set.
  EXPECT_THAT(table.UnlockedGuardians(10), ElementsAre("Cerberus", "Phlegyas"));
  EXPECT_THAT(table.UnlockedGuardians(0), ElementsAre());
  EXPECT_THAT(table.UnlockedGuardians(-1), ElementsAre());
  EXPECT_THAT(table.UnlockedGuardians(100), testing::SizeIs(9));
  // The tier asked about limits the search: Cerberus ranks 5 at 65 but still 4 at 61.
  EXPECT_EQ(table.TierThisGuardian(65, "Cerberus"), 5);
  EXPECT_EQ(table.TierThisGuardian(61, "Cerberus"), 4);
  // Level 64 has Nimrod with 4, but in its third group, so that does not count and the rank stays
  // 3.
  EXPECT_EQ(table.TierThisGuardian(65, "Nimrod"), 3);
  EXPECT_EQ(table.TierThisGuardian(65, "Medusa"), 4);
  // No level up to 20 opens with this guardian, hence -1.
  EXPECT_EQ(table.TierThisGuardian(20, "Laminex"), -1);
}

TEST(Tharns, SurvivalGuardiansAreShuffled) {
  // The fixed seed makes the shuffle repeatable. The inequality below depends on it, since a
  // shuffle may also happen to return the written order.
  Random random(1);
  // Copied, because the temporary table is gone at the end of this statement.
  const std::vector<GuardianGroup> shuffled = Tharns(random).survival.guardians;
  const std::vector<GuardianGroup>& written = Tharns::BuiltIn().survival.guardians;
  EXPECT_NE(shuffled, written);
  // Nothing may be lost or doubled by the shuffle.
  EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(written));
}

}  // namespace
}  // namespace tharn
