#include "game/sheet/tharn_output.h"

#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/battle_ui/enemy_icon.h"
#include "game/data/game_records.h"
#include "game/data/tharns.h"
#include "game/localisation/texts.h"
#include "scenes/sheet/icons.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class TharnRow : public WorldTest {
 protected:
  // Each portrait's badge, "" when it is hidden. Replaced portraits go at the end of the frame.
  std::vector<std::string> Badges() {
    world.Step();
    std::vector<std::string> badges;
    for (const Ref<EnemyIcon>& icon : row.content->FindAllInChildren<EnemyIcon>(Search::All)) {
      badges.push_back(icon->tier->IsActive() ? icon->tierText->text : "");
    }
    return badges;
  }

  TharnOutput& row = Instantiate<TharnOutput>(TharnRowTemplate());
};

TEST_F(TharnRow, ShowsTheGuardiansWithTheirTierAndTheDemonsWithout) {
  // Level 13: Cerberus at tier 2, with blue spiders.
  row.OutputUpcoming(*Tharns::BuiltIn().Level(13), "13", "");
  EXPECT_THAT(Badges(), testing::ElementsAre("2", ""));

  row.OutputUpcoming(*Tharns::BuiltIn().Level(5), "5", "");
  EXPECT_THAT(Badges(), testing::ElementsAre(""));  // Cerberus at tier 1 has no badge.
}

TEST_F(TharnRow, AResultShowsItsMedalAndTimeOrThatItWasSkipped) {
  TharnResult finished{
      .tier = 64, .rating = 85, .start = "2026-03-01 10:00:00", .end = "2026-03-01 10:01:15"};
  row.OutputSuccess(finished, "64");
  EXPECT_EQ(row.result->text, Texts::Instance().RatingToMedal(85));
  EXPECT_EQ(row.time->text, "1' 15''");
  EXPECT_THAT(Badges(), testing::ElementsAre("4", "3", "4", "3"));

  finished.skipped = true;
  row.OutputSuccess(finished, "64");
  EXPECT_EQ(row.result->text, "<color=grey>Skipped</color>");
  EXPECT_EQ(row.time->text, "");
}

TEST_F(TharnRow, ResultsOutsideTheTableOrWithUnreadableDatesShowWhatTheyCan) {
  for (const int tier : {0, 66, -3, INT_MAX}) {
    row.OutputSuccess({.tier = tier, .rating = 40, .start = "yesterday", .end = ""}, "?");
    EXPECT_THAT(Badges(), testing::IsEmpty()) << tier;
    EXPECT_EQ(row.time->text, "") << tier;
    EXPECT_EQ(row.result->text, Texts::Instance().RatingToMedal(40));
  }
}

// A cleared level's tick and a badge's number sit two steps over the portrait, whatever the
// screen's own step.
TEST_F(TharnRow, ClearedMarksAndBadgesDrawOverThePortrait) {
  for (const int layerIndex : {0, 3, 11}) {
    // Level 13: Cerberus at tier 2, with blue spiders.
    TharnOutput::OutputTharnContent(EnemyIconTemplate(), *Tharns::BuiltIn().Level(13), *row.content,
                                    layerIndex, true);
    Badges();
    for (const Ref<EnemyIcon>& icon : row.content->FindAllInChildren<EnemyIcon>(Search::All)) {
      EXPECT_EQ(icon->icon->order, layerIndex);
      EXPECT_TRUE(icon->clearedIcon->IsActive());
      EXPECT_EQ(icon->clearedIcon->Get<Image>()->order, layerIndex + 2);
      EXPECT_EQ(icon->tierText->order, layerIndex + 2);
      EXPECT_EQ(icon->tier->Child("Badge")->Get<Image>()->order, layerIndex + 1);
    }
  }
}

}  // namespace
}  // namespace tharn
