// A logged-in client stays in a room, whatever happens to its partner or its connection.
#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/platform/app_life.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/menu/pages.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/online/room_controller.h"
#include "game/online/rpc_manager.h"
#include "game/online/searching_box.h"
#include "game/online/stored_login.h"
#include "rooms/client/client.h"
#include "support/game/party.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The menu's own list of what keeps this player from starting. It is returned by value, so an
// expectation compares one moment's state although the list changes with the room.
std::vector<std::string> Blocks(Gamer& gamer) {
  return gamer.Session().pages->playButtonsDisabledReasons;
}

// Gtest builds this anew for each test, so no room or login carries over. The party has to stay
// declared before the host, whose initialiser already calls it.
struct Lobby : testing::Test {
  Party party;
  Gamer& host = party.NewPlayer("Isolde");
};

TEST_F(Lobby, PartnersSeeEachOtherAndOnlyTheHostMayStart) {
  Gamer& guest = party.NewPlayer("Brannoch");
  EXPECT_FALSE(host.Find<PlayerListDiv>());
  party.Join(host, guest);
  // Both names are awaited before the reasons are read; until then either list could still be that
  // of a player alone in a room.
  host.WaitFor("Brannoch");
  guest.WaitFor("Isolde");
  EXPECT_THAT(Blocks(host), IsEmpty());
  EXPECT_THAT(Blocks(guest), ElementsAre("NotMasterClient"));

  // The name is kept because RoomName() answers for the room the host is in now. The guest must
  // still be in this one, free to start, while the host gets another.
  const std::string room = host.RoomName();
  host.Tap("Leave room").Wait(1);
  EXPECT_NE(host.WaitForMenu().RoomName(), room);
  EXPECT_EQ(guest.WaitForMenu().RoomName(), room);
  EXPECT_THAT(Blocks(guest), IsEmpty());
  EXPECT_FALSE(guest.Sees("Isolde"));
}

// The queue's count of players tells whether the game will start soon: two found are enough.
TEST_F(Lobby, TheSearchSaysSoonOnceTwoPlayersAreFound) {
  host.Do([] { LadderQueueManager::Instance()->SetTypeAndSearch("arena"); });
  host.WaitFor("Searching for players..");
  const std::string searching = "Searching for players..";
  // Two comes before one on purpose: the plain text is already there when the search begins, so
  // only its return after the longer one shows that the second reply was read.
  for (const auto& [found, said] :
       {std::pair{2, searching + "       Will start soon.."}, {1, searching}}) {
    host.web.Reply("ladder_queue", "{\"found_players\": " + ToText(found) + "}");
    host.WaitUntil([&] {
      // The box is looked up at each poll and may be missing, hence the check before its text is
      // read.
      const Ref<SearchingBox> box = host.Find<SearchingBox>();
      return box && box->description->text == said;
    });
  }
}

// A search is for the lobby as it was, so a partner who comes in calls it off.
TEST_F(Lobby, APartnerWhoComesInCallsOffTheSearch) {
  const auto searching = [] { return LadderQueueManager::Instance()->HasSearch(); };
  host.Do([] { LadderQueueManager::Instance()->SetTypeAndSearch("arena"); });
  host.WaitFor("Searching for players..");
  // Counting first lets the later assertion demand a request made after the join, and it also
  // keeps back() from an empty list.
  const size_t asked = host.web.SentTo("ladder_queue").size();

  party.Join(host, party.NewPlayer("Brannoch"));
  host.WaitUntil([&] { return !host.Do(searching); });
  const std::vector<WebLink::Sent> sent = host.web.SentTo("ladder_queue");
  ASSERT_GT(sent.size(), asked);
  EXPECT_EQ(sent.back().Field("action"), "cancel");
  EXPECT_THAT(Blocks(host), IsEmpty());
}

TEST_F(Lobby, AWatcherComesAndGoesUnnoticed) {
  Gamer& watcher = party.NewPlayer("Brannoch");
  // Taken before the watcher joins: a reload of the menu would destroy these pages and leave this
  // reference empty, which the last expectation looks for.
  const Ref<Pages> menu = host.Session().pages;
  // Set before the join, so the watcher is already marked as a spectator on entering the host's
  // room.
  watcher.Rooms().SetPlayerProperties({{"isSpectator", true}});
  party.Join(host, watcher);
  EXPECT_FALSE(host.Find<PlayerListDiv>());

  watcher.WaitFor("Spectate").Tap("Leave room").Wait(1);
  EXPECT_FALSE(IsSpectator(watcher.Rooms().LocalPlayer()));
  EXPECT_TRUE(menu) << "the host's menu was loaded again";
}

TEST_F(Lobby, WhoeverFindsARoomFullGetsOneOfTheirOwn) {
  party.Join(host, party.NewPlayer("Brannoch"));
  Gamer& third = party.NewPlayer("Maeve");
  // The room already holds two, so the attempt has to end in a room of another name instead of an
  // error or no room.
  third.Do([&] { RoomController::Instance()->JoinPrivateRoom(host.RoomName(), false); });
  EXPECT_NE(third.WaitForMenu().RoomName(), host.RoomName());
}

TEST_F(Lobby, AMatchTakesTheWholeLobbyToALargerRoom) {
  Gamer& guest = party.NewPlayer("Brannoch");
  party.Join(host, guest);
  const std::string lobby = host.RoomName();
  rooms::View& view = *RpcManager::Instance()->view;
  // The old room's name is sent ahead of the move, as an argument, so it does not depend on where
  // each client is when the call arrives.
  view.Call<&RpcManager::SaveRoom>(rooms::Target::All, lobby);
  view.Call<&RpcManager::GoToRoom>(rooms::Target::AllViaServer, "4242", false);
  party.RunUntil([&] { return host.RoomName() == "4242" && guest.RoomName() == "4242"; });

  // A lobby turns a third player away, but this room admits one and shows the host no player list.
  party.Join(host, party.NewPlayer("Maeve"));
  EXPECT_EQ(guest.Session().roomIdBeforeLadder, lobby);
  EXPECT_FALSE(host.Find<PlayerListDiv>());
}

TEST_F(Lobby, ARefreshFollowsTheServersRoomButNotAStaleAnswer) {
  party.Post(host, "set_current_roomid", {{"roomid", 777}, {"region", "eu"}});
  EXPECT_EQ(host.Refresh().WaitForMenu().RoomName(), "777");

  // The delay is on just long enough for the request to leave. The host has gone to 888 before the
  // answer arrives, and the wait of 2 outlasts the delay of 1, so a late answer would have had its
  // chance to pull him back.
  host.web.delay = 1;
  host.Session().UpdatePlayer("items");
  host.web.delay = 0;
  RoomController::Instance()->JoinPrivateRoom("888", false);
  host.Wait(2);
  EXPECT_EQ(host.RoomName(), "888");
}

TEST_F(Lobby, ALostConnectionBlocksPlayUntilItIsBack) {
  host.roomLink->quality.cut = true;
  // Silence has to be noticed first, hence the long limit.
  party.RunUntil([&] { return !host.Rooms().InRoom(); }, 70);
  host.WaitFor("[]");
  EXPECT_THAT(Blocks(host), ElementsAre("connectedToRoom"));

  host.roomLink->quality.cut = false;
  host.WaitFor("[eu]", 30);
  EXPECT_THAT(Blocks(host), IsEmpty());
}

// The service drops a line that falls silent, and takes it back with the same ticket: no login
// needs to be stored for that.
TEST_F(Lobby, ATimedOutLineComesBackWithoutAStoredLogin) {
  host.Do([] { StoredLogin::DeleteDigest(); });
  host.roomLink->quality.cut = true;
  party.RunUntil([&] { return !host.Rooms().InRoom(); }, 70);
  host.roomLink->quality.cut = false;
  host.WaitFor("[eu]", 30);
  EXPECT_TRUE(host.Rooms().InRoom());
  EXPECT_THAT(Blocks(host), IsEmpty());
}

TEST_F(Lobby, RefusedConnectionsAreSpacedOut) {
  host.web.canned["room_ticket"] = {.error = "HTTP 401"};
  // Cleared so that the count covers the tries after the change of region and not the first login.
  host.web.sent.clear();
  NetworkController::Instance()->ChangeRegion("us");
  host.Wait(20);
  // Three to nine tries in a wait of 20: fewer would mean giving up, more would mean hammering the
  // server.
  EXPECT_THAT(host.web.SentTo("room_ticket").size(),
              testing::AllOf(testing::Gt(2u), testing::Lt(10u)));
  host.web.canned.clear();
  host.WaitFor("[us]", 15);
}

TEST_F(Lobby, TheChosenRegionOutlastsARestartUnlessItIsUnknown) {
  NetworkController::Instance()->ChangeRegion("usw");
  host.WaitFor("[usw]");
  Gamer& again = party.Restart(host);
  again.WaitFor("[usw]");
  // Written past the controller, as a stored choice that the client does not know; it must fall
  // back to eu.
  Use<Preferences>().SetString("fixedRegionByUser", "moon");
  party.Restart(again).WaitFor("[eu]");
}

TEST_F(Lobby, WakingUpDisconnectedReconnects) {
  // The pause comes before the disconnection, so that waking up is what finds the connection gone.
  Use<AppLife>().SetPaused(true);
  host.Rooms().Disconnect();
  host.Wait(1);
  Use<AppLife>().SetPaused(false);
  host.WaitFor("Reconnecting after pause...");
  host.WaitForMenu();
}

}  // namespace
}  // namespace tharn
