/*
 * Checks which offers the shop makes after a stage: another build, or an upgrade of a skill. Each
 * test starts every row from the same small account, overwrites the fields that the row varies,
 * and prints the row when the answer differs. The gold sits on either side of a limit.
 */
#include <gmock/gmock.h>

#include <string>

#include "game/battle_ui/end_stage_screen.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

UserData Account(bool oldSystem, int gold) {
  UserData user;
  user.is_old_system = oldSystem;
  user.gold = gold;
  user.number_of_builds = 1;
  // One skill that can still grow. The upgrade test replaces it.
  user.equippedSkills = {{.mastery = 3, .skillName = "Fireball"}};
  return user;
}

TEST(ShopOffers, AnotherBuildIsOfferedToATharnCharacterWithHalfItsPriceSaved) {
  struct Case {
    bool oldSystem;
    int builds;
    int gold;
    bool offered;
  };
  // Half of the first price is 10'000, so that price is 20'000; the next is 40'000 and needs
  // 20'000 saved. With four builds no amount of gold brings an offer.
  const Case cases[] = {
      // Half of the first price.
      {true, 1, 10'000, true},
      {true, 1, 9'999, false},
      // The third costs twice as much.
      {true, 2, 20'000, true},
      {true, 2, 19'999, false},
      {true, 4, 1'000'000, false},
      // A character of levels has no builds to switch between.
      {false, 1, 1'000'000, false},
  };
  for (const Case& each : cases) {
    UserData user = Account(each.oldSystem, each.gold);
    user.number_of_builds = each.builds;
    EXPECT_EQ(OffersAlternateBuild(user), each.offered)
        << each.oldSystem << " " << each.builds << " " << each.gold;
  }
}

TEST(ShopOffers, AnUpgradeIsOfferedWhenItCanBePaidAndASkillCanStillGrow) {
  struct Case {
    std::string name;
    bool oldSystem;
    int tharn;
    int gold;
    int bought;
    SkillData skill;
    bool offered;
  };
  const SkillData fireball{.mastery = 3, .skillName = "Fireball"};
  const SkillData mastered{.mastery = 10, .skillName = "Fireball"};
  // It has no skill name, so its low mastery must not count as room to grow.
  const SkillData waitingChoice{.mastery = 1};
  const Case cases[] = {
      {"affordable", false, 0, 1'000, 0, fireball, true},
      {"short of gold", false, 0, 999, 0, fireball, false},
      {"dearer after two", false, 0, 3'999, 2, fireball, false},
      {"every skill mastered", false, 0, 9'000, 0, mastered, false},
      {"only a waiting choice", false, 0, 9'000, 0, waitingChoice, false},
      {"Tharn before the end", true, 64, 9'000, 0, fireball, false},
      {"Tharn at the end", true, 65, 9'000, 0, fireball, true},
  };
  for (const Case& each : cases) {
    UserData user = Account(each.oldSystem, each.gold);
    user.tharn = each.tharn;
    user.masteries_bought = each.bought;
    // The mastered skill comes first in every row, so an offer proves that the search goes on past
    // it.
    user.equippedSkills = {mastered, each.skill};
    EXPECT_EQ(OffersMastery(user), each.offered) << each.name;
  }
}

}  // namespace
}  // namespace tharn
