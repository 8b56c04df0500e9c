/*
 * Exercises friendships, invitations, watching, bug reports and news between three accounts on one
 * server. Each helper sends one kind of request and unpacks the reply into a list, a flag or the
 * plain answer text, so the tests read as a sequence of moves by named players. Time passes only
 * when a test moves the clock, and presence comes from the rooms and the room service list that
 * the test fills in. Lists are fetched again after each move, because the server may have changed
 * the other side too.
 */
#include <gmock/gmock.h>

#include "game/data/community_records.h"
#include "test_server.h"

namespace tharn::server {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class Social : public testing::Test, public TestServer {
 protected:
  // The accounts below are members, so they exist before this body runs. The lower-case name finds
  // Boris all the same, and every test starts with this one friendship, asked for by Anna.
  Social() { Post(anna, "friends_add", {{"name", "boris"}}); }

  std::vector<UserData> FriendsOf(const Hero& hero, Fields filters = {}) {
    return Parsed<FriendList>(Post(hero, "friends_get", std::move(filters))).list;
  }
  bool Add(const Hero& asker, const Hero& friendToBe) {
    return Post(asker, "friends_add", {{"name", friendToBe.name}}).Ok();
  }
  // The result is in the order of asking, so the first element is the request that has waited
  // longest.
  std::vector<Hero> AddedByAHundred(const Hero& hero) {
    std::vector<Hero> throwaways;
    for (int i = 0; i < 100; ++i) {
      throwaways.push_back(NewAccount(fmt::format("Throwaway {}", i)));
      EXPECT_TRUE(Add(throwaways.back(), hero));
    }
    return throwaways;
  }
  std::vector<Invite> InvitesOf(const Hero& hero) {
    return Parsed<InviteList>(Post(hero, "invites_check")).list;
  }
  // The answer is the number of the room to join, or "0" when there is none to go to.
  std::string Answer(const Hero& hero, int invite, int accepted) {
    return Post(hero, "invites_response", {{"inviteid", invite}, {"accepted", accepted}}).body;
  }
  std::vector<BugsData> BugsFor(const Hero& hero) {
    return Parsed<BugsList>(Post(hero, "bugs_get")).list;
  }
  std::string Report(const std::string& title) {
    return Post(anna, "bugs_add", {{"title", title}}).body;
  }
  std::string Vote(const Hero& hero, int bug, int vote) {
    return Post(hero, "bugs_vote", {{"bug_id", bug}, {"vote", vote}}).body;
  }

  const Hero anna = NewAccount("Anna");
  const Hero boris = NewAccount("Boris");
  const Hero stranger = NewAccount("Stranger");
};

TEST_F(Social, FriendshipIsMutualAndFollowsTheSelectedCharacter) {
  const Hero extra = NewCharacter(boris, "Extra");
  // This overload adds no credentials, so the form carries the character's id and the account's
  // digest itself.
  Post("switch_chara", {{"id", extra.id}, {"password", extra.digest}});
  // Refused in turn: herself, another character of an account that is already her friend, and a
  // name that nobody has.
  for (const char* name : {"Anna", "Extra", "Nobody"})
    EXPECT_FALSE(Post(anna, "friends_add", {{"name", name}}).Ok());

  ASSERT_EQ(FriendsOf(anna).size(), 1);
  EXPECT_EQ(FriendsOf(anna)[0].id, extra.id);
  EXPECT_EQ(FriendsOf(anna)[0].main_username, "Boris");
  EXPECT_EQ(FriendsOf(boris).at(0).id, anna.id);

  // Deleting by the id of the selected character ends the friendship for the whole account, so
  // Boris's list is empty as well.
  Post(anna, "friends_delete", {{"friendid", extra.id}});
  EXPECT_EQ(Post(boris, "friends_get").body, R"({"list":[]})");
}

TEST_F(Social, TheFullListIgnoresItsLimitAndPutsWhoIsOnlineFirst) {
  std::string names = R"("Boris","Nobody")";
  for (int i = 10; i < 23; ++i) {
    const Hero hero = NewAccount(fmt::format("Pal {}", i));
    // Pals 20, 21 and 22 are online, each in a room of their own.
    if (i >= 20) EnterRoom(hero, 1000 + i);
    names += fmt::format(R"(,"{}")", hero.name);
  }
  // Of the 15 names, Boris is a friend already and Nobody doesn't exist, which leaves the 13 pals.
  EXPECT_EQ(
      Post(anna, "friends_add_fromandroid", {{"friendsJson", R"({"list":[)" + names + "]}"}}).body,
      "13");

  const auto all = FriendsOf(anna, {{"max", 12}});
  // Boris and 13 pals make 14, above the limit of 12. With connected_only the limit does apply, as
  // the last check shows.
  ASSERT_EQ(all.size(), 14);
  EXPECT_EQ(all[0].username, "Pal 20");
  EXPECT_EQ(FriendsOf(anna, {{"connected_only", 1}, {"max", 5}}).size(), 3);
  EXPECT_EQ(FriendsOf(anna, {{"connected_only", 1}, {"max", 2}}).size(), 2);
}

TEST_F(Social, AnAccountsHundredFriendsAreThoseItAskedForOrAddedBack) {
  const std::vector<Hero> throwaways = AddedByAHundred(stranger);
  EXPECT_TRUE(Add(stranger, anna)) << "none of those is hers";
  EXPECT_TRUE(Add(stranger, throwaways[0])) << "added back, one is hers";
  EXPECT_FALSE(Add(stranger, throwaways[0]));
  // The hundred and Anna. Adding one back changes whose friend it counts as, but makes no second
  // entry.
  EXPECT_EQ(FriendsOf(stranger).size(), 101);

  // Anna asked for Boris, and asks for 99 more, none of whom adds her back.
  for (int i = 1; i < 100; ++i) EXPECT_TRUE(Add(anna, throwaways[i]));
  // Boris and 99 throwaways fill her hundred. Others may still add her, since that counts against
  // them.
  EXPECT_FALSE(Add(anna, throwaways[0]));
  EXPECT_TRUE(Add(throwaways[0], anna));
  EXPECT_FALSE(Add(anna, throwaways[0])) << "nor may she add back";
}

TEST_F(Social, OnceAHundredOthersHaveAddedAnAccountTheOneItLeftUnansweredLongestGivesWay) {
  const std::vector<Hero> throwaways = AddedByAHundred(stranger);
  EXPECT_TRUE(Add(stranger, throwaways[0])) << "hers now, which leaves a place";
  EXPECT_TRUE(Add(boris, stranger));
  EXPECT_TRUE(Add(anna, stranger)) << "in place of the oldest that she never added back";
  // Adding back number 0 left 99 unanswered; Boris made it 100, so Anna's request pushed out
  // number 1. What remains is 98 throwaways, Boris and Anna, plus number 0: 101.
  EXPECT_EQ(FriendsOf(stranger).size(), 101);
  EXPECT_THAT(FriendsOf(throwaways[1]), IsEmpty());
  EXPECT_EQ(FriendsOf(throwaways[0]).size(), 1);

  // Those that ended, either way, may be asked for again.
  Post(stranger, "friends_delete", {{"friendid", throwaways[5].id}});
  EXPECT_TRUE(Add(throwaways[5], stranger));
  // The deletion freed one place and number 5 took it again, so number 1 returns at the expense of
  // number 2, now the oldest.
  EXPECT_TRUE(Add(throwaways[1], stranger));
  EXPECT_THAT(FriendsOf(throwaways[2]), IsEmpty());
  EXPECT_EQ(FriendsOf(stranger).size(), 101);
}

TEST_F(Social, APlayerWhoFallsSilentGoesOfflineUnlessTheRoomServiceStillHasThem) {
  EnterRoom(boris, 555555, "us");
  inRoomService.insert(std::to_string(boris.id));
  now += 2 * kHour;
  // Entering a room is recent activity by Anna, while Boris has been silent for two hours and
  // stays online only through the room service.
  EnterRoom(anna, 111111);
  EXPECT_EQ(FriendsOf(anna)[0].current_roomid, 555555);
  EXPECT_EQ(FriendsOf(anna)[0].region, "us");

  inRoomService.clear();
  EXPECT_EQ(FriendsOf(anna)[0].connected, 0);
  EXPECT_EQ(FriendsOf(anna)[0].current_roomid, 0);

  EXPECT_EQ(FriendsOf(boris)[0].connected, 1);
  // Leaving openly takes effect at once, without any silence.
  Post(anna, "set_disconnected");
  EXPECT_EQ(FriendsOf(boris)[0].connected, 0);
}

TEST_F(Social, AnInvitationLeadsItsAddresseeAloneToTheInvitersRoomOnce) {
  EnterRoom(stranger, 222222);
  EXPECT_EQ(Post(stranger, "invites_send", {{"friend_id", boris.id}}).status, Status::Forbidden);
  // new_room is sent twice; the invitation leads to the value sent last.
  Post(anna, "invites_send", {{"new_room", ""}, {"new_room", 111111}, {"friend_id", boris.id}});
  EXPECT_EQ(FriendsOf(anna)[0].invite_date, "2025-06-15 15:06:40");
  EXPECT_THAT(InvitesOf(anna), IsEmpty());
  const Invite invite = InvitesOf(boris).at(0);
  EXPECT_EQ(invite.username, "Anna");

  EXPECT_EQ(Answer(stranger, invite.id, 1), "0");
  EXPECT_EQ(Answer(boris, invite.id, 1), "111111");
  EXPECT_EQ(Answer(boris, invite.id, 1), "0");
  EXPECT_EQ(FriendsOf(anna)[0].invite_date, "") << "Anna can invite him again";
}

TEST_F(Social, InvitationsEndWhenRefusedIgnoredOrUnfriended) {
  // Yields the id of a fresh invitation. at(0) throws if none arrived, so an earlier one that
  // blocked it would fail the test.
  const auto invite = [&] {
    EnterRoom(anna, 111111);
    Post(anna, "invites_send", {{"friend_id", boris.id}});
    return InvitesOf(boris).at(0).id;
  };
  EXPECT_EQ(Answer(boris, invite(), 0), "0");
  EXPECT_THAT(InvitesOf(boris), IsEmpty());

  const int ignored = invite();
  now += 5 * kMinute;
  EXPECT_EQ(FriendsOf(anna)[0].invite_date, "");
  EXPECT_THAT(InvitesOf(boris), IsEmpty());
  EXPECT_EQ(Answer(boris, ignored, 1), "0");

  invite();
  Post(boris, "friends_delete", {{"friendid", anna.id}});
  EXPECT_THAT(InvitesOf(boris), IsEmpty());
}

TEST_F(Social, OnlyFriendsMayAskToWatchAndAnIdleRoomIsNotGivenAway) {
  EnterRoom(anna, 111111);
  EXPECT_EQ(Post(stranger, "spectate_game", {{"friend_id", anna.id}}).status, Status::Forbidden);
  // Boris may ask, but no game is running in the room, so he isn't told its number.
  EXPECT_EQ(Post(boris, "spectate_game", {{"friend_id", anna.id}}).body, "0");
}

TEST_F(Social, ReportsAreLimitedEvenWhenWithdrawn) {
  Report("Stuck in a wall");
  EXPECT_EQ(Report("stuck in a WALL"), "This bug already exists.");
  Report("No sound");
  // A reporter's vote against their own report withdraws it. The later "Bug added." for the same
  // title shows that this entry was "No sound".
  EXPECT_EQ(Vote(anna, BugsFor(anna).at(0).id, -1), "Bug deleted.");
  // One report is left, yet both still count towards the hour.
  EXPECT_EQ(Report("A third"), "You are posting too fast.");
  now += kHour;
  EXPECT_EQ(Report("No sound"), "Bug added.");
  EXPECT_EQ(BugsFor(boris).size(), 2);
}

TEST_F(Social, AVoteCountsAndPaysOnce) {
  Report("Stuck in a wall");
  const int bug = BugsFor(boris).at(0).id;
  const int gold = Refresh(boris).gold;
  EXPECT_EQ(Vote(anna, bug, 1), "Vote added.");
  EXPECT_EQ(Vote(stranger, bug, 1), "Vote added and gold given.");
  EXPECT_EQ(Vote(boris, bug, 1), "Vote added and gold given.");
  // Changing a vote replaces it without paying again: the score is 1 + 1 - 1 = 1 and Boris's gold
  // rises by 10 once.
  EXPECT_EQ(Vote(boris, bug, -1), "Vote added.");
  EXPECT_EQ(Refresh(boris).gold, gold + 10);

  const BugsData shown = BugsFor(boris).at(0);
  EXPECT_EQ(shown.score, 1);
  EXPECT_EQ(shown.vote, -1);
  EXPECT_EQ(shown.reporter_name, "Anna");
  EXPECT_EQ(shown.created_at, "2025-06-15 15:06:40");

  db.Run("UPDATE bugs SET is_fixed = 1");
  // A vote of 2 reopens a report that was marked as fixed.
  Vote(boris, bug, 2);
  EXPECT_EQ(BugsFor(boris).at(0).is_fixed, 0);
}

TEST_F(Social, TheNewsTellHowToReachTheTharnLevels) {
  const NewsData entry = Parsed<NewsList>(Post("news_get", {{"version", "2.1.1"}})).list.at(0);
  EXPECT_THAT(entry.content, HasSubstr("Tharn levels"));
  EXPECT_EQ(entry.created_at, "2025-06-15 15:06:40");
}

}  // namespace
}  // namespace tharn::server
