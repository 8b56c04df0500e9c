// The news and the bug board.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/text/label.h"
#include "game/data/community_records.h"
#include "game/menu/on_click.h"
#include "game/online/bug_item.h"
#include "support/game/community.h"
#include "support/game/skirmish.h"

namespace tharn {
namespace {

struct News : testing::Test {
  // Needs a page with the report button in reach. The closing wait gives the answer time to
  // arrive, but nothing here checks that the report was accepted.
  void Report(const std::string& title) {
    player.Tap("ReportBug").Type("Bug title", title).Tap("Send report").Wait(0.3f);
  }

  // Has to come before the player, whose initialiser uses it.
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
};

TEST_F(News, TwoEntriesPageBothWays) {
  // The database already holds one entry, the one about the first character, so this makes two.
  // The row goes in before the page is opened, as the page shows what it fetched.
  party.Storage().Run(
      "INSERT INTO news (id, title, content, version, created_at) "
      "VALUES (2, '', 'Pets swim now.', '2.1.1', '2025-03-07 18:05:00')");
  // The newest entry comes first, so "next" leads to older news and "previous" is barred here. The
  // stored 2025-03-07 18:05:00 is shown day first and without its time.
  OpenPage(player, "News").WaitFor("Version 2.1.1  (07.03.2025)");
  EXPECT_FALSE(player.CanTap("PreviousNews"));
  player.Tap("NextNews").WaitFor("Your first character");
  EXPECT_FALSE(player.CanTap("NextNews"));
  player.Tap("PreviousNews").WaitFor("Pets swim now.");
  EXPECT_TRUE(player.CanTap("NextNews"));
}

// Each showing fetches the news again and keeps to the entry that was shown; a list that comes back
// empty draws nothing and leaves the buttons as they were.
TEST_F(News, TheEntryShownIsKeptAcrossShowings) {
  party.Storage().Run(
      "INSERT INTO news (id, title, content, version, created_at) VALUES "
      "(2, '', 'Pets swim now.', '2.1.0', '2025-02-01 09:00:00'), "
      "(3, '', 'Gates open.', '2.1.1', '2025-03-07 18:05:00')");
  OpenPage(player, "News").WaitFor("Gates open.");
  // With the entry already stored there are three, and this is the middle one. Falling back to
  // either end would show another text, and both buttons are enabled here, which the empty answer
  // below must not change.
  player.Tap("NextNews").WaitFor("Version 2.1.0  (01.02.2025)");
  EXPECT_TRUE(player.CanTap("PreviousNews"));
  EXPECT_TRUE(player.CanTap("NextNews"));

  // Counted beforehand, since opening the page has already fetched; only the difference tells what
  // one more showing costs.
  const size_t fetches = player.web.SentTo("news_get").size();
  player.Tap("Bugs tab").Tap("News tab").WaitFor("Pets swim now.");
  EXPECT_EQ(player.web.SentTo("news_get").size(), fetches + 1);

  player.web.Reply("news_get", R"({"list":[]})");
  player.Tap("Bugs tab").Tap("News tab").Wait(0.3f);
  EXPECT_FALSE(player.Sees("Pets swim now."));
  EXPECT_TRUE(player.CanTap("PreviousNews"));
  EXPECT_TRUE(player.CanTap("NextNews"));
}

TEST_F(News, BugsAreReportedVotedOnAndWithdrawn) {
  // A report without a title is not sent, and the form stays open until it is closed.
  OpenPage(player, "News").Tap("ReportBug").Tap("Send report");
  EXPECT_THAT(player.web.SentTo("bugs_add"), testing::IsEmpty());
  player.Tap("Close");
  Report("<color=red>Stuck gate");
  // The tag appears as plain text instead of colouring the title. The board comes up by itself
  // after sending, with no tap on its tab, and the expected text stops before the date, which
  // depends on the day of the run.
  player.WaitFor("<color=red>Stuck gate\nScore 0 (by Isolde on ");

  Gamer& voter = party.NewPlayer("Brannoch");
  // Read before the vote, so that the reward of 10 is measured against what the voter had.
  const int gold = voter.User().gold;
  OpenPage(voter, "News").Tap("Bugs tab").WaitToTap("Vote up").Tap("Vote up").WaitFor("+10 Gold");
  voter.WaitFor("Score 1").WaitUntil([&] { return voter.User().gold == gold + 10; });
  EXPECT_FALSE(voter.CanTap("Vote up"));

  player.Tap("Vote down").WaitFor("Bug deleted because you voted down your own");
  player.WaitFor("No bugs have been reported.").Wait(2.5f);
  Report("Second");
  player.WaitFor("Second\nScore 0");
  // The limit of two counts reports made, not reports still on the board: the first was withdrawn,
  // yet together with "Second" it uses up the hour.
  Report("Third");
  player.WaitFor("Maximum 2 reports per hour");
}

// A row offers the votes that the reader has not yet cast; a fixed bug says so and takes none.
TEST_F(News, BugRowsShowTheReadersVoteAndWhatIsFixed) {
  // A vote of 1 disables the up button, -1 the down button and 2 the "not fixed" button, while 0
  // leaves all three enabled. On the fixed bug, whose reader has cast no vote, the "not fixed"
  // button stays enabled.
  const struct {
    int vote, is_fixed;
    const char* title;        // of a fixed bug
    bool up, down, notFixed;  // enabled; no up and down buttons at all on a fixed bug
  } cases[] = {
      {0, 1, "\n<b><color=green>Fixed : </color></b>  Gate", false, false, true},
      {2, 0, "", true, true, false},
      {1, 0, "", false, true, true},
      {-1, 0, "", true, false, true},
      {0, 0, "", true, true, true},
  };
  BugsList bugs;
  for (const auto& one : cases) {
    // The count is taken before the row is added, so the ids run from 1 to 5.
    bugs.list.push_back({.id = Count(bugs.list) + 1,
                         .vote = one.vote,
                         .is_fixed = one.is_fixed,
                         .title = "Gate",
                         .created_at = "2025-03-07 18:05:00",
                         .reporter_name = "Isolde"});
  }
  player.web.Reply("bugs_get", ToJson(bugs));
  // Waits for the full number of rows, because the loop below pairs row i with case i.
  OpenPage(player, "News").Tap("Bugs tab").WaitUntil([&] {
    return FindAllInScene<BugItem>().size() == std::size(cases);
  });
  const auto rows = player.Do([] { return FindAllInScene<BugItem>(); });
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const BugItem& row = *rows.at(i);
    const bool fixed = cases[i].is_fixed == 1;
    EXPECT_EQ(row.title->text, cases[i].title);
    EXPECT_EQ(row.description->IsShown(), !fixed);
    EXPECT_EQ(row.votePlus->IsShown(), !fixed);
    EXPECT_EQ(row.voteMinus->IsShown(), !fixed);
    // A fixed bug carries its text in the title label and hides the description. An open one
    // leaves the title empty and puts title, score, reporter and date into the description.
    if (!fixed) {
      EXPECT_EQ(row.description->text,
                "Gate\n<size=2><b>Score 0</b> (by Isolde on 07.03.2025)</size>");
      EXPECT_EQ(row.votePlus->isEnabled, cases[i].up);
      EXPECT_EQ(row.voteMinus->isEnabled, cases[i].down);
    }
    EXPECT_EQ(row.voteNotFixed->isEnabled, cases[i].notFixed);
  }
}

// A fetch that fails keeps the rows shown; the next answer replaces them all.
TEST_F(News, TheBoardKeepsItsRowsThroughAFailedFetch) {
  // Builds a reply with the given number of bugs, with ids counted from 1.
  const auto answer = [](int bugs) {
    BugsList list;
    for (int id = 1; id <= bugs; ++id) {
      list.list.push_back({.id = id, .title = "Gate", .created_at = "2025-03-07 18:05:00"});
    }
    return ToJson(list);
  };
  const auto rows = [&] { return player.Do([] { return FindAllInScene<BugItem>().size(); }); };
  // Leaving the tab and coming back is what makes the board fetch again.
  const auto reopen = [&] { player.Tap("News tab").Tap("Bugs tab").Wait(0.3f); };
  player.web.Reply("bugs_get", answer(3));
  OpenPage(player, "News").Tap("Bugs tab").Wait(0.3f);
  EXPECT_EQ(rows(), 3u);
  player.web.Fail("bugs_get");
  reopen();
  EXPECT_EQ(rows(), 3u);
  // One row is fewer than the three shown, so rows that were merely added to would give 4, and
  // rows left over would give 3.
  player.web.Reply("bugs_get", answer(1));
  reopen();
  EXPECT_EQ(rows(), 1u);
}

// Whatever reached the server, the board shows no more than a report can hold, and no tags.
TEST_F(News, AnotherPlayersTitleIsShownAsWrittenAndCutShort) {
  const std::string title = "<size=900%>" + std::string(300, 'W');
  // Posted straight to the server, which passes by the form and whatever it does to a title.
  party.Post(party.NewPlayer("Brannoch"), "bugs_add", {{"title", title}});
  // The cut counts the tag's characters too: 11 for the tag and 89 of the 300 letters make 100,
  // followed by an ellipsis.
  OpenPage(player, "News").Tap("Bugs tab").WaitFor(title.substr(0, 100) + "\u2026\nScore 0");
}

TEST(BugReports, FromABattleNameItsGame) {
  Skirmish fight;
  Gamer& player = *fight.gamers[0];
  player.Tap("Gear").Tap("ReportBug").Type("Bug title", "No demons").Tap("Send report");
  // The form is opened from within the battle, and the game's id goes along without the player
  // typing it. at(0) throws if no report was sent, instead of reading past the end.
  EXPECT_EQ(player.web.SentTo("bugs_add").at(0).Field("game_id"), ToText(fight.Stage().gameid));
}

}  // namespace
}  // namespace tharn
