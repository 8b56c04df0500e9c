// The two lines beside the podiums, as each kind of ending chooses them.
#include "game/battle_ui/result_dialogs.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "game/data/reward_records.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::AnyOfArray;
using testing::HasSubstr;
using testing::Not;

// Every test gets a fresh fixture from GoogleTest, so rewards start from their defaults, but
// within one test they persist from call to call.
class PodiumLines : public WorldTest {
 protected:
  // Passes an untouched default account along with the fixture's rewards, so a verdict varies only
  // with the rewards a test has set and the arguments. Left to itself it judges a win that was not
  // skipped.
  Verdict Judge(std::string_view mode, bool won = true, bool skipped = false) const {
    return JudgeGame(rewards, UserData{}, mode, won, skipped);
  }

  const Texts& texts = Texts::Instance();
  UserRewards rewards;
};

TEST_F(PodiumLines, AWonGameSpeaksOfItsMode) {
  struct Case {
    const char* mode;
    int multiplayer, survivalBest;
    const char* headline;
    // Null stands for the survival line built below from the time. An empty string is a real
    // expectation, that nothing is said.
    const char* details;
  };
  const Case cases[] = {
      {"arena", 0, 0, "That was a brilliant fight !", ""},
      {"competitive", 0, 0, "You were a great help in this hunt !", ""},
      {"worldboss", 0, 0, "Your help against Vulpyro was... almost noticeable !", ""},
      // Help from others spoils even a personal best.
      {"survival", 1, 1, "Mmh.. I don't condone this.", "It won't count for your ranking !"},
      {"survival", 0, 0, "Well, You survived...\n\nUntil a point.", nullptr},
      {"survival", 0, 1, "New Personal Best !", nullptr},
  };
  rewards.survival_time = 125;
  const std::string survived = Fill(
      "<color=green>{0}</color> is a great time !\n\n I never managed to do as well myself... "
      "Before I was 7.",
      Tools::SecondsToMinutes(125, 3));
  // The rows share one rewards object, so each row has to set both multiplayer and survivalBest,
  // or the previous row's values would leak in.
  for (const Case& test : cases) {
    SCOPED_TRACE(Fill("{0} {1} {2}", test.mode, test.multiplayer, test.survivalBest));
    rewards.multiplayer = test.multiplayer;
    rewards.survivalBest = test.survivalBest;
    const Verdict verdict = Judge(test.mode);
    EXPECT_EQ(verdict.headline, test.headline);
    // The choice must be made here, because a null pointer must not be turned into a string.
    EXPECT_EQ(verdict.details, test.details ? test.details : survived);
  }
}

// A change of rating is news enough, even for a skipped level; a skip has its own words.
TEST_F(PodiumLines, ARatingChangeComesFirstAndASkipThen) {
  rewards.pve_elo = 12;
  EXPECT_THAT(Judge("tharn", true, true).headline, HasSubstr("+12"));
  // The change has to go back to zero before the words for a skip can appear. The two calls are
  // otherwise identical, which shows that 12 alone took precedence.
  rewards.pve_elo = 0;
  const Verdict skipped = Judge("tharn", true, true);
  EXPECT_EQ(skipped.headline, "What.. How did you..");
  EXPECT_EQ(skipped.details, "Ahh.. of course.. Darevon helped you !");
}

TEST_F(PodiumLines, ADraftLevelComparesTheTimeUnlessNobodyHadWonIt) {
  // A reference into the fixture's rewards, so that what is changed through it reaches the next
  // call of Judge.
  TharnDetails& details = rewards.tharnDetails;
  details.rating = 80;
  details.gotHit = true;
  const std::string medal = Fill("That was {0} !", texts.RatingToMedal(80));

  const Verdict first = Judge("draft");
  EXPECT_EQ(first.headline, medal);
  EXPECT_THAT(first.details, testing::StartsWith("<b><color=orange>"));
  EXPECT_THAT(
      first.details,
      testing::EndsWith(", no other player has managed this Tharn before !</color></b>\n\n"));
  EXPECT_THAT(first.details, Not(HasSubstr("You took")));

  // From here on others have won the level, so the line about being first gives way to a
  // comparison: 60 on average against 50 now is 10 less.
  details.total_successes = 3;
  details.game_length = 50;
  details.average_time = 60;
  // Only the part before the comma reaches the headline, as "The quickest ever".
  details.rating_reason = "quickest, and safest";
  details.gotHit = false;
  rewards.extra_rerolls = 2;
  const Verdict later = Judge("draft");
  EXPECT_EQ(later.headline, medal + "\n<b>The quickest ever</b> !");
  // The whole text is compared, which also fixes the order: time, then the absence of hits, then
  // the rerolls.
  EXPECT_EQ(later.details,
            Fill("You took <color=green>{0} less time</color> than the average player\n\n",
                 Tools::SecondsToMinutes(10, 3)) +
                "Wow you didn't even get hit !\n\n"
                "You get <color=green>2 extra reroll</color> for this draft !");
}

TEST_F(PodiumLines, ALossDrawsAConsolationAndATharnSaysHowOthersFared) {
  const Verdict arena = Judge("arena", false);
  // The headline is one of several, so any entry of defeatDialog will do. The details are fixed.
  EXPECT_THAT(arena.headline, AnyOfArray(texts.defeatDialog));
  EXPECT_EQ(arena.details, "");
  const Verdict tharn = Judge("tharn", false);
  EXPECT_THAT(tharn.headline, AnyOfArray(texts.defeatDialog));
  EXPECT_EQ(tharn.details, "No player has ever managed this Tharn.");
}

}  // namespace
}  // namespace tharn
