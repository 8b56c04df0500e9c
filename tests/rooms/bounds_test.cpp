// The service against one host, one user or one room that asks for more than its share: what they
// can hold, and that everybody else still gets in.

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <thread>

#include "rooms/bare_peer.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/relay_room.h"
#include "support/heap.h"

namespace tharn::rooms {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr ViewId kSceneView = 1;
constexpr const char* kAttacker = "10.0.0.66";
constexpr const char* kElsewhere = "10.0.0.7";

bool Admitted(const BarePeer& peer) { return !peer.Heard<Welcome>().empty() && peer.connected; }

// A dial from one wire to the other, once the listener has it.
PeerId Connected(UdpWire& listener, UdpWire& dialler) {
  dialler.Dial({.port = listener.Port()});
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < deadline; std::this_thread::yield()) {
    dialler.Poll();
    const std::optional<WireEvent> event = listener.Poll();
    if (event && event->kind == WireEvent::Kind::Connected) return event->peer;
  }
  return 0;
}

TEST(Bounds, OneHostHoldsAFewStrangersAndAFewDozenPlayers) {
  const ServiceSettings settings;
  BareRig rig;
  std::vector<BarePeer*> silent;
  for (int dial = 0; dial < 200; ++dial) silent.push_back(&rig.Dial(kAttacker));
  rig.Settle();
  EXPECT_EQ(rig.service.PeerCount(), settings.maxStrangersPerHost);
  EXPECT_EQ(std::ranges::count(silent, true, &BarePeer::connected), settings.maxStrangersPerHost);
  EXPECT_TRUE(Admitted(rig.Seat("1", "r", 6, kElsewhere)));

  rig.Settle(settings.helloTimeout + 1);
  EXPECT_EQ(rig.service.PeerCount(), 1u);
  size_t admitted = 0;
  for (int user = 100; user < 150; ++user) {
    admitted += Admitted(rig.Connect(std::to_string(user), "", kAttacker));
  }
  EXPECT_EQ(admitted, settings.maxConnectionsPerHost);
  EXPECT_TRUE(Admitted(rig.Seat("2", "r", 6, kElsewhere)));
}

TEST(Bounds, StrangersFromManyHostsLeaveRoomForPlayers) {
  BareRig rig({.maxStrangers = 16});
  for (int host = 0; host < 50; ++host) {
    for (int dial = 0; dial < 4; ++dial) rig.Dial(fmt::format("10.1.0.{}", host));
  }
  rig.Settle();
  EXPECT_EQ(rig.service.PeerCount(), 16u);
  const BarePeer& player = rig.Seat("1", "r", 6, kElsewhere);
  EXPECT_THAT(player.Heard<Joined>(), SizeIs(1));
  EXPECT_EQ(rig.service.PeerCount(), 16u);
}

TEST(Bounds, AUserHoldsAFewConnectionsAndTheNewestStay) {
  const size_t bound = ServiceSettings{}.maxConnectionsPerUser;
  BareRig rig;
  std::vector<BarePeer*> connections;
  for (size_t count = 0; count < bound + 3; ++count) connections.push_back(&rig.Seat("7", "r"));
  EXPECT_EQ(rig.service.PeerCount(), bound);
  for (size_t index = 0; index < connections.size(); ++index) {
    EXPECT_EQ(connections[index]->connected, index >= 3) << index;
  }
  EXPECT_TRUE(rig.service.IsConnected("7"));
}

TEST(Bounds, OneUsersTicketsNeverPushOutAnothers) {
  TicketOffice office;
  const std::string others = office.Issue("2", 0);
  const std::string first = office.Issue("1", 0);
  std::string last;
  for (int ticket = 0; ticket < 70'000; ++ticket) last = office.Issue("1", 7);
  EXPECT_EQ(office.Outstanding(), TicketOffice::kMaxPerUser + 1);
  EXPECT_EQ(office.Redeem(others, 8), "2");
  EXPECT_EQ(office.Redeem(first, 8), std::nullopt);
  EXPECT_EQ(office.Redeem(last, 8), "1");
}

TEST(Bounds, AFullTicketOfficeIssuesNoneUntilSomeAreUsedOrExpire) {
  TicketOffice office;
  const std::string kept = office.Issue("0", 0);
  for (size_t user = 1; user < TicketOffice::kMaxOutstanding; ++user) {
    office.Issue(std::to_string(user), 1);
  }
  EXPECT_EQ(office.Issue("late", 2), "");
  EXPECT_EQ(office.Redeem(kept, 2), "0");
  EXPECT_NE(office.Issue("late", 2), "");
  EXPECT_EQ(office.Issue("later", 2), "");
  EXPECT_NE(office.Issue("later", 2 + TicketOffice::kLifetime), "");
}

// The room that the issue was about: someone stays inside, and another comes and goes.
TEST(Bounds, ComingAndGoingCannotFillARoom) {
  BareRig rig;
  rig.Seat("1", "r");
  BarePeer& restless = rig.Connect("66");
  for (int round = 0; round < 2100; ++round) {
    restless.Send(Join{.room = "r"});
    restless.Send(Leave{});
    rig.Settle(0.05);
  }
  ASSERT_TRUE(restless.connected);
  EXPECT_THAT(restless.Heard<Joined>(), SizeIs(static_cast<size_t>(RelayRoom::kEntriesAtOnce) + 1));
  EXPECT_THAT(rig.Seat("2", "r").Heard<Joined>(), SizeIs(1));

  rig.Settle(RelayRoom::kSecondsPerEntry);
  restless.heard.clear();
  restless.Send(Join{.room = "r"});
  rig.Settle();
  EXPECT_THAT(restless.Heard<Joined>(), SizeIs(1));
}

TEST(Bounds, ActorNumbersRunOnPastTwoThousandAndAreNeverReused) {
  constexpr int kVisitors = 2100;
  BareRig rig;
  BarePeer& host = rig.Seat("1", "r");
  for (int visitor = 0; visitor < kVisitors; ++visitor) {
    BarePeer& peer = rig.Seat(fmt::format("visitor {}", visitor), "r");
    peer.wire->Close(peer.peer);
  }
  rig.Settle();
  BarePeer& late = rig.Seat("2", "r");
  const Actor actor = late.Heard<Joined>().at(0).actor;
  EXPECT_EQ(actor, kVisitors + 2);
  const std::vector<Actor> entered = [&] {
    std::vector<Actor> actors;
    for (const PlayerEntered& entry : host.Heard<PlayerEntered>())
      actors.push_back(entry.player.actor);
    return actors;
  }();
  EXPECT_TRUE(std::ranges::is_sorted(entered) &&
              std::ranges::adjacent_find(entered) == entered.end());

  late.Send(CreateObject{.view = MakeViewId(actor, 1), .templateName = "Unit"});
  rig.Settle();
  EXPECT_THAT(host.Heard<CreateObject>(),
              ElementsAre(Field(&CreateObject::view, MakeViewId(actor, 1))));
}

// Many big creations and buffered calls, all different, as one player might send to make the room
// hold all it can.
TEST(Bounds, ARoomHoldsAtMostItsBoundForThoseWhoJoinLater) {
  BareRig rig;
  BarePeer& hoarder = rig.Seat("1", "r");
  const std::string data(20'000, 'x');
  const std::string arguments(60'000, 'x');
  for (int serial = 1; serial <= 60; ++serial) {
    const ViewId view = MakeViewId(1, serial);
    hoarder.Send(CreateObject{.view = view, .templateName = "Unit", .data = {data}});
    hoarder.Send(RemoteCall{view, "Hoard", Target::OthersBuffered, {arguments}});
    rig.Settle(1);
  }
  ASSERT_TRUE(hoarder.connected);
  const BarePeer& late = rig.Seat("2", "r");
  EXPECT_LE(static_cast<const MemoryWire&>(*late.wire).bytesReceived, History::kMaxBytes);
  EXPECT_GT(static_cast<const MemoryWire&>(*late.wire).bytesReceived, History::kMaxBytes / 2);
}

// A room of sixteen whose players have all the properties they may is told to a joiner in more
// than one message, and the joiner learns of every seat.
TEST(Bounds, AJoinerLearnsOfEverySeatOfAFullRoomWithAllTheirProperties) {
  constexpr int kSeats = kMaxSeats;
  const Properties few{{"isSpectator", false}};
  const auto fullProperties = [](int player) {
    Properties properties;
    for (size_t key = 0; key < kMaxProperties; ++key) {
      properties.Set(fmt::format("{:0>{}}", key, kMaxNameBytes),
                     fmt::format("{:x>{}}", player, kMaxPropertyBytes));
    }
    return properties;
  };
  BareRig rig;
  std::vector<BarePeer*> players;
  for (int player = 1; player <= kSeats; ++player) {
    BarePeer& peer = rig.Connect(std::to_string(player));
    peer.Send(Join{.room = "r",
                   .options = {.seats = kSeats},
                   .profile = {fmt::format("Player {}", player),
                               player == kSeats ? few : fullProperties(player)}});
    rig.Settle();
    players.push_back(&peer);
  }

  const BarePeer& joiner = *players.back();
  const std::vector<Joined> joined = joiner.Heard<Joined>();
  ASSERT_THAT(joined, SizeIs(1));
  std::map<Actor, Properties> learnt;
  for (const RoomPlayer& player : joined.front().players) learnt[player.actor] = player.properties;
  for (const PlayerChanged& changed : joiner.Heard<PlayerChanged>()) {
    learnt[changed.player.actor] = changed.player.properties;
  }
  ASSERT_THAT(learnt, SizeIs(kSeats));
  for (const auto& [actor, properties] : learnt) {
    EXPECT_EQ(properties, actor == kSeats ? few : fullProperties(actor)) << actor;
  }
  EXPECT_THAT(players.front()->Heard<PlayerEntered>(), SizeIs(kSeats - 1));
}

TEST(Bounds, APeerThatTakesNothingIsDroppedAsSoonAsItIsOwedTooMuch) {
  BareRig rig;
  BarePeer& talker = rig.Seat("1", "r");
  BarePeer& deaf = rig.Seat("2", "r");
  static_cast<MemoryWire&>(*deaf.wire).quality.cut = true;
  // Within what one peer may make the others owe, a second at a time: the 21st takes it over 1 MB,
  // and it is dropped by the next message at the latest.
  const std::string speech(50'000, 'x');
  int calls = 0;
  while (calls < 30 && talker.Heard<PlayerLeft>().empty()) {
    talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {speech}});
    ++calls;
    rig.Settle(1);
  }
  EXPECT_GE(calls, 21);
  EXPECT_LE(calls, 22);
  EXPECT_TRUE(talker.connected);
  EXPECT_THAT(talker.Heard<PlayerLeft>(), ElementsAre(Field(&PlayerLeft::actor, 2)));
}

// Others who take what they are sent are never sent away for what one peer sends them faster than
// they can take it, which would leave that peer master: it is the one flooding. States, which go at
// once or not at all, are not owed.
TEST(Bounds, OnePeerCannotHaveTheOthersOfItsRoomSentAway) {
  enum class Sends { Calls, States };
  for (const Sends sends : {Sends::Calls, Sends::States}) {
    SCOPED_TRACE(static_cast<int>(sends));
    BareRig rig;
    BarePeer& first = rig.Seat("1", "r");
    BarePeer& attacker = rig.Seat("2", "r");
    BarePeer& third = rig.Seat("3", "r");
    const ViewId unit = MakeViewId(2, 1);
    attacker.Send(CreateObject{.view = unit, .templateName = "Unit"});
    rig.Settle();
    const std::string bulk(120'000, 'x');
    for (int message = 0; message < 10; ++message) {
      if (sends == Sends::Calls) {
        attacker.Send(RemoteCall{kSceneView, "Say", Target::Others, {bulk}});
      } else {
        attacker.Send(States{{ViewState{.view = unit, .record = {bulk}}}});
      }
    }
    rig.Settle();
    EXPECT_TRUE(first.connected);
    EXPECT_TRUE(third.connected);
    EXPECT_EQ(attacker.connected, sends == Sends::States);
    if (sends == Sends::Calls) {
      // One call within what it may, and the next, beyond it, sent to nobody.
      EXPECT_THAT(third.Heard<Called>(), SizeIs(1));
      EXPECT_THAT(third.Heard<PlayerLeft>(),
                  ElementsAre(AllOf(Field(&PlayerLeft::actor, 2), Field(&PlayerLeft::master, 1))));
    } else {
      EXPECT_THAT(third.Heard<PlayerLeft>(), IsEmpty());
    }
  }
}

// ENet keeps a packet and a command beside each packet's bytes, and a command for each fragment,
// which for small packets is several times their bytes: a peer that is sent many of them owes that
// too, not only their bytes.
TEST(Bounds, WhatAConnectionOwesCountsWhatTheWireKeepsBesideItsBytes) {
  for (const size_t bytes : {size_t{1}, size_t{100}, size_t{16 * 1024}}) {
    SCOPED_TRACE(bytes);
    // Without network threads of its own, so that each send has handed ENet the packet, and ENet
    // has queued its commands, by the time it returns.
    std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, 0);
    std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
    const PeerId peer = Connected(*listener, *dialler);
    ASSERT_NE(peer, 0u);
    const Gauge owed = listener->Backlog(peer);
    // The dialler reads nothing more, so all of it stays.
    const size_t before = HeapInUse();
    for (int packet = 0; packet < 100; ++packet)
      listener->Send(peer, Bytes(bytes, 7), Delivery::Reliable);
    listener->Flush();
    const size_t kept = HeapInUse() - before;
    EXPECT_GE(owed->load(), kept);
    EXPECT_LT(owed->load(), 2 * kept);
  }
}

// The attacker's connections join a room one by one and then never read again, while a player
// elsewhere calls the others with 20 kB a second. The attacker's host may be owed 96 kB in all,
// beyond which only a connection owed more than 64 kB is dropped; alone, each may be owed 256 kB.
// Its reader sits in a room of its own.
struct FedRoom {
  // A connection of the attacker's that joins the room and never reads again; its actor.
  Actor Deafen(const std::string& userId) {
    BarePeer& peer = rig.Seat(userId, "r", kMaxSeats, kAttacker);
    static_cast<MemoryWire&>(*peer.wire).quality.cut = true;
    return peer.Heard<Joined>().at(0).actor;
  }

  void Call(int seconds) {
    for (int second = 0; second < seconds; ++second) {
      feeder.Send(RemoteCall{kSceneView, "Say", Target::Others, {std::string(20'000, 'x')}});
      rig.Settle(1);
    }
  }

  // The reader is sent a call of its own.
  void Echo() {
    reader.Send(RemoteCall{kSceneView, "Say", Target::AllViaServer, {std::string(40'000, 'x')}});
    rig.Settle(1);
  }

  std::vector<Actor> Left() const {
    std::vector<Actor> actors;
    for (const PlayerLeft& left : feeder.Heard<PlayerLeft>()) actors.push_back(left.actor);
    return actors;
  }

  BareRig rig{{.maxConnectionsPerHost = 4,
               .maxBacklogBytes = 256 * 1024,
               .hostBacklogBytesPerConnection = 24 * 1024}};
  BarePeer& feeder = rig.Seat("feeder", "r", kMaxSeats, kElsewhere);
  BarePeer& reader = rig.Seat("reader", "own", kMaxSeats, kAttacker);
};

TEST(Bounds, AHostsConnectionsThatNeverReadAreHeldToItsBoundAndTheMostOwedGoFirst) {
  FedRoom room;
  std::vector<Actor> deaf;
  for (int index = 0; index < 3; ++index) {
    deaf.push_back(room.Deafen(fmt::format("deaf {}", index)));
    room.Call(1);
  }
  // They are owed 60, 40 and 20 kB: beyond the bound, though none more than 64 kB. Each second
  // brings 20 kB more to each.
  EXPECT_THAT(room.Left(), IsEmpty());
  room.Call(1);
  EXPECT_THAT(room.Left(), ElementsAre(deaf[0]));
  room.Call(1);
  EXPECT_THAT(room.Left(), ElementsAre(deaf[0], deaf[1]));
  room.Call(3);
  EXPECT_THAT(room.Left(), ElementsAreArray(deaf));
  EXPECT_TRUE(room.reader.connected);
  EXPECT_TRUE(room.feeder.connected);
}

// Those dropped are owed nothing, so what the host is owed falls with them, and a player who reads
// is never the one dropped for what the host's others are owed.
TEST(Bounds, AReaderIsNotDroppedForWhatTheOtherConnectionsOfItsHostAreOwed) {
  FedRoom room;
  for (int index = 0; index < 3; ++index) {
    room.Deafen(fmt::format("deaf {}", index));
    room.Call(1);
  }
  room.Call(6);
  ASSERT_THAT(room.Left(), SizeIs(3));
  room.Echo();
  EXPECT_TRUE(room.reader.connected);

  // The new ones are owed 20 kB each, too little to be dropped, and the reader is owed the most.
  for (int index = 3; index < 6; ++index) room.Deafen(fmt::format("deaf {}", index));
  room.Call(1);
  room.Echo();
  EXPECT_TRUE(room.reader.connected);
  EXPECT_THAT(room.Left(), SizeIs(3));
}

// What a room keeps counts for its host's bound as if its master were owed it, and for no other
// host. The attacker's host may hold 96 kB; a connection of its owed more than 64 kB may be
// dropped.
struct KeptRooms {
  // Has the peer fill its room with 70 kB of buffered calls, which the others there are sent.
  void Fill(BarePeer& peer) {
    for (const char* name : {"First", "Second"})
      peer.Send(RemoteCall{kSceneView, name, Target::OthersBuffered, {std::string(35'000, 'x')}});
    rig.Settle(1);
  }

  // One of the attacker's that never reads, in a room filled by a player elsewhere: owed 70 kB.
  BarePeer& Deafen(const std::string& userId, const std::string& room) {
    BarePeer& filler = rig.Seat(userId + " filler", room, kMaxSeats, kElsewhere);
    BarePeer& deaf = rig.Seat(userId, room, kMaxSeats, kAttacker);
    static_cast<MemoryWire&>(*deaf.wire).quality.cut = true;
    Fill(filler);
    return filler;
  }

  BareRig rig{{.maxConnectionsPerHost = 4,
               .maxBacklogBytes = 256 * 1024,
               .hostBacklogBytesPerConnection = 24 * 1024}};
};

// Left alone in the full room that it never reads, it holds both what it is owed and the room.
TEST(Bounds, AConnectionLeftAloneInAFullRoomCountsWhatTheRoomKeeps) {
  KeptRooms rooms;
  BarePeer& filler = rooms.Deafen("deaf", "full");
  EXPECT_TRUE(rooms.rig.service.IsConnected("deaf"));
  filler.Send(Leave{});
  rooms.rig.Settle(1);
  EXPECT_FALSE(rooms.rig.service.IsConnected("deaf"));
}

// Once its master leaves, or hands its seat over, a room no longer counts for the master's host.
TEST(Bounds, ARoomNoLongerCountsForTheHostOfAMasterWhoIsGone) {
  for (const bool rejoins : {false, true}) {
    SCOPED_TRACE(rejoins ? "handed over" : "left");
    KeptRooms rooms;
    BareRig& rig = rooms.rig;
    BarePeer& master = rig.Seat("master", "kept", kMaxSeats, kAttacker);
    rig.Seat("guest", "kept", kMaxSeats, kElsewhere);
    rooms.Fill(master);
    if (rejoins) {
      BarePeer& newer = rig.Connect("master", "", kElsewhere);
      newer.Send(Join{.room = "kept", .rejoin = true});
    } else {
      master.Send(Leave{});
    }
    rig.Settle(1);
    // Its 70 kB beside the deaf one's 70 would be beyond the host's bound.
    rooms.Deafen("deaf", "other");
    EXPECT_TRUE(rig.service.IsConnected("deaf"));
  }
}

// Nothing of what it was owed still goes to it, should it read again: not when it is dropped as not
// taking what it is sent, nor when it is dropped for another reason while it is owed much, here as
// its user's oldest of too many (closed, it would keep what it is owed out of its host's count).
TEST(Bounds, AConnectionDroppedWhileOwedMuchIsOwedNothingAtOnce) {
  for (const bool overdue : {true, false}) {
    SCOPED_TRACE(overdue ? "not taking what it is sent" : "its user's oldest");
    BareRig rig;
    BarePeer& talker = rig.Seat("1", "r");
    BarePeer& deaf = rig.Seat("2", "r");
    MemoryWire& deafWire = static_cast<MemoryWire&>(*deaf.wire);
    deafWire.quality.cut = true;
    const size_t received = deafWire.bytesReceived;
    // Until it is dropped, or 300 kB, more than a quarter of what it may be owed.
    for (int call = 0; talker.Heard<PlayerLeft>().empty() && (overdue || call < 6); ++call) {
      ASSERT_LT(rig.network.Now(), 30);
      talker.Send(RemoteCall{kSceneView, "Say", Target::Others, {std::string(50'000, 'x')}});
      rig.Settle(1);
    }
    for (size_t newer = 0; !overdue && newer < ServiceSettings{}.maxConnectionsPerUser; ++newer)
      rig.Connect("2");
    ASSERT_THAT(talker.Heard<PlayerLeft>(), SizeIs(1));
    deafWire.quality.cut = false;
    rig.Settle(1);
    EXPECT_FALSE(deaf.connected);
    EXPECT_EQ(deafWire.bytesReceived, received);
  }
}

// Over UDP, with and without network threads: ENet lets go of what it kept for the peer.
TEST(Bounds, AnAbandonedConnectionIsOwedNothingOnceTheWireHasTheOrder) {
  for (const size_t threads : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(threads);
    std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, threads);
    std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
    const PeerId peer = Connected(*listener, *dialler);
    ASSERT_NE(peer, 0u);
    const Gauge owed = listener->Backlog(peer);
    for (int packet = 0; packet < 100; ++packet)
      listener->Send(peer, Bytes(10'000, 7), Delivery::Reliable);
    listener->Flush();
    EXPECT_GT(owed->load(), 1'000'000u);
    listener->Abandon(peer);
    EXPECT_EQ(listener->Closing(), 0u);
    listener->Flush();
    // Well within the seconds that a closed connection is given to take what it is owed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (owed->load() > 0 && std::chrono::steady_clock::now() < deadline) listener->Poll();
    EXPECT_EQ(owed->load(), 0u);
  }
}

// What a room tells of its players as they come and go is its own word, not the player's: even a
// player that may make the others owe nothing is seen to come and to go.
TEST(Bounds, TheRoomsWordOfPlayersWhoComeAndGoIsNotChargedToThem) {
  BareRig rig({.relayedBurstBytes = 0});
  BarePeer& first = rig.Seat("1", "r");
  BarePeer& second = rig.Seat("2", "r");
  second.Send(Leave{});
  rig.Settle();
  EXPECT_TRUE(second.connected);
  EXPECT_THAT(first.Heard<PlayerEntered>(), SizeIs(1));
  EXPECT_THAT(first.Heard<PlayerLeft>(), ElementsAre(Field(&PlayerLeft::actor, 2)));
}

// The rooms fall into groups, and a connection is sent away by its own group: these are sent away
// by one group while another has their word in hand.

TEST(Bounds, AStrangerSentAwayWhileItsTicketWaitsIsNotLetIn) {
  BareRig rig({.maxStrangers = 1, .roomGroups = 2});
  rig.Connect("resident");
  BarePeer& first = rig.Dial();
  rig.Settle();
  first.Send(Hello{.ticket = rig.service.IssueTicket("first")});
  BarePeer& second = rig.Dial();
  rig.Settle();
  EXPECT_FALSE(first.connected);
  EXPECT_FALSE(rig.service.IsConnected("first"));
  EXPECT_TRUE(second.connected);
  EXPECT_EQ(rig.service.PeerCount(), 2u);
}

TEST(Bounds, AnOlderConnectionSentAwayAfterTheNewerHasGoneLeavesNothing) {
  BareRig rig({.maxConnectionsPerUser = 1, .roomGroups = 2});
  BarePeer& older = rig.Connect("u");
  BarePeer& newer = rig.Dial();
  newer.Send(Hello{.ticket = rig.service.IssueTicket("u")});
  newer.wire->Close(newer.peer);
  rig.Settle();
  EXPECT_FALSE(older.connected);
  EXPECT_FALSE(rig.service.IsConnected("u"));
  EXPECT_EQ(rig.service.PeerCount(), 0u);
  EXPECT_TRUE(rig.Connect("u").connected);
}

}  // namespace
}  // namespace tharn::rooms
