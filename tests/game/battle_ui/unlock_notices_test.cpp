// The tip or the news that the results show once a level or a run has taught or opened something.
#include "game/battle_ui/unlock_notices.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::AnyOfArray;
using testing::EndsWith;
using testing::StartsWith;

class UnlockNotices : public WorldTest {
 protected:
  UnlockNotices() { Use<Preferences>().SetInt("FullAuto", 0); }

  std::optional<UnlockNotice> AfterLevel(int tharn, std::string reward = {},
                                         bool joystick = false) {
    UserData account;
    account.tharn = tharn;
    return CheckUnlocks(account,
                        {.mode = "tharn", .won = true, .reward = reward, .usesJoystick = joystick});
  }
  std::optional<UnlockNotice> AfterRun(int games, int level) {
    UserData account;
    account.num_survivor_games = games;
    account.level = level;
    return CheckUnlocks(account, {.mode = "survivor", .won = true});
  }
  // A piece of news opens with a word of praise.
  void ExpectNews(const std::optional<UnlockNotice>& notice, const std::string& news,
                  const std::string& details) {
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isTip);
    EXPECT_THAT(notice->title, EndsWith(news));
    EXPECT_THAT(notice->title.substr(0, notice->title.size() - news.size()),
                AnyOfArray(texts.congratsDialog));
    EXPECT_EQ(notice->details, details);
  }

  const Texts& texts = Texts::Instance();
};

TEST_F(UnlockNotices, ATipComesAtItsLevelOrItsRunAndHasNoDetails) {
  const std::pair<std::optional<UnlockNotice>, std::string> tips[] = {
      {AfterLevel(3), texts.didYouKnowCrits},
      {AfterLevel(4), texts.didYouKnowDoubleTap1},
      {AfterLevel(4, {}, true), texts.didYouKnowDoubleTap2},
      {AfterLevel(6), texts.didYouKnowStayPressed},
      {AfterLevel(16), texts.didYouKnowMoveSkills},
      {AfterRun(1, 1), texts.didYouKnowCrits},
      {AfterRun(3, 1), texts.didYouKnowStayPressed},
  };
  for (const auto& [notice, tip] : tips) {
    ASSERT_TRUE(notice) << tip;
    EXPECT_TRUE(notice->isTip);
    EXPECT_EQ(notice->title, tip);
    EXPECT_EQ(notice->details, "");
  }
  EXPECT_FALSE(AfterLevel(11)) << "the right-click hint has no tip";
  EXPECT_FALSE(AfterLevel(8)) << "full auto is off";
  Use<Preferences>().SetInt("FullAuto", 1);
  EXPECT_EQ(AfterLevel(8)->title, texts.didYouKnowFullAuto);
}

// Where several are due the last one stands: an autocast slot over a tip.
TEST_F(UnlockNotices, ASlotIsNewsWithItsDetailsAndOutranksATip) {
  ExpectNews(AfterLevel(16, "slot"), texts.unlockedSlot1, texts.unlockedSlot2);
}

TEST_F(UnlockNotices, AModeIsAnnouncedOnceOnADeviceAndLeadsToItsGame) {
  const std::optional<UnlockNotice> draft = AfterLevel(54);
  ExpectNews(draft, Fill(texts.unlockedDraft1, 3), texts.unlockedDraft2);
  EXPECT_THAT(draft->title, testing::HasSubstr("3 free Draft tickets"));
  EXPECT_EQ(draft->mode, "draft");
  EXPECT_EQ(draft->action, "MoveAndStartDraft");
  EXPECT_FALSE(AfterLevel(54));

  // A run counts the character's level, at least; of the two due, the later in the list stands.
  const std::optional<UnlockNotice> run = AfterRun(0, 12);
  ExpectNews(run, texts.unlockedCompetitive1, "");
  EXPECT_EQ(run->mode, "competitive");
  EXPECT_EQ(run->action, "StartLadderSearch");
  EXPECT_EQ(Use<Preferences>().GetInt("UnlockedWorldboss"), 1);
  EXPECT_FALSE(AfterRun(0, 13));
}

}  // namespace
}  // namespace tharn
