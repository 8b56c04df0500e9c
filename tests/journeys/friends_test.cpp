// Friends, invitations and watching a friend's game.
#include <gmock/gmock.h>

#include "engine/text/label.h"
#include "game/localisation/texts.h"
#include "game/menu/page_friends.h"
#include "game/online/room_controller.h"
#include "game/online/ui_player_in_friend_list.h"
#include "game/online/ui_player_in_room.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_variables.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/game/community.h"
#include "support/game/results_walk.h"

namespace tharn {
namespace {

// One player in a party of their own; tests add the others. The party must be declared before the
// host, since members are initialised in that order and the host is made by the party.
struct Friends : testing::Test {
  // Counts the rows on show, not the friends: with eight friends the first page gives 7.
  static size_t Rows() { return FindAllInScene<UiPlayerInFriendList>().size(); }

  Party party;
  Gamer& host = party.NewPlayer("Isolde");
};

TEST_F(Friends, AreAddedByNameInspectedAndRemoved) {
  // Only an account, with no game running for it, which is why the friend shows as offline below.
  party.NewAccount("Brannoch");
  OpenPage(host, "Friends").WaitFor("No friends yet");
  // The host's own name is turned down before anything is sent. The short wait gives a request
  // time to appear, so that finding none means something.
  host.Tap("Add Friend").Tap("AddFriend").Type("Friend name", "Isolde").Tap("AddFriend").Wait(0.2f);
  EXPECT_THAT(host.web.SentTo("friends_add"), testing::IsEmpty());

  // The Return key submits the name just as the button did above.
  host.Type("Friend name", "Brannoch").Press(KeyCode::Return).WaitFor("Offline");
  EXPECT_FALSE(host.Sees("No friends yet"));
  EXPECT_FALSE(host.CanTap("Invitation"));

  // Inspecting leads away from the list, so the page is opened again before the friend is removed.
  host.Tap("Friend").WaitFor(Texts::Instance().stopInspecting).Tap("StopInspecting");
  OpenPage(host, "Friends").Tap("Remove friend").WaitFor("No friends yet");
  EXPECT_EQ(Rows(), 0u);
}

TEST_F(Friends, ArePagedBySevenWithoutAnotherRequest) {
  // Eight friends, A to H, are one more than a page holds, which gives pages of 7 and 1.
  for (char letter = 'A'; letter <= 'H'; ++letter) {
    AddOfflineFriend(party, host, std::string("Friend") + letter);
  }
  OpenPage(host, "Friends").WaitFor("Page 1");
  EXPECT_EQ(Rows(), 7u);
  host.Tap("Next page").WaitFor("Page 2");
  EXPECT_EQ(Rows(), 1u);
  EXPECT_FALSE(host.CanTap("Next page"));
  host.Tap("Previous page").WaitFor("Page 1");
  // Turning pages there and back still leaves a single fetch: both pages come from the list
  // already received.
  EXPECT_EQ(host.web.SentTo("friends_get").size(), 1u);

  // Removing one of the eight leaves seven, which fit on one page: FriendH moves up to it and the
  // paging controls go away.
  host.Tap("Remove friend").WaitFor("FriendH");
  EXPECT_FALSE(host.Sees("Page "));
  EXPECT_FALSE(host.CanTap("Next page") || host.CanTap("Previous page"));

  // From here on a fetch of the list fails. The rows already shown must stay, not give way to an
  // empty page.
  host.web.Fail("friends_get");
  host.Wait(11);
  EXPECT_EQ(Rows(), 7u);
}

// Tags in a name appear as plain characters and are not obeyed. The second name is cut to 15
// characters, tag included: "<b>" and the twelve digits after it.
TEST_F(Friends, NamesAreShownAsTheyWereWritten) {
  UserData odd;
  odd.id = 7;
  odd.skin = "Diana";
  odd.username = "<size=900%>Big";
  odd.steam_name = "<b>34567890123456789";
  host.web.Reply("friends_get", ToJson(FriendList{{odd}}));
  OpenPage(host, "Friends").WaitFor("<size=900%>Big (<b>345678901234)");
}

// The account's name leads whenever the server gives one, also on the main character itself.
TEST_F(Friends, NameLeadsWithTheAccountsName) {
  // With a main name, that one leads and the steam name is left out. Without it, the steam name
  // follows in brackets, cut to 15 characters: "Wulfric of the " keeps its last space.
  const struct {
    const char *main, *name, *steam, *shown;
  } cases[] = {
      {"Wulf", "Wulf", "", "<size=150>Wulf: </size><u>Wulf</u>"},
      {"Wulf", "Bjorn", "Bjorn", "<size=150>Wulf: </size><u>Bjorn</u>"},
      {"", "Bjorn", "Wulfric of the Marches", "<u>Bjorn</u> <size=150>(Wulfric of the )</size>"},
  };
  FriendList friends;
  for (const auto& one : cases) {
    UserData& record = friends.list.emplace_back();
    // The record is already in the list when it is counted, so the ids are 8, 9 and 10, all
    // different.
    record.id = 7 + Count(friends.list);
    record.skin = "Diana";
    record.main_username = one.main;
    record.username = one.name;
    record.steam_name = one.steam;
  }
  host.web.Reply("friends_get", ToJson(friends));
  const size_t count = std::size(cases);
  OpenPage(host, "Friends").WaitUntil([&] { return Rows() == count; });
  // The texts are copied out while acting as the host, so they can be compared afterwards without
  // touching the scene.
  const std::vector<std::string> shown = host.Do([] {
    std::vector<std::string> names;
    for (const auto& row : FindAllInScene<UiPlayerInFriendList>()) {
      names.push_back(row->nameTag->text);
    }
    return names;
  });
  // The rows are expected in the order of the cases. The checked access throws on a missing row,
  // where plain indexing would read past the end.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(shown.at(i), cases[i].shown) << i;
}

// Goes through one refusal and one acceptance, then checks that the shared room carries both
// players into the same game.
TEST_F(Friends, AcceptedInvitationPutsBothInOneRoom) {
  Gamer& guest = party.NewPlayer("Brannoch");
  party.Befriend(host, guest);
  OpenPage(host, "Friends").Tap("Invite").WaitFor("Invited 0 min. ago");
  EXPECT_FALSE(host.CanTap("Invitation"));
  guest.WaitFor("Invited to join", 8.5f).Tap("Deny").Wait(0.3f);
  EXPECT_FALSE(guest.Sees("Invited to join"));
  EXPECT_NE(guest.RoomName(), host.RoomName());

  // The refusal has to reach the host's list before the button can be tapped again, hence the long
  // wait.
  host.WaitToTap("Invitation", 11).Tap("Invite");
  guest.WaitFor("Invited to join").Tap("Accept");
  party.RunUntil([&] { return guest.RoomName() == host.RoomName(); });
  host.WaitFor("In your group", 11);
  // Each sees the group: themselves, and the other.
  host.WaitFor("Brannoch");
  guest.WaitFor("Isolde");
  for (Gamer* gamer : {&host, &guest}) {
    EXPECT_EQ(gamer->Do([] { return FindAllInScene<UiPlayerInRoom>().size(); }), 2u);
  }

  // Once in a group the guest stops asking for invitations. Nine seconds is longer than the 8.5
  // allowed above for an invitation to arrive, so a check would have shown.
  const size_t checks = guest.web.SentTo("invites_check").size();
  party.Run(9);
  EXPECT_EQ(guest.web.SentTo("invites_check").size(), checks);

  // Only the host can start, and takes the guest along.
  guest.WaitFor("Waiting..");
  // The guest taps nothing to start: having the same game id as the host shows that they were
  // taken along.
  const Autopilot hostPilot(host), guestPilot(guest);
  const int gameId = TapIntoBattle(host, "survivor").gameid;
  EXPECT_EQ(WaitForBattle(guest).gameid, gameId);
  EXPECT_EQ(StageOf(guest)->game->players.size(), 2u);
}

TEST_F(Friends, AcceptanceThatNamesNoRoomLeadsNowhere) {
  Gamer& other = party.NewPlayer("Brannoch");
  party.Befriend(host, other);
  // Posted straight to the server in the other player's name, as only the answer to the invitation
  // matters here.
  party.Post(other, "invites_send", {{"friend_id", host.User().id}});
  const std::string room = host.RoomName();
  // An answer that is no room's name must not be used as one, so the host has to stay where they
  // are.
  host.web.Reply("invites_response", "<html>Busy</html>");
  host.WaitFor("Invited to join").Tap("Accept").Wait(1);
  EXPECT_EQ(host.RoomName(), room);
}

TEST_F(Friends, WatcherArrivesAsAWatcher) {
  Gamer& watcher = party.NewPlayer("Brannoch");
  party.Befriend(host, watcher);
  OpenPage(watcher, "Friends").WaitFor("Spectate");
  EXPECT_FALSE(watcher.CanTap("Spectate"));

  // The host's account is changed in storage, so the game is refreshed before the battle to fight
  // with the new state.
  seed::Veteran(party.Storage(), host.User().id);
  seed::Strong(party.Storage(), host.User().id);
  const Autopilot pilot(host.Refresh());
  TapIntoBattle(host, "survivor");
  // Stays empty until someone enters, so the comparison at the end fails both when nobody came and
  // when they came as a fighter.
  std::optional<bool> arrivedWatching;
  // Judged at the moment of entry: being marked as a watcher only later would not do.
  host.Rooms().playerEntered.Connect(
      [&](const auto& player) { arrivedWatching = IsSpectator(player); });
  // Going by another page opens the friends page anew, now that the host is in a battle that can
  // be watched.
  OpenPage(OpenPage(watcher, "Shop"), "Friends").Tap("Spectate");
  party.RunUntil([&] { return StageOf(watcher) && StageOf(watcher)->isSpectator; });
  EXPECT_EQ(arrivedWatching, true);
}

TEST_F(Friends, InviteButtonSaysWhatStandsInTheWay) {
  // Some cases hold two obstacles and so fix which is named: a friend on another server without a
  // version reads "Server kr", not "Lower Version".
  struct Case {
    std::string label;
    bool canInvite;
    void (*arrange)(UserData& other, UserData& me);
    // An invitation from 23:00 on the 6th, read at noon on the 7th, is of the day before. Ten
    // hours ahead, both times fall on the 7th, so it still counts, 780 minutes old.
    int64_t utcOffset = 0;  // of the player's clock: the invitation's day is the player's
  };
  // clang-format off
  const Case cases[] = {
      {"Invite", true, [](UserData&, UserData&) {}},
      {"Offline", false, [](UserData& other, UserData&) { other.connected = 0; }},
      {"Server kr", false, [](UserData& other, UserData&) { other.region = "kr"; }},
      {"Server kr", false, [](UserData& other, UserData&) { other.region = "kr"; other.last_version_played = ""; }},
      {"Lower Version", false, [](UserData& other, UserData&) { other.last_version_played = ""; }},
      {Texts::Instance().newVersionAvailable, false, [](UserData& other, UserData&) { other.last_version_played = "2.10.0"; }},
      {"BETA", false, [](UserData& other, UserData& me) { me.is_old_system = false; other.tharn = 2; }},
      {"BETA", false, [](UserData& other, UserData&) { other.level = 2; }},
      {"Invited 2 min. ago", false, [](UserData& other, UserData&) { other.invite_date = "2025-03-07 11:57:30"; }},
      {"Invite", true, [](UserData& other, UserData& me) { other.invite_date = "2025-03-06 23:00:00"; me.difficulty = 2; other.tharn = 9; }},
      {"Invited 780 min. ago", false, [](UserData& other, UserData&) { other.invite_date = "2025-03-06 23:00:00"; }, 10 * 3600},
      {"Invited 600 min. ago", false, [](UserData& other, UserData&) { other.invite_date = "2025-03-07 02:00:00"; }},
      {"Invite", true, [](UserData& other, UserData&) { other.invite_date = "2025-03-07 02:00:00"; }, -3 * 3600},
      {"Too high tharn to help you with Difficulty 2", false, [](UserData& other, UserData& me) { me.difficulty = 2; other.tharn = 9; }},
      {"Too high tharn to help you with Difficulty 3", false, [](UserData& other, UserData& me) { other.difficulty = 3; me.tharn = 70; other.tharn = 64; }},
      {"Invite", true, [](UserData& other, UserData& me) { other.difficulty = 3; me.tharn = 70; other.tharn = 65; }},
      {"Invite", true, [](UserData& other, UserData&) { other.difficulty = 3; other.tharn = 9; }},
  };
  // clang-format on
  for (const Case& one : cases) {
    UserData me;
    me.is_old_system = true;
    me.connected = 1;
    me.region = "eu";
    me.last_version_played = "2.1.1";
    // Copied before the case is arranged, so both start out alike and able to play together, and a
    // change to one does not reach the other.
    UserData other = me;
    one.arrange(other, me);
    // The time is given, not taken from the clock, so that the ages are exact: 11:57:30 is two and
    // a half minutes before noon and reads as 2.
    const auto state =
        InviteState::Of(other, me, {"eu", "5", *ParseDate("2025-03-07 12:00:00"), one.utcOffset});
    EXPECT_EQ(state.label, one.label);
    EXPECT_EQ(state.canInvite, one.canInvite) << one.label;
  }
}

}  // namespace
}  // namespace tharn
