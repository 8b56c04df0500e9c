// A report, and a guardian's fall, are believed only as far as the game can have got since it
// began. Honest games, however quick, are paid in full.
#include "game/data/cst.h"
#include "playing.h"
#include "server/rules/balance.h"

namespace tharn::server {
namespace {

using Claims = Playing;

constexpr int kWorldGold = balance::kWorldGuardianPurse.gold;

TEST_F(Claims, AWholeRunIsBelievedOnlyOnceItCanHaveBeenPlayed) {
  // The report claims half an hour, but the clock has not moved since the start, so the claimed
  // length must count for nothing.
  const Fields whole = {{"survivor_stage", 18}, {"game_length", 1800}};
  const UserRewards rushed =
      Parsed<ListUserRewards>(Report(anna, Start(anna, "survivor").id, whole)).rewards.at(0);
  EXPECT_FALSE(rushed.unlockedHeat);
  EXPECT_LE(Refresh(anna).survivor_stage, 1);

  const int game = Start(boris, "survivor").id;
  // To be on stage 18 is to have finished seventeen. At 25 seconds each that makes 425 seconds,
  // and the record shows stage 17.
  now += 17 * 25;  // quicker than any champion has played it
  const UserRewards quick =
      Parsed<ListUserRewards>(Report(boris, game, {{"survivor_stage", 18}, {"game_length", 1}}))
          .rewards.at(0);
  EXPECT_TRUE(quick.unlockedHeat);
  EXPECT_GT(quick.bestSurvivorTime, 60) << "but not in a second";
  EXPECT_EQ(Refresh(boris).survivor_stage, 17);
  EXPECT_GT(quick.xp, 20 * rushed.xp);
}

TEST_F(Claims, AStageLeavesOnlyTheTreasuresOfItsOwnGuardians) {
  const int game = Start(anna, "survivor").id;
  // Reports a guardian's fall and returns what it leaves. The answer is an empty list, not an
  // error, when the fall is not believed.
  const auto fall = [&](int stage, const char* guardian) {
    return Parsed<Loots>(
               Post(anna, "create_guardian_loots",
                    {{"game_id", game}, {"survivor_stage", stage}, {"guardian", guardian}}))
        .list;
  };
  EXPECT_TRUE(fall(5, "Minos").empty()) << "the fifth stage cannot have been reached yet";
  EXPECT_TRUE(fall(17, "Luci").empty());
  now += 5 * 30;
  std::vector<LootData> treasures;
  // The same fall is reported two hundred times, so that treasures handed out per report would
  // show up in the count.
  for (int i = 0; i < 200; ++i) {
    for (const LootData& loot : fall(5, "Minos")) treasures.push_back(loot);
  }
  EXPECT_EQ(treasures.size(), 1) << "the fifth stage has one guardian, who always leaves one";
  EXPECT_TRUE(fall(2, "Luci").empty()) << "no boss guards the second stage";

  // The report hands in one treasure two hundred times, and it must be paid once.
  const UserRewards paid =
      End(anna, game,
          {{"survivor_stage", 6}, Of(anna, "loots", ToJson(std::vector(200, treasures[0])))})
          .at(0);
  EXPECT_EQ(paid.loots.size(), 2) << "the treasure once, and the item of five stages";
}

TEST_F(Claims, ExtraGoldComesOnceAGame) {
  const int game = Start(anna, "survivor").id;
  std::size_t heaps = 0;
  // Requests are summed over the whole game because the limit applies to the total: a hundred
  // requests must bring exactly the heaps of one fight.
  for (int i = 0; i < 100; ++i)
    heaps += Parsed<Loots>(Post(anna, "create_demon_loots", {{"game_id", game}})).list.size();
  EXPECT_EQ(heaps, balance::kGoldHeapsInAFight);
}

TEST_F(Claims, TheWorldPaysForTheGuardiansThatCanHaveComeSoFar) {
  seed::Level(db, anna.id, 30);
  const int rushed = Start(anna, "world").id;
  // Ten thousand kills are claimed at the very start, and no more than three purses may be paid
  // for them.
  const UserRewards atOnce =
      Parsed<ListUserRewards>(Report(anna, rushed, {{"guardian_kills", 10'000}})).rewards.at(0);
  EXPECT_LE(atOnce.gold, 3 * kWorldGold);

  const int game = Start(anna, "world").id;
  std::vector<LootData> treasures;
  for (int i = 0; i < 50; ++i) {
    // The claimed tier of 99 is cut down to the highest there is, which the value of the treasure
    // shows.
    for (const LootData& loot :
         Parsed<Loots>(Post(anna, "create_guardian_loots",
                            {{"game_id", game}, {"guardian", "Luci"}, {"tier", 99}}))
             .list)
      treasures.push_back(loot);
  }
  ASSERT_EQ(treasures.size(), 2) << "a boss always leaves one, but only two can have come yet";
  EXPECT_EQ(treasures[0].value, 8 * Cst::WORLD_BOSS_TIERS) << "the level of its highest tier";
  now += kHour;
  // The reported length is 0, yet an hour has passed on the server's clock, and that hour is what
  // the pay goes by.
  const UserRewards slow = End(anna, game, {{"guardian_kills", 100}, {"game_length", 0}}).at(0);
  EXPECT_EQ(slow.gold, 100 * kWorldGold) << "an hour's honest hunting is believed";
}

TEST_F(Claims, SurvivalPaysForTheTimeThatHasPassed) {
  seed::Veteran(db, anna.id);
  // An hour and a hundred checkpoints are claimed with no time gone by, so at most five seconds
  // are credited.
  const Fields claim = {{"game_length", 3600}, {"survival_checkpoint", 100}};
  const UserRewards rushed =
      Parsed<ListUserRewards>(Report(anna, Start(anna, "survival").id, claim)).rewards.at(0);
  EXPECT_LE(rushed.survival_time, 5);
  EXPECT_EQ(rushed.loots.size(), 1) << "the first checkpoint's item alone";
  EXPECT_EQ(Refresh(anna).survival_tier, 0);

  now += kDay;
  const int game = Start(anna, "survival").id;
  // Here the clock moves by as much as the report claims, so all 200 seconds are kept.
  now += 200;
  const UserRewards honest =
      Parsed<ListUserRewards>(
          Report(anna, game, {{"game_length", 200}, {"survival_checkpoint", 2}}))
          .rewards.at(0);
  EXPECT_EQ(honest.survival_time, 200);
  EXPECT_EQ(honest.loots.size(), 3);
}

}  // namespace
}  // namespace tharn::server

namespace tharn::server {
namespace {

// Nobody plays two games at once: games begun together and reported an hour later pay about what
// one hour's game does, while a game that follows another once it is over has its own time.
TEST_F(Claims, GamesBegunTogetherShareThePlayersTime) {
  seed::Level(db, anna.id, 30);
  std::vector<int> games;
  for (int i = 0; i < 5; ++i) games.push_back(Start(anna, "world").id);
  now += kHour;
  std::vector<int> paid;
  // The reports come in the order in which the games began. The first four were followed by
  // another at the same moment and have no time of their own, so the whole hour goes to the fifth.
  for (const int game : games) {
    paid.push_back(Parsed<ListUserRewards>(Report(anna, game, {{"guardian_kills", 10'000}}))
                       .rewards.at(0)
                       .gold);
  }
  for (int i = 0; i < 4; ++i) EXPECT_LE(paid[i], 3 * kWorldGold) << i;
  EXPECT_GE(paid[4], 100 * kWorldGold);

  // This game begins after the others have been reported, so its hour is shared with none of them
  // and all hundred kills are paid.
  const int next = Start(anna, "world").id;
  now += kHour;
  EXPECT_EQ(End(anna, next, {{"guardian_kills", 100}, {"game_length", 0}}).at(0).gold,
            100 * kWorldGold);
}

}  // namespace
}  // namespace tharn::server
