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
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tier, tier);
    EXPECT_EQ(level->winCondition, level->guardians.empty() ? "demons" : "guardians");
    EXPECT_TRUE(!level->guardians.empty() || (level->howManyWaves > 0 && level->howManyDemons > 0));
    for (const auto& [kind, weight] : level->demons)
      EXPECT_TRUE(Cst::DEMONS_NUM_MOD.Contains(kind));
  }
  for (const std::string& name : table.UnlockedGuardians(100))
    EXPECT_TRUE(Contains(Cst::ALL_GUARDIANS, name)) << name;
  EXPECT_EQ(table.Level(0), nullptr);
  EXPECT_EQ(table.Level(Cst::LAST_THARN + 1), nullptr);
}

TEST(Tharns, GuardiansAreUnlockedByAnyGroupButRankedByTheFirst) {
  const Tharns& table = Tharns::BuiltIn();
  EXPECT_THAT(table.UnlockedGuardians(10), ElementsAre("Cerberus", "Phlegyas"));
  EXPECT_THAT(table.UnlockedGuardians(-1), ElementsAre());
  EXPECT_EQ(table.TierThisGuardian(65, "Cerberus"), 5);
  EXPECT_EQ(table.TierThisGuardian(61, "Cerberus"), 4);
  EXPECT_EQ(table.TierThisGuardian(65, "Nimrod"), 3);
  EXPECT_EQ(table.TierThisGuardian(20, "Laminex"), -1);
}

TEST(Tharns, SurvivalGuardiansAreShuffled) {
  Random random(1);
  const std::vector<GuardianGroup> shuffled = Tharns(random).survival.guardians;
  const std::vector<GuardianGroup>& written = Tharns::BuiltIn().survival.guardians;
  EXPECT_NE(shuffled, written);
  EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(written));
}

}  // namespace
}  // namespace tharn
