#include "game/battle_ui/tharn_grades.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "game/battle_ui/result_dialogs.h"
#include "game/data/reward_records.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "support/world_test.h"

namespace tharn {
namespace {

// The bands of the grades meet at their edges, where a table is easily off by one.
TEST(TharnGrades, EachGradeChangesAtTheEdgesOfItsBands) {
  // The attempts compare the level's wins with the pool's, and grow with the pool's size.
  struct Attempts {
    int ratingSuccess, poolSuccess, numFails, grade;
  };
  const Attempts attempts[] = {
      {77, 80, 0, 9},  // 96 %, and a first try on top
      {72, 75, 1, 7}, {71, 74, 1, 6}, {45, 49, 1, 4}, {60, 80, 1, 6}, {67, 92, 1, 6},
      {66, 91, 1, 5}, {30, 59, 1, 3}, {27, 60, 1, 3}, {11, 39, 1, 0}, {5, 19, 0, 2},
  };
  for (const Attempts& each : attempts) {
    TharnDetails details;
    details.rating_success = each.ratingSuccess;
    details.pool_success = each.poolSuccess;
    details.num_fails = each.numFails;
    EXPECT_EQ(AttemptsGrade(details), each.grade) << each.ratingSuccess << "/" << each.poolSuccess;
  }

  struct Time {
    int percent, poolSuccess, grade;
  };
  const Time times[] = {
      {96, 80, 7}, {95, 74, 7}, {95, 49, 6}, {90, 29, 4}, {70, 80, 6},
      {69, 92, 2}, {60, 10, 2},  // the band from 50 % gives D whatever the pool
      {50, 59, 2}, {45, 60, 4}, {45, 34, 2}, {29, 39, 2}, {29, 19, 0},
  };
  for (const Time& each : times) {
    TharnDetails details;
    details.rating_time = each.percent;
    details.pool_time = 100;
    details.pool_success = each.poolSuccess;
    EXPECT_EQ(TimeGrade(details), each.grade) << each.percent << " " << each.poolSuccess;
  }

  const std::pair<int, int> health[] = {{-46, 0}, {-45, 1}, {-21, 1}, {-20, 2}, {-1, 2}, {0, 3},
                                        {9, 3},   {10, 4},  {25, 5},  {54, 6},  {55, 7}};
  for (const auto& [rating, grade] : health) {
    TharnDetails details;
    details.rating_health = rating;
    EXPECT_EQ(HealthGrade(details), grade) << rating;
  }
}

TEST(TharnGrades, TheSkipComesLaterOnHigherLevelsAndNeverWhereDeathIsFinal) {
  const std::pair<int, int> allowances[] = {{15, 3}, {16, 4}, {24, 4}, {25, 5},  {34, 5}, {35, 6},
                                            {44, 6}, {45, 8}, {64, 8}, {65, 20}, {66, -1}};
  for (const auto& [tier, fails] : allowances) EXPECT_EQ(MaxFails(tier, 1, false), fails) << tier;
  EXPECT_EQ(MaxFails(15, 2, false), -1);
  EXPECT_EQ(MaxFails(15, 1, true), -1);
}

TEST(TharnGrades, AnActRunsFromItsFirstLevelToItsBoss) {
  const std::pair<int, std::pair<int, int>> acts[] = {
      {1, {1, 5}}, {5, {1, 5}}, {7, {6, 10}}, {55, {55, 65}}, {65, {55, 65}}};
  for (const auto& [tier, bounds] : acts) {
    const Act act = ActOf(tier);
    EXPECT_EQ(std::pair(act.first, act.boss), bounds) << tier;
  }
}

// The share is rounded to the nearest whole per cent, either way from zero.
TEST(TharnGrades, AnActsScoreRoundsItsShare) {
  const std::pair<int, int> scores[] = {{3900, 60}, {3932, 60}, {3933, 61}, {3964, 61},
                                        {32, 0},    {33, 1},    {-64, -1},  {-100, -2}};
  for (const auto& [total, score] : scores) EXPECT_EQ(ActScore(total), score) << total;
}

// The other players' average attempts: to one decimal beside the grade, whole beside a defeat; the
// colour of the grade compares with the whole part.
class TharnAverages : public WorldTest {};

TEST_F(TharnAverages, BesideTheGradeToOneDecimalAndBesideADefeatWhole) {
  const Texts& texts = Texts::Instance();
  TharnDetails details;
  details.total_tries = 7;
  details.total_successes = 2;
  details.num_fails = 3;
  EXPECT_THAT(AttemptsLine(details, texts),
              testing::HasSubstr(Trim(Fill(texts.podiumsDialog2Tharn, "grey", 4, "3.5"))));
  details.num_fails = 2;
  EXPECT_THAT(AttemptsLine(details, texts),
              testing::HasSubstr(Trim(Fill(texts.podiumsDialog2Tharn, "green", 3, "3.5"))));

  const std::pair<std::pair<int, int>, int> defeats[] = {
      {{7, 2}, 4}, {{9, 2}, 4}, {{10, 4}, 2}, {{11, 4}, 3}};
  for (const auto& [ratio, attempt] : defeats) {
    UserRewards rewards;
    rewards.tharnDetails.total_tries = ratio.first;
    rewards.tharnDetails.total_successes = ratio.second;
    rewards.tharnDetails.average_health_percent = 40;
    EXPECT_EQ(JudgeGame(rewards, UserData{}, "tharn", false, false).details,
              Fill(texts.podiumsDialog2TharnFailed, attempt, 40))
        << ratio.first << "/" << ratio.second;
  }
}

}  // namespace
}  // namespace tharn
