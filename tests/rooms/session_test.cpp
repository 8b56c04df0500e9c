// Connecting, joining, leaving, properties and scenes, as the game sees them.

#include "rooms/playground.h"

namespace tharn::rooms {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

std::string Disconnected(DisconnectCause cause) { return fmt::format("disconnected {}", static_cast<int>(cause)); }

class Session : public Playground {
 protected:
  Gamer& Watched(Gamer& gamer) {
    const auto note = [&gamer](std::string line) { gamer.world.Use<Diary>().lines.push_back(std::move(line)); };
    Client& client = gamer.client;
    client.connectedToMaster.Connect([=] { note("connected"); });
    client.disconnected.Connect([=](DisconnectCause cause) { note(Disconnected(cause)); });
    client.authenticationFailed.Connect([=](const std::string& message) { note(message); });
    client.joined.Connect([=, &client] { note(fmt::format("joined {} of {}", client.RoomName(), client.PlayerCount())); });
    client.joinFailed.Connect([=](JoinError error, auto) { note(fmt::format("failed {}", static_cast<int>(error))); });
    client.left.Connect([=] { note("left"); });
    client.playerEntered.Connect([=](const RoomPlayer& player) { note(player.userId + " entered"); });
    client.playerLeft.Connect([=, &client](const RoomPlayer& player) {
      note(fmt::format("{} left {} to {}", player.userId, client.PlayerCount(), client.Master()->userId));
    });
    return gamer;
  }

  Gamer& Connected(const std::string& userId) {
    Gamer& gamer = NewGamer();
    gamer.client.Connect({userId, RoomRig::kPass});
    Settle();
    return Watched(gamer);
  }
};

TEST_F(Session, CallbacksComeInOrderAndNeverInsideTheCall) {
  Gamer& ann = Watched(NewGamer());
  Client& client = ann.client;
  const auto expectLater = [&](const Lines& lines) {
    EXPECT_THAT(ann.TakeDiary(), IsEmpty());
    Settle();
    EXPECT_EQ(ann.TakeDiary(), lines);
  };

  client.Connect({"7", RoomRig::kPass}, "usw");
  expectLater({"connected"});
  EXPECT_EQ(client.Region(), "usw");
  EXPECT_EQ(client.LocalPlayer().userId, "7");

  client.JoinOrCreate("42");
  expectLater({"joined 42 of 1"});
  EXPECT_TRUE(client.IsMaster());

  EXPECT_TRUE(client.Leave());
  EXPECT_FALSE(client.InRoom() || client.Leave() || client.JoinOrCreate("43"));
  EXPECT_EQ(client.RoomName(), "42");
  expectLater({"left", "connected"});

  client.JoinOrCreate("43");
  expectLater({"joined 43 of 1"});
  client.Disconnect();
  EXPECT_TRUE(client.Reconnect());
  expectLater({"left", Disconnected(DisconnectCause::DisconnectByClientLogic), "connected"});
  EXPECT_EQ(rig.service.RoomCount(), 0u);
}

TEST_F(Session, ARefusedLoginIsReportedAndRetriesSlowDown) {
  Gamer& ann = Watched(NewGamer());
  ann.client.disconnected.Connect([&](DisconnectCause) { ann.client.Reconnect(); });
  ann.client.Connect({"7", "guess"});
  Settle();
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("Wrong password.", Disconnected(DisconnectCause::AuthenticationFailed)));
  rig.Run(12);
  EXPECT_EQ(std::ranges::count(ann.TakeDiary(), "Wrong password."), 4);
}

TEST_F(Session, AShortCutLosesNothingAndALongOneTimesOut) {
  Gamer& ann = Watched(Seated());
  Gamer& bob = Watched(Seated());
  ann.TakeDiary();

  ann.link.quality.cut = true;
  ann.Board().Call<&Speaker::Say>(Target::Others, "still here");
  rig.Run(50);
  ann.link.quality.cut = false;
  Settle();
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("1: still here"));

  ann.link.quality.cut = true;
  rig.Run(61);
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("left", Disconnected(DisconnectCause::ServerTimeout)));
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("101 left 1 to 102"));

  ann.client.Reconnect();
  rig.Run(kDialTimeout + 1);
  EXPECT_THAT(ann.TakeDiary(), ElementsAre(Disconnected(DisconnectCause::Unreachable)));
}

TEST_F(Session, PausedDispatchHoldsMessagesButKeepsTheSeat) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  bob.client.SetDispatchPaused(true);
  ann.Board().Call<&Speaker::Say>(Target::Others, "wake up");
  rig.Run(70);
  EXPECT_THAT(bob.TakeDiary(), IsEmpty());
  bob.client.SetDispatchPaused(false);
  bob.world.clock.timeScale = 0;
  Settle();
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("1: wake up"));
}

TEST_F(Session, OptionsCountAtCreationAndActorNumbersAreNotReused) {
  Gamer& ann = Connected("1");
  Gamer& bob = Connected("2");
  Gamer& cid = Connected("3");
  ann.client.JoinOrCreate("r", {.seats = 2, .properties = {{"isLadder", true}}});
  bob.client.JoinOrCreate("r", {.seats = 6, .properties = {{"isLadder", false}}});
  cid.client.JoinOrCreate("r");
  Settle();
  EXPECT_TRUE(bob.client.RoomProperties().Get<bool>("isLadder"));
  EXPECT_THAT(cid.TakeDiary(), ElementsAre("failed 1"));

  ann.client.Leave();
  cid.client.JoinOrCreate("r");
  Settle();
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("joined r of 2", "1 left 1 to 2", "3 entered"));
  EXPECT_THAT(cid.client.Players(), ElementsAre(Field(&RoomPlayer::actor, 2), Field(&RoomPlayer::actor, 3)));
}

TEST_F(Session, RejoinTakesOverTheSeatAndItsObjects) {
  Gamer& older = Watched(Seated());
  Gamer& bob = Watched(Seated());
  const Unit& unit = older.Spawn();
  Gamer& newer = Connected(older.id);
  older.TakeDiary();
  newer.client.joinFailed.Connect([&](JoinError, auto) { newer.client.Rejoin("room"); });
  newer.client.joined.Connect([&] { newer.Spawn(); });  // Before the replay has shown which ids are taken.
  newer.client.JoinOrCreate("room");
  Settle();

  EXPECT_THAT(newer.TakeDiary(), ElementsAre("failed 32750", "joined room of 2"));
  EXPECT_THAT(older.TakeDiary(), ElementsAre("left", Disconnected(DisconnectCause::ClosedByServer)));
  EXPECT_THAT(bob.TakeDiary(), IsEmpty());
  EXPECT_TRUE(newer.client.IsMaster() && newer.CopyOf(unit)->view->IsMine());
  EXPECT_EQ(bob.UnitCount(), 2u);
}

TEST_F(Session, PropertiesMergeAndThePlayersOwnTravelWithEachJoin) {
  Gamer& ann = Seated();
  ann.client.SetRoomProperties({{"mode", "arena"}, {"tier", 3}});
  Gamer& bob = NewGamer();
  bob.client.SetNickname("Bob");
  bob.client.SetPlayerProperties({{"isSpectator", true}});
  rig.Seat(bob.world, bob.id, "elsewhere");
  bob.client.Leave();
  RoomPlayer entered;
  ann.client.playerEntered.Connect([&](const RoomPlayer& player) { entered = player; });
  rig.Seat(bob.world, bob.id);

  ann.client.SetRoomProperties({{"tier", 0}, {"GameStarted", false}});
  EXPECT_FALSE(bob.client.SetRoomProperties({{"mode", "mine"}}));
  bob.client.SetPlayerProperties({{"tharn", 9}});
  Settle();
  EXPECT_EQ(entered.nickname, "Bob");
  EXPECT_TRUE(entered.properties.Get<bool>("isSpectator"));
  for (const Gamer* gamer : {&ann, &bob}) {
    EXPECT_EQ(gamer->client.RoomProperties(), (Properties{{"mode", "arena"}, {"tier", 0}, {"GameStarted", false}}));
    EXPECT_EQ(gamer->client.Players().at(1).properties, (Properties{{"isSpectator", true}, {"tharn", 9}}));
  }
}

TEST_F(Session, TheSharedClockAgreesOverSlowUnevenLinks) {
  rig.Run(100);
  Gamer& ann = NewGamer();
  ann.link.quality = {.delay = 0.1, .jitter = 0.04, .loss = 0.1};
  rig.Seat(ann.world, ann.id);
  rig.Run(10);
  EXPECT_NEAR(ann.client.SharedTime(), rig.network.Now(), 0.01);
  EXPECT_NEAR(ann.client.PingMilliseconds(), 300, 100);
}

TEST_F(Session, TheMastersLoadMovesThoseWhoAreElsewhereAndHoldsWhatFollows) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  ann.Board().Call<&Speaker::Say>(Target::OthersBuffered, "of the menu");
  bob.link.quality.cut = true;  // So that everything reaches Bob in one frame.
  ann.client.LoadScene("game");
  Settle();
  ann.Spawn({"hero", true});
  ann.Board().Call<&Speaker::Say>(Target::OthersBuffered, "of the game");
  Settle();
  bob.link.quality.cut = false;
  Settle();
  EXPECT_EQ(bob.world.SceneName(), "game");
  EXPECT_EQ(bob.UnitCount(), 1u);

  Gamer& cid = Seated();
  EXPECT_EQ(cid.world.SceneName(), "game");
  EXPECT_EQ(cid.UnitCount(), 1u);
  EXPECT_THAT(cid.TakeDiary(), ElementsAre("1: born", "1: of the game"));

  ann.client.LoadScene("game");
  Settle();
  EXPECT_EQ(ann.sceneLoads, 3);
  EXPECT_EQ(bob.sceneLoads, 2);
  EXPECT_EQ(bob.UnitCount(), 0u) << "the master's unit ended with its scene";
}

TEST_F(Session, OtherLoadsAreLocalAndJoinersFollowTheMaster) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  bob.client.LoadScene("game");
  Settle();
  EXPECT_EQ(ann.world.SceneName(), "menu");
  bob.client.LoadScene("menu");
  ann.world.LoadScene("game");
  Settle();
  EXPECT_EQ(bob.world.SceneName(), "menu");
  EXPECT_EQ(Seated().world.SceneName(), "game");

  ann.client.Leave();
  Settle();
  EXPECT_EQ(Seated().world.SceneName(), "menu");
  rig.Seat(ann.world, ann.id, "fresh");
  Settle();
  EXPECT_EQ(ann.sceneLoads, 2) << "changing rooms reloads nothing";
}

}  // namespace
}  // namespace tharn::rooms
