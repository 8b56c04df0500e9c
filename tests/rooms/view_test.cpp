// Remote calls, networked objects, state streams and positions between real clients.

#include "rooms/bare_peer.h"
#include "rooms/playground.h"

namespace tharn::rooms {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Views = Playground;

TEST_F(Views, EachTargetReachesItsAudience) {
  struct Case {
    Target target;
    // Says whether bob, the sender, hears his own call within Call itself or after the network has
    // run, and whether a later joiner hears it.
    bool senderAtOnce, senderLater, joiner;
  };
  const Case cases[] = {
      {Target::All, true, false, false},          {Target::AllBuffered, true, false, true},
      {Target::Others, false, false, false},      {Target::OthersBuffered, false, false, true},
      {Target::AllViaServer, false, true, false}, {Target::AllViaServerBuffered, false, true, true},
  };
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  const auto heardIf = [](bool heard) { return heard ? Lines{"2: hi"} : Lines{}; };
  for (const Case& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.target));
    bob.Board().Call<&Speaker::Say>(each.target, "hi");
    EXPECT_EQ(bob.TakeDiary(), heardIf(each.senderAtOnce));
    // Runs the network long enough for a call via the server to come back to bob, and provides the
    // joiner. Reading bob's diary on both sides of it tells the two ways of hearing apart.
    Gamer& late = Seated();
    EXPECT_EQ(bob.TakeDiary(), heardIf(each.senderLater));
    EXPECT_EQ(ann.TakeDiary(), heardIf(true));
    EXPECT_EQ(late.TakeDiary(), heardIf(each.joiner));
    late.client.Leave();
    // Without this, the call buffered in the AllBuffered case would be replayed to the joiner of
    // the Others case, where nothing is expected.
    ann.client.ClearBufferedCalls();
    Settle();
  }
}

TEST_F(Views, ACallViaTheServerComesBackLaterToASenderWhoIsAlone) {
  Gamer& ann = Seated();
  ann.Board().Call<&Speaker::Say>(Target::AllViaServerBuffered, "anyone?");
  EXPECT_THAT(ann.TakeDiary(), IsEmpty());
  Settle();
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("1: anyone?"));
}

TEST_F(Views, BaseClassCallsOverridesAndNestedCallsWork) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  View& view = *ann.Spawn().view;
  view.Call<&Speaker::Greet>(Target::All);
  view.Call<&Unit::Hit>(Target::All, 7, 2, 0.25, true, Vec3{1, 2, 3});
  // Leaves ann out, so her diary lacks "1: hey". Bob's copy makes a call of its own while handling
  // this one and hears it at once, so "2: hey again" precedes the outer "1: hey".
  view.Call<&Speaker::Echo>(Target::Others, "hey");
  Settle();
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("1: hail", "1: hit 7 2 0.25 true 3", "2: hey again", "1: hey"));
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("1: hail", "1: hit 7 2 0.25 true 3", "2: hey again"));
}

TEST_F(Views, CallsViaTheServerHaveOneOrderOverBadLinks) {
  Gamer* const gamers[] = {&Seated(), &Seated(), &Seated()};
  for (int round = 0; round < 50; ++round, rig.Step()) {
    for (Gamer* gamer : gamers) {
      gamer->link.quality = {.delay = 0.03, .jitter = 0.1, .loss = 0.2};
      gamer->Board().Call<&Speaker::Say>(Target::AllViaServer, std::to_string(round));
    }
  }
  rig.Run(3);
  const Lines order = gamers[0]->TakeDiary();
  // Three senders times 50 rounds make 150 calls. Without this count, diaries that all lack the
  // same call would still pass as equal.
  EXPECT_EQ(order.size(), 150u);
  EXPECT_EQ(gamers[1]->TakeDiary(), order);
  EXPECT_EQ(gamers[2]->TakeDiary(), order);
}

TEST_F(Views, ASenderDropsCallsThatItMayNotMake) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  const Unit& anns = ann.Spawn();
  View& bobs = *bob.Spawn().view;
  Settle();
  // Refused because the view is ann's; the same call on bob's own view goes through at the end.
  // Target::All runs a call on its sender at once, so a refusal must come before that, which is
  // why bob's diary is checked too.
  bob.CopyOf(anns)->view->Call<&Speaker::Boast>(Target::All);
  bobs.Call<&Speaker::Decree>(Target::All);
  bobs.Call<&Speaker::Undeclared>(Target::All);
  bobs.Call<&Unit::Hit>(Target::All, 1, NAN, 0, false, Vec3{});
  bobs.Call<&Speaker::Boast>(Target::All);
  Settle();
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("2: boast"));
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("2: boast"));
}

TEST_F(Views, AReceiverDropsWhatAnAlteredClientSends) {
  Gamer& ann = Seated();
  ann.world.AddTemplate({"Popup", [](Object&) {}});
  const ViewId unit = ann.Spawn().view->Id();
  BarePeer cheat(rig.network.ForDialling(), {});
  cheat.Send(Hello{.ticket = rig.service.IssueTicket("666")});
  cheat.Send(Join{.room = "room"});
  Settle();
  const int objects = ann.world.ObjectCount();

  // Say fails once for lack of its argument and once because 5 is no text. The well-formed Greet
  // has to stay last: its "2: hail" shows that the bad requests were skipped without ending the
  // connection.
  const Request requests[] = {
      RemoteCall{.view = unit, .name = "Boast"},
      RemoteCall{.view = unit, .name = "Decree"},
      RemoteCall{.view = unit, .name = "Undeclared"},
      RemoteCall{.view = unit, .name = "Say"},
      RemoteCall{unit, "Say", Target::All, {5}},
      RemoteCall{.view = kBoardView + 1, .name = "Greet"},
      CreateObject{.view = MakeViewId(2, 1), .templateName = "Popup"},
      CreateObject{.view = MakeViewId(2, 2), .templateName = "Nonsense"},
      MoveToScene{"game"},
      RemoteCall{.view = unit, .name = "Greet"},
  };
  for (const Request& request : requests) cheat.Send(request);
  Settle();
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("2: hail"));
  EXPECT_EQ(ann.world.ObjectCount(), objects);
}

TEST_F(Views, JoinersReplayWhatStillExistsInItsOrderEvenFromLeavers) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  Unit& first = bob.Spawn({"first", true});
  Unit& gone = bob.Spawn({"gone", true});
  bob.Board().Call<&Speaker::Say>(Target::AllBuffered, "between");
  Unit& last = *bob.client.Create("Unit", {3, 4, 5}, {"last"}, 90).Get<Unit>();
  last.view->Call<&Speaker::Boast>(Target::AllBuffered);
  // Called on the older unit after the newer one's Boast. Replay keeps the order of calls across
  // views, so cid hears boast before hail.
  first.view->Call<&Speaker::Greet>(Target::AllBuffered);
  // Also takes the unit's buffered calls out of the replay: ann hears "2: born" twice, cid once.
  gone.view->DestroyForAll();
  bob.Board().Call<&Speaker::Say>(Target::Others, "bye");
  bob.client.Leave();
  Settle();
  EXPECT_THAT(ann.TakeDiary(), ElementsAre("2: born", "2: born", "2: between", "2: boast", "2: hail", "2: bye"));

  Gamer& cid = Seated();
  EXPECT_THAT(cid.TakeDiary(), ElementsAre("2: born", "2: between", "2: boast", "2: hail"));
  EXPECT_EQ(cid.UnitCount(), 2u);
  EXPECT_EQ(cid.CopyOf(last)->Name(), "last");
  EXPECT_EQ(cid.CopyOf(last)->Position(), (Vec3{3, 4, 5}));
  EXPECT_FLOAT_EQ(cid.CopyOf(last)->Self().Rotation(), 90);

  // Bob's units outlive him and fall to ann, the first to join, so she may destroy one and cid may
  // not. After ann leaves, they are cid's.
  EXPECT_FALSE(cid.CopyOf(last)->view->DestroyForAll());
  EXPECT_TRUE(ann.CopyOf(last)->view->DestroyForAll());
  ann.client.Leave();
  Settle();
  EXPECT_FALSE(cid.CopyOf(last));
  EXPECT_TRUE(cid.CopyOf(first)->view->IsMine());
}

TEST_F(Views, RoomObjectsAreTheMastersToMakeAndFollowTheMastership) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  Gamer& cid = Seated();
  EXPECT_FALSE(bob.client.CreateRoomObject("Unit", {}));
  const Unit& demon = *ann.client.CreateRoomObject("Unit", {})->Get<Unit>();
  Settle();
  EXPECT_FALSE(bob.CopyOf(demon)->view->IsMine());
  ann.client.Disconnect();
  Settle();
  // Cid can see this 5 only if bob's client now streams the object's state, so that right has to
  // pass on together with the mastership.
  bob.CopyOf(demon)->health = 5;
  Settle();
  EXPECT_EQ(cid.CopyOf(demon)->health, 5);
  EXPECT_EQ(cid.UnitCount(), 1u);
}

TEST_F(Views, DestroyingTakesChildViewsAlongHoweverItIsDone) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  Unit& parent = ann.Spawn();
  ann.Spawn().Self().SetParent(parent.Self());
  Unit& bobsChild = bob.Spawn();
  Unit& floatingText = ann.Spawn();
  Settle();
  // The parent is set by hand in both worlds, so that destroying ann's unit has to take along a
  // view that bob owns.
  ann.CopyOf(bobsChild)->Self().SetParent(parent.Self());
  bobsChild.Self().SetParent(bob.CopyOf(parent)->Self());

  parent.view->DestroyForAll();
  parent.Self().Destroy();
  floatingText.Self().Destroy();
  Settle();
  // Seated() adds a fresh player here, which shows that no creation is left over for joiners.
  for (Gamer* gamer : {&ann, &bob, &Seated()}) EXPECT_EQ(gamer->UnitCount(), 0u) << gamer->id;
}

TEST_F(Views, ObjectsOutlastTheirRoomWithoutDisturbingTheNext) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  const Ref<Unit> mine = bob.Spawn();
  const Unit& anns = ann.Spawn();
  const Unit& annsOther = ann.Spawn();
  Settle();
  const Ref<Unit> namesake = bob.CopyOf(anns);
  const Ref<Unit> stranger = bob.CopyOf(annsOther);
  bob.client.Leave();
  Gamer& cid = NewGamer();
  // Cid must be seated before bob: the first in the new room gets number 1, as ann did, so the
  // first units of both share a view id. The assertion below guards that clash.
  rig.Seat(cid.world, cid.id, "next");
  rig.Seat(bob.world, bob.id, "next");
  EXPECT_TRUE(mine->view->IsMine());
  EXPECT_FALSE(stranger->view->IsMine());

  const Unit& cids = cid.Spawn({"new"});
  ASSERT_EQ(cids.view->Id(), anns.view->Id());
  mine->view->Call<&Speaker::Boast>(Target::AllViaServer);
  Settle();
  EXPECT_EQ(bob.CopyOf(cids)->Name(), "new");
  EXPECT_FALSE(namesake || stranger);
  EXPECT_THAT(bob.TakeDiary(), ElementsAre("2: boast"));
  EXPECT_THAT(cid.TakeDiary(), IsEmpty());
  EXPECT_TRUE(mine->view->DestroyForAll());
}

TEST_F(Views, StreamsReachCopiesDespiteLossAndLoading) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  Unit& unit = ann.Spawn();
  // Set on the sender, loading keeps the new health from going out; set on the copy, it keeps it
  // from being applied. Either way the copy stays at 100.
  unit.loading = true;
  unit.health = 60;
  unit.facing = "NW";
  rig.Run(2);
  Unit& copy = *bob.CopyOf(unit);
  EXPECT_EQ(copy.health, 100);

  unit.loading = false;
  copy.loading = true;
  Settle();
  EXPECT_EQ(copy.health, 100);
  copy.loading = false;
  bob.link.quality.loss = 0.5;
  // Both values were written once, well before this point, so with half the packets lost the copy
  // catches up only if unchanged state is sent again.
  rig.RunUntil([&] { return copy.health == 60 && copy.facing == "NW"; });
}

TEST(StateStream, AValueOfAnotherTypeEndsTheReading) {
  const Values record = {1, 2, 3};
  int first = 0, third = 0;
  float second = 0;
  // first takes the 1. second is a float facing the int 2, which ends the reading, so third keeps
  // its 0 although the int 3 would fit.
  StateStream::Reading(record)(first, second, third);
  EXPECT_EQ(std::tuple(first, second, third), std::tuple(1, 0.f, 0));
}

TEST_F(Views, CopiesGlideSteadilyAndSnapOnATeleport) {
  constexpr float kStride = 5 * RoomRig::kFrame;
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  bob.link.quality = {.delay = 0.03, .jitter = 0.02};
  Unit& unit = ann.Spawn();
  Settle();
  const Unit& copy = *bob.CopyOf(unit);

  for (int frame = 0; frame < 120; ++frame) {
    const float before = copy.Position().x;
    unit.SetPosition(unit.Position() + Vec3{kStride, 0});
    rig.Step();
    // The first 30 frames let the copy catch up with the delay. From then on a frame must move it
    // by 0.5 to 1.5 strides, which rules out a standstill and a double step.
    if (frame >= 30) EXPECT_NEAR(copy.Position().x - before, kStride, kStride / 2) << frame;
  }
  Settle();
  EXPECT_EQ(copy.Position(), unit.Position());

  unit.view->Teleport(unit.Position() + Vec3{0, 2});
  // Stops in the first frame where y has changed at all. A glide would be only part of the way by
  // then, so equality proves a snap.
  rig.RunUntil([&] { return copy.Position().y != 0; });
  EXPECT_EQ(copy.Position(), unit.Position());
  EXPECT_EQ(Seated().CopyOf(unit)->Position(), unit.Position());
}

TEST_F(Views, ACrowdIsSplitOverPacketsAndCostsLittleAtRest) {
  Gamer& ann = Seated();
  Gamer& bob = Seated();
  std::vector<Ref<Unit>> units;
  for (int index = 0; index < 600; ++index) units.emplace_back(ann.Spawn())->health = index;
  Settle();
  for (const Ref<Unit>& unit : units) ASSERT_EQ(bob.CopyOf(*unit)->health, unit->health);
  const size_t before = bob.link.bytesReceived;
  rig.Run(1);
  EXPECT_LT(bob.link.bytesReceived - before, units.size() * 30) << "one refresh each";
}

// Every hit is a buffered call, so a long game must neither grow its room without bound nor keep a watcher waiting.
TEST_F(Views, AWatcherWhoJoinsAfterTwentyMinutesOfHitsIsInWithinSeconds) {
  constexpr int kUnits = 40;
  // Two rounds a second for twenty minutes make 2400, and with 40 units 96000 buffered calls.
  constexpr int kRounds = 20 * 60 * 2;
  Gamer& ann = Seated();
  std::vector<Ref<Unit>> units;
  for (int index = 0; index < kUnits; ++index) units.push_back(ann.Spawn({"unit", true}));
  for (int round = 0; round < kRounds; ++round) {
    for (const Ref<Unit>& unit : units) unit->view->Call<&Unit::Hit>(Target::OthersBuffered, round, 1, 0, false, Vec3{});
    rig.network.Advance(0.5 - RoomRig::kFrame);
    rig.Step();
  }

  Gamer& watcher = NewGamer();
  watcher.link.quality = {.delay = 0.1, .loss = 0.05, .bytesPerSecond = 256 * 1024};
  const std::string lastHit = fmt::format("1: hit {} 1 0 false 0", kRounds - 1);
  const Lines& heard = watcher.world.Use<Diary>().lines;
  rig.Seat(watcher.world, watcher.id);
  rig.RunUntil([&] { return watcher.UnitCount() == kUnits && !heard.empty() && heard.back() == lastHit; }, 5);
  EXPECT_EQ(std::ranges::count(heard, "1: born"), kUnits) << "the calls that set a unit up are kept";
  // One MiB leaves under 11 bytes for each of the 96000 hits, so older hits have to give way to
  // newer ones.
  EXPECT_LT(watcher.link.bytesReceived, 1024u * 1024);
}

}  // namespace
}  // namespace tharn::rooms
