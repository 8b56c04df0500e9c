// The service against peers that do not keep to the rules. What honest clients see is in the
// client's tests.

#include <gmock/gmock.h>

#include "rooms/bare_peer.h"

namespace tharn::rooms {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Calls to this view reach a room's players without a CreateObject for it first, which spares most
// tests the setting up.
constexpr ViewId kSceneView = 1;

TEST(Service, RefusesWrongReusedAndExpiredTickets) {
  BareRig rig;
  // Dials anew for each greeting and tells whether the connection outlived it. Being refused and
  // being cut off must go together: a peer has heard Refused exactly when it is no longer
  // connected.
  const auto admits = [&](const Hello& hello) {
    BarePeer& peer = rig.Dial();
    peer.Send(hello);
    rig.Settle();
    EXPECT_EQ(peer.Heard<Refused>().empty(), peer.connected);
    return peer.connected;
  };
  const std::string ticket = rig.service.IssueTicket("7");
  // Issued now but not shown until the end, so that its age is what refuses it and not an earlier
  // use.
  const std::string stale = rig.service.IssueTicket("7");
  EXPECT_FALSE(admits({.ticket = "guess"}));
  EXPECT_TRUE(admits({.ticket = ticket}));
  EXPECT_FALSE(admits({.ticket = ticket}));
  // The ticket is fresh here and in the next line, so the refusal can come only from the region or
  // the version.
  EXPECT_FALSE(admits({.ticket = rig.service.IssueTicket("7"), .region = "moon"}));
  EXPECT_FALSE(admits({.version = kProtocolVersion + 1, .ticket = rig.service.IssueTicket("7")}));
  rig.Settle(TicketOffice::kLifetime + 1);
  EXPECT_FALSE(admits({.ticket = stale}));
}

TEST(Service, DropsStrangersWhoSkipOrNeverSendTheGreeting) {
  BareRig rig;
  BarePeer& silent = rig.Dial();
  rig.Dial().Send(Join{.room = "r"});
  rig.Settle();
  // The peer that sent a Join in place of a Hello is gone after one round, and its Join opened no
  // room. The one left is the silent peer, which has until helloTimeout to speak.
  EXPECT_EQ(rig.service.PeerCount(), 1u);
  EXPECT_EQ(rig.service.RoomCount(), 0u);
  rig.Settle(ServiceSettings{}.helloTimeout + 1);
  EXPECT_FALSE(silent.connected);
}

TEST(Service, AUserIsConnectedUntilTheirLastConnectionEnds) {
  BareRig rig;
  BarePeer* connections[] = {&rig.Seat("7", "a"), &rig.Seat("7", "b")};
  EXPECT_FALSE(rig.service.IsConnected("8"));
  for (BarePeer* connection : connections) {
    // On the second pass the first connection has already been dropped, and the user must still
    // count as connected through the other.
    EXPECT_TRUE(rig.service.IsConnected("7"));
    // This byte does not decode, which costs the sender its connection.
    connection->SendBytes(Bytes{0xff});
    rig.Settle();
  }
  EXPECT_FALSE(rig.service.IsConnected("7"));
}

TEST(Service, BadInputCostsOnlyItsSender) {
  const Bytes call = EncodeRequest(RemoteCall{kSceneView, "Hit", Target::Others, {1}});
  // Each entry is sent by a player already seated in a room, so a single further Join is an
  // offence in itself. The flood is 500 calls at once against the limit of 100 a second set below.
  const std::pair<const char*, std::vector<Bytes>> offences[] = {
      {"truncated", {Bytes(call.begin(), call.end() - 1)}},
      {"undecodable", {Bytes{0xff}}},
      {"oversized", {Bytes(kMaxPacketBytes + 1, EncodeRequest(Leave{}).front())}},
      {"flood", std::vector(500, call)},
      {"second join", {EncodeRequest(Join{.room = "other"})}},
  };
  for (const auto& [name, packets] : offences) {
    SCOPED_TRACE(name);
    BareRig rig({.messagesPerSecond = 100});
    BarePeer& offender = rig.Seat("1", "r");
    BarePeer& witness = rig.Seat("2", "r");
    for (const Bytes& packet : packets) offender.SendBytes(packet);
    rig.Settle();
    EXPECT_FALSE(offender.connected);
    EXPECT_TRUE(witness.connected);
    // The offender sat down first and was master, so the witness, actor 2, must be told once that
    // it has taken over.
    EXPECT_THAT(witness.Heard<PlayerLeft>(), ElementsAre(Field(&PlayerLeft::master, 2)));
  }
}

TEST(Service, DropsAPeerThatDoesNotTakeItsMessages) {
  BareRig rig({.maxBacklogBytes = 10'000});
  BarePeer& talker = rig.Seat("1", "r");
  // A cut wire keeps the peer seated but takes nothing from it, so what it is owed piles up:
  // 20,000 bytes of text against a bound of 10,000.
  static_cast<MemoryWire&>(*rig.Seat("2", "r").wire).quality.cut = true;
  talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {std::string(20'000, 'x')}});
  rig.Settle();
  // With no second message to find the peer over its bound, one round is not enough, as the next
  // test shows. The drop comes in this longer run.
  rig.Settle(1);
  EXPECT_THAT(talker.Heard<PlayerLeft>(), SizeIs(1));
}

// Before any inspection: whether the peer was owed too much by the end of the last round, or is
// within this one; unless it has taken what it was owed since.
TEST(Service, DropsAPeerAtTheFirstMessageThatFindsItOwedTooMuch) {
  // In all three cases the peer is first owed more than 20,000 bytes against a bound of 10,000.
  // They differ in what happens before a second, tiny call is sent.
  enum class Owed { ByTheLastRound, WithinThisRound, TakenSince };
  for (const Owed owed : {Owed::ByTheLastRound, Owed::WithinThisRound, Owed::TakenSince}) {
    SCOPED_TRACE(static_cast<int>(owed));
    BareRig rig({.maxBacklogBytes = 10'000});
    BarePeer& talker = rig.Seat("1", "r");
    LinkQuality& link = static_cast<MemoryWire&>(*rig.Seat("2", "r").wire).quality;
    link.cut = true;
    talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {std::string(20'000, 'x')}});
    // Without this round both calls reach the service together, so the second must find what the
    // first has just added.
    if (owed != Owed::WithinThisRound) {
      rig.Settle();
      EXPECT_THAT(talker.Heard<PlayerLeft>(), IsEmpty());
    }
    if (owed == Owed::TakenSince) {
      // Once the wire is mended, a round delivers what was waiting. The tiny call then finds
      // nothing owed and the peer stays.
      link.cut = false;
      rig.Settle();
    }
    talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {std::string("x")}});
    rig.Settle();
    EXPECT_THAT(talker.Heard<PlayerLeft>(), SizeIs(owed == Owed::TakenSince ? 0 : 1));
  }
}

// Within one round a peer may be told something and then go, before the round puts what it was
// told on its way: by closing its end, or by being dropped.
TEST(Service, APeerThatGoesWithMessagesWaitingCostsNobodyElse) {
  for (const bool closes : {true, false}) {
    SCOPED_TRACE(closes ? "closes" : "is dropped");
    BareRig rig;
    BarePeer& talker = rig.Seat("1", "r");
    BarePeer& leaver = rig.Seat("2", "r");
    const BarePeer& witness = rig.Seat("3", "r");
    // No round is run until both calls and the departure are in, so the first call is still
    // waiting for the leaver when it goes. The witness must get both calls all the same.
    talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {1}});
    if (closes) {
      leaver.wire->Close(leaver.peer);
    } else {
      leaver.SendBytes(Bytes{0xff});
    }
    talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {2}});
    rig.Settle();
    EXPECT_THAT(witness.Heard<Called>(), SizeIs(2));
    EXPECT_THAT(witness.Heard<PlayerLeft>(), SizeIs(1));
  }
}

TEST(Service, NobodyActsOnWhatIsNotTheirs) {
  BareRig rig;
  BarePeer& master = rig.Seat("1", "r");
  BarePeer& guest = rig.Seat("2", "r");
  // A view id is made of the actor who owns it and a serial number, so this one belongs to the
  // master, actor 1.
  const ViewId unit = MakeViewId(1, 1);
  master.Send(CreateObject{.view = unit, .templateName = "Unit"});
  // Buffered, so that a player who joins later hears it too. The end of the test uses that to see
  // whether the guest managed to clear it.
  master.Send(RemoteCall{unit, "SetUp", Target::OthersBuffered, {}});
  rig.Settle();
  // Leaves the master with nothing heard, so that whatever comes next was caused by the guest.
  master.heard.clear();

  // All of these need a right the guest lacks: owning the view, or being master. Among them are an
  // object under actor 1's number and one made for the room by a player who is not its master.
  const Request trespasses[] = {
      DestroyObject{unit},
      States{{{.view = unit, .position = Vec2{}}, {.view = kSceneView, .position = Vec2{}}}},
      CreateObject{.view = MakeViewId(1, 2)},
      CreateObject{.view = MakeViewId(2, 1), .ofRoom = true},
      ChangeRoomProperties{{{"mode", "arena"}}},
      MoveToScene{"elsewhere"},
      NoteScene{"elsewhere"},
      ClearBufferedCalls{},
  };
  for (const Request& request : trespasses) guest.Send(request);
  // Calling another's view is allowed, so this is the one message that should arrive. Sent last,
  // it also proves that the guest was not dropped for what it tried before.
  guest.Send(RemoteCall{unit, "Hit", Target::All, {}});
  rig.Settle();
  ASSERT_THAT(master.heard, SizeIs(1));
  const Sender sender = master.Heard<Called>().at(0).sender;
  EXPECT_EQ(sender.actor, 2);
  EXPECT_FALSE(sender.wasMaster || sender.wasOwner);

  // A newcomer is told the state the service has kept, which shows up changes the master was never
  // told of. The one call it hears is SetUp, as the guest's Hit was not buffered.
  const BarePeer& late = rig.Seat("3", "r");
  EXPECT_EQ(late.Heard<Joined>().at(0).scene, "");
  EXPECT_EQ(late.Heard<Joined>().at(0).properties.size(), 0u);
  EXPECT_THAT(late.Heard<CreateObject>(), SizeIs(1));
  EXPECT_THAT(late.Heard<Called>(), SizeIs(1));
}

TEST(Service, RoomsAreClosedToOutsidersAndApartByRegion) {
  BareRig rig;
  BarePeer& inside = rig.Seat("1", "r");
  BarePeer& abroad = rig.Connect("2", "usw");
  abroad.Send(Join{.room = "r"});
  // The three are seated in a room of the same name in another region, connected but in no room,
  // and seated in another room of the same region.
  for (BarePeer* outsider : {&abroad, &rig.Connect("3"), &rig.Seat("4", "other")}) {
    outsider->Send(RemoteCall{kSceneView, "Hit", Target::All, {}});
  }
  inside.heard.clear();
  rig.Settle();
  EXPECT_THAT(inside.heard, IsEmpty());
  // They are "r" in both regions and "other"; the peer that never joined adds none.
  EXPECT_EQ(rig.service.RoomCount(), 3u);
}

TEST(Service, RoomsAreBoundedInNumberAndEndWhenEmpty) {
  BareRig rig({.maxRooms = 1});
  BarePeer& first = rig.Seat("1", "a");
  EXPECT_THAT(rig.Seat("2", "b").Heard<JoinFailed>(),
              ElementsAre(Field(&JoinFailed::error, JoinError::TooManyRooms)));
  // The last player's leaving ends room "a", which frees the single place for "b".
  first.Send(Leave{});
  EXPECT_THAT(rig.Seat("2", "b").Heard<Joined>(), SizeIs(1));
}

TEST(Service, PropertiesAndObjectsStayWithinTheirBounds) {
  BareRig rig;
  BarePeer& master = rig.Seat("1", "r");
  // Runs one past the bound, with a new key each time, since setting a known key again would not
  // add to the number. The serials below overshoot by one in the same way.
  for (size_t key = 0; key <= kMaxProperties; ++key) {
    master.Send(ChangeRoomProperties{{{fmt::format("key {}", key), 1}}});
  }
  for (size_t serial = 1; serial <= History::kMaxObjects + 1; ++serial) {
    master.Send(CreateObject{.view = MakeViewId(1, static_cast<int>(serial))});
  }
  rig.Settle();
  // What the newcomer is told is what the room has kept, so the surplus property and object must
  // be missing here.
  const BarePeer& late = rig.Seat("2", "r");
  EXPECT_EQ(late.Heard<Joined>().at(0).properties.size(), kMaxProperties);
  EXPECT_THAT(late.Heard<CreateObject>(), SizeIs(History::kMaxObjects));
}

// Makes 40 × 3000 = 120,000 buffered hits after 40 set-up calls. A newcomer must still get all the
// set-up calls, though they are the oldest, and the latest hit, but not the whole history.
TEST(Service, ALongGameKeepsItsSetUpCallsAndLatestHitsWithinABound) {
  constexpr int kUnits = 40;
  constexpr int kHitsEach = 3000;
  BareRig rig;
  BarePeer& master = rig.Seat("1", "r");
  for (int unit = 1; unit <= kUnits; ++unit) {
    master.Send(CreateObject{.view = MakeViewId(1, unit)});
    master.Send(RemoteCall{MakeViewId(1, unit), "SetUp", Target::AllBuffered, {}});
  }
  for (int hit = 1; hit <= kHitsEach; ++hit) {
    for (int unit = 1; unit <= kUnits; ++unit) {
      master.Send(RemoteCall{MakeViewId(1, unit), "Hit", Target::AllBuffered, {hit}});
    }
    // Spreads the hits out, 40 to every 0.4 seconds or 100 a second, so that they do not come as
    // one flood.
    rig.Settle(0.4);
  }

  const BarePeer& watcher = rig.Seat("2", "r");
  const std::vector<Called> calls = watcher.Heard<Called>();
  EXPECT_THAT(watcher.Heard<CreateObject>(), SizeIs(kUnits));
  EXPECT_EQ(
      std::ranges::count(calls, "SetUp", [](const Called& called) { return called.call.name; }),
      kUnits);
  EXPECT_EQ(calls.back().call.arguments, Values{kHitsEach});
  // Shared among 120,000 hits this would be little more than 3 bytes each, about what the name
  // "Hit" takes alone, so a full replay could not fit.
  EXPECT_LT(static_cast<const MemoryWire&>(*watcher.wire).bytesReceived, 400'000u);
}


// The rooms fall into groups that are handled apart; these go from one room to another in one
// packet, or leave several, so that they cross groups on the way.

TEST(Service, WhatAPlayerAsksRightAfterJoiningComesToTheRoomInItsOrder) {
  constexpr int kRooms = 8;
  BareRig rig;
  std::vector<BarePeer*> listeners;
  for (int room = 0; room < kRooms; ++room)
    listeners.push_back(&rig.Seat(fmt::format("listener {}", room), std::to_string(room)));
  BarePeer& traveller = rig.Connect("traveller");
  // Messages lie end to end in a packet with nothing between them. This one carries 8 × 4 = 32 of
  // them.
  Bytes packet;
  for (int room = 0; room < kRooms; ++room) {
    for (const Request& request :
         std::initializer_list<Request>{Join{.room = std::to_string(room)},
                                        RemoteCall{kSceneView, "Hit", Target::Others, {room}},
                                        RemoteCall{kSceneView, "Hit", Target::Others, {-room}},
                                        Leave{}}) {
      const Bytes message = EncodeRequest(request);
      packet.insert(packet.end(), message.begin(), message.end());
    }
  }
  traveller.SendBytes(packet);
  rig.Settle();

  EXPECT_TRUE(traveller.connected);
  EXPECT_THAT(traveller.Heard<Joined>(), SizeIs(kRooms));
  EXPECT_THAT(traveller.Heard<Left>(), SizeIs(kRooms));
  for (int room = 0; room < kRooms; ++room) {
    std::vector<Values> heard;
    for (const Called& called : listeners[room]->Heard<Called>())
      heard.push_back(called.call.arguments);
    // Room 3 must hear 3 and then -3, so a swap would show. Room 0 hears 0 twice and can prove
    // only the number of calls.
    EXPECT_THAT(heard, ElementsAre(Values{room}, Values{-room})) << room;
    EXPECT_TRUE(rig.service.IsSeated(fmt::format("listener {}", room), "eu", std::to_string(room)));
    EXPECT_FALSE(rig.service.IsSeated("traveller", "eu", std::to_string(room)));
  }
}

TEST(Service, WhatComesAfterAJoinInPacketsOfItsOwnFollowsThePlayer) {
  BareRig rig;
  BarePeer& master = rig.Seat("1", "r");
  BarePeer& hasty = rig.Connect("2");
  // These four go out as separate packets before any round is run, so the later ones are already
  // there when the first Join is handled. The call must still reach "r", and the player must end
  // up in "elsewhere".
  hasty.Send(Join{.room = "r"});
  hasty.Send(RemoteCall{kSceneView, "Hit", Target::Others, {1}});
  hasty.Send(Leave{});
  hasty.Send(Join{.room = "elsewhere"});
  rig.Settle();
  EXPECT_THAT(master.Heard<Called>(), SizeIs(1));
  EXPECT_FALSE(rig.service.IsSeated("2", "eu", "r"));
  EXPECT_TRUE(rig.service.IsSeated("2", "eu", "elsewhere"));

  // And its end, which leaves the room it had just sat down in.
  BarePeer& brief = rig.Connect("3");
  brief.Send(Join{.room = "brief"});
  // Closes before the Join has been handled. The peer must not be left seated, so "brief" is gone
  // again and "r" and "elsewhere" remain, with one player in each.
  brief.wire->Close(brief.peer);
  rig.Settle();
  EXPECT_EQ(rig.service.RoomCount(), 2u);
  EXPECT_EQ(rig.service.PeerCount(), 2u);
  EXPECT_FALSE(rig.service.IsConnected("3"));
}

TEST(Service, AUsersOldestConnectionGoesWhereverItSits) {
  const size_t bound = ServiceSettings{}.maxConnectionsPerUser;
  BareRig rig;
  std::vector<BarePeer*> connections;
  // Opens one connection more than the bound, each in a room of its own. The last one pushes out
  // the oldest, in "room 0", though the two never share a room.
  for (size_t count = 0; count <= bound; ++count)
    connections.push_back(&rig.Seat("7", fmt::format("room {}", count)));
  EXPECT_FALSE(connections.front()->connected);
  EXPECT_FALSE(rig.service.IsSeated("7", "eu", "room 0"));
  for (size_t count = 1; count <= bound; ++count) {
    EXPECT_TRUE(connections[count]->connected);
    EXPECT_TRUE(rig.service.IsSeated("7", "eu", fmt::format("room {}", count)));
  }
  EXPECT_EQ(rig.service.PeerCount(), bound);
  // "room 0" lost its one player and ended with them, so rooms and peers come to the same number.
  EXPECT_EQ(rig.service.RoomCount(), bound);
}

}  // namespace
}  // namespace tharn::rooms
