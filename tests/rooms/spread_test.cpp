// The hosted service with its traffic spread over several network threads: rooms whose members
// come from hosts on different threads, many at once, while other threads ask who sits where.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <ranges>
#include <set>
#include <thread>

#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"

namespace tharn::rooms {
namespace {

constexpr int kSeats = 3;

// One player over a wire of its host's.
struct Player {
  std::string user;
  std::string room;
  bool silent = false;  // Shows no ticket.
  // Shows its ticket, and from then on its host's wire is never polled again, so that nothing the
  // service sends there is taken.
  bool deaf = false;
  PeerId peer = 0;
  Actor actor = 0;
  bool welcomed = false;
  bool closed = false;
  int pongs = 0;
  // By the sender's actor: the numbers of the calls heard from it, in the order heard.
  std::map<Actor, std::vector<int>> heard;
};

// Hosts of their own on loopback, each with a wire that serves all of its players.
class Hosts {
 public:
  Hosts(HostedService& service, int count) : service_(service) {
    for (int host = 0; host < count; ++host)
      wires_.push_back(UdpWire::ForDialling(32, fmt::format("127.0.0.{}", 10 + host)));
  }

  Player& Dial(int host, std::string user, std::string room = "", bool silent = false,
               bool deaf = false) {
    Player& player = players_.emplace_back(
        Player{.user = std::move(user), .room = std::move(room), .silent = silent, .deaf = deaf});
    player.peer = wires_.at(host)->Dial({.port = service_.Port()});
    hostOf_[&player] = host;
    return player;
  }

  void Send(const Player& player, const Request& request) {
    wires_.at(hostOf_.at(&player))->Send(player.peer, EncodeRequest(request), Delivery::Reliable);
  }

  void Leave(Player& player) {
    wires_.at(hostOf_.at(&player))->Close(player.peer);
    player.closed = true;
  }

  void Await(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; !done(); std::this_thread::yield()) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("nothing came over loopback");
      Hear();
    }
  }

  std::deque<Player>& Players() { return players_; }

 private:
  void Hear() {
    for (size_t host = 0; host < wires_.size(); ++host) {
      if (deafHosts_.contains(host)) continue;
      while (const std::optional<WireEvent> event = wires_[host]->Poll()) {
        Player* player = Find(host, event->peer);
        if (!player) continue;
        if (event->kind == WireEvent::Kind::Connected) {
          if (player->silent) continue;
          Send(*player, Hello{.ticket = service_.IssueTicket(player->user)});
          if (!player->room.empty())
            Send(*player, Join{.room = player->room, .options = {.seats = kSeats}});
          if (player->deaf) {
            deafHosts_.insert(host);
            break;
          }
        } else if (event->kind == WireEvent::Kind::Received) {
          const std::vector<Notice> notices = DecodeNotices(event->packet).value();
          for (const Notice& notice : notices) Note(*player, notice);
        } else {
          player->closed = true;
        }
      }
      wires_[host]->Flush();
    }
  }

  void Note(Player& player, const Notice& notice) {
    if (std::holds_alternative<Welcome>(notice)) player.welcomed = true;
    if (std::holds_alternative<Pong>(notice)) ++player.pongs;
    if (const auto* joined = std::get_if<Joined>(&notice)) {
      player.actor = joined->actor;
      Send(player, CreateObject{.view = MakeViewId(player.actor, 1), .templateName = "Unit"});
    }
    if (const auto* called = std::get_if<Called>(&notice))
      player.heard[called->sender.actor].push_back(std::get<int>(called->call.arguments.at(0)));
  }

  Player* Find(size_t host, PeerId peer) {
    for (Player& player : players_) {
      if (hostOf_.at(&player) == host && player.peer == peer) return &player;
    }
    return nullptr;
  }

  HostedService& service_;
  std::vector<std::unique_ptr<UdpWire>> wires_;
  std::deque<Player> players_;
  std::map<const Player*, size_t> hostOf_;
  std::set<size_t> deafHosts_;
};

// Every room has its members on three different hosts, and so, mostly, on different threads.
TEST(Spread, ManyRoomsAcrossThreadsKeepEachSendersOrderWhileOthersAskWhoSitsWhere) {
  constexpr int kHosts = 8;
  constexpr int kRooms = 16;
  constexpr int kCalls = 40;
  HostedService service({}, {.networkThreads = 4});
  Hosts hosts(service, kHosts);
  for (int room = 0; room < kRooms; ++room) {
    for (int seat = 0; seat < kSeats; ++seat)
      hosts.Dial((room + seat) % kHosts, fmt::format("{}.{}", room, seat), std::to_string(room));
  }
  hosts.Await([&] { return std::ranges::all_of(hosts.Players(), &Player::actor); });

  std::atomic<bool> calling = true;
  std::atomic<int> seatedAnswers = 0;
  std::atomic<int> masters = 0;
  std::thread asker([&] {
    do {
      int seated = 0;
      int found = 0;
      for (int room = 0; room < kRooms; ++room) {
        for (int seat = 0; seat < kSeats; ++seat) {
          const std::string user = fmt::format("{}.{}", room, seat);
          seated += service.IsSeated(user, "eu", std::to_string(room));
          found += service.IsMaster(user, "eu", std::to_string(room));
        }
      }
      seatedAnswers = seated;
      masters = found;
    } while (calling);
  });
  for (int call = 0; call < kCalls; ++call) {
    for (const Player& player : hosts.Players())
      hosts.Send(player, RemoteCall{MakeViewId(player.actor, 1), "Count", Target::Others, {call}});
  }
  std::vector<int> all(kCalls);
  std::iota(all.begin(), all.end(), 0);
  const auto heardAll = [&](const Player& player) {
    return player.heard.size() == kSeats - 1 &&
           std::ranges::all_of(player.heard, [&](const auto& from) { return from.second == all; });
  };
  hosts.Await([&] {
    return std::ranges::all_of(hosts.Players(), [](const Player& player) {
      return std::ranges::all_of(player.heard,
                                 [](const auto& from) { return from.second.size() >= kCalls; }) &&
             player.heard.size() == kSeats - 1;
    });
  });
  calling = false;
  asker.join();

  for (const Player& player : hosts.Players()) EXPECT_TRUE(heardAll(player)) << player.user;
  EXPECT_EQ(seatedAnswers, kRooms * kSeats);
  EXPECT_EQ(masters, kRooms);
}

// One call at a time, each sent only once the last has been heard, so that the threads of those
// who are to hear it sleep while it comes: the answers still reach them all, in order.
TEST(Spread, CallsInTurnReachPlayersOnThreadsThatSleepMeanwhile) {
  constexpr int kHosts = 6;
  constexpr int kRooms = 2;
  constexpr size_t kTurns = 18;
  HostedService service({}, {.networkThreads = 3});
  Hosts hosts(service, kHosts);
  for (int room = 0; room < kRooms; ++room) {
    for (int seat = 0; seat < kSeats; ++seat)
      hosts.Dial(room * kSeats + seat, fmt::format("{}.{}", room, seat), std::to_string(room));
  }
  hosts.Await([&] { return std::ranges::all_of(hosts.Players(), &Player::actor); });

  std::deque<Player>& players = hosts.Players();
  for (size_t turn = 0; turn < kTurns; ++turn) {
    const Player& caller = players[turn % players.size()];
    hosts.Send(
        caller,
        RemoteCall{MakeViewId(caller.actor, 1), "Count", Target::Others, {static_cast<int>(turn)}});
    hosts.Await([&] {
      return std::ranges::all_of(players, [&](Player& player) {
        return player.room != caller.room || &player == &caller ||
               player.heard[caller.actor].size() == turn / players.size() + 1;
      });
    });
  }
  for (const Player& player : players) {
    for (const auto& [sender, calls] : player.heard) {
      std::vector<int> expected;
      for (size_t turn = 0; turn < kTurns; ++turn) {
        const Player& caller = players[turn % players.size()];
        if (caller.room == player.room && caller.actor == sender)
          expected.push_back(static_cast<int>(turn));
      }
      EXPECT_EQ(calls, expected) << player.user;
    }
    EXPECT_EQ(player.heard.size(), static_cast<size_t>(kSeats - 1)) << player.user;
  }
}

// The bounds are the rooms' thread's, whichever network threads the connections came on.
TEST(Spread, AUsersConnectionsAndAllStrangersAreBoundedAcrossThreads) {
  constexpr int kHosts = 6;
  constexpr int kUserBound = 3;
  constexpr int kStrangerBound = 2;
  HostedService service({}, {.helloTimeout = 600,
                             .maxStrangers = kStrangerBound,
                             .maxConnectionsPerUser = kUserBound,
                             .networkThreads = 3});
  Hosts hosts(service, kHosts);
  for (int host = 0; host < kHosts; ++host) {
    Player& player = hosts.Dial(host, "7");
    hosts.Await([&] { return player.welcomed; });
  }
  hosts.Await([&] {
    return std::ranges::count(hosts.Players(), true, &Player::closed) == kHosts - kUserBound;
  });
  for (int index = 0; index < kHosts; ++index)
    EXPECT_EQ(hosts.Players()[index].closed, index < kHosts - kUserBound) << index;

  for (int host = 0; host < kHosts; ++host) hosts.Dial(host, "", "", true);
  const auto strangers = [&] { return std::views::drop(hosts.Players(), kHosts); };
  hosts.Await([&] {
    return std::ranges::count(strangers(), true, &Player::closed) == kHosts - kStrangerBound;
  });
  // The user's newest connections still answer, and after that round trip the strangers that are
  // left are still there.
  for (int index = kHosts - kUserBound; index < kHosts; ++index)
    hosts.Send(hosts.Players()[index], Ping{});
  hosts.Await([&] {
    return std::ranges::all_of(
        hosts.Players() | std::views::drop(kHosts - kUserBound) | std::views::take(kUserBound),
        &Player::pongs);
  });
  EXPECT_EQ(std::ranges::count(strangers(), true, &Player::closed), kHosts - kStrangerBound);
  EXPECT_EQ(std::ranges::count(hosts.Players(), true, &Player::closed),
            2 * kHosts - kUserBound - kStrangerBound);
}

// However the connections spread over the threads, the bound on all of them is one: beyond it a
// new connection is turned away at once, and those already in, a seated player among them, go on
// as before. A place that is let go of is soon taken again.
TEST(Spread, AllConnectionsTogetherAreBoundedAcrossThreadsAndThoseInStay) {
  constexpr int kHosts = 8;
  constexpr int kBound = 4;
  HostedService service({}, {.maxConnections = kBound, .networkThreads = 4});
  Hosts hosts(service, kHosts);
  Player& seated = hosts.Dial(0, "seated", "r");
  hosts.Await([&] { return seated.actor != 0; });
  for (int host = 1; host < kHosts; ++host) {
    Player& player = hosts.Dial(host, std::to_string(host));
    hosts.Await([&] { return player.welcomed || player.closed; });
    EXPECT_EQ(player.welcomed, host < kBound) << host;
  }
  EXPECT_EQ(std::ranges::count(hosts.Players(), true, &Player::closed), kHosts - kBound);

  hosts.Send(seated, Ping{});
  hosts.Send(seated, RemoteCall{MakeViewId(seated.actor, 1), "Count", Target::AllViaServer, {7}});
  hosts.Await([&] { return seated.pongs == 1 && !seated.heard[seated.actor].empty(); });
  EXPECT_FALSE(seated.closed);
  EXPECT_TRUE(service.IsSeated("seated", "eu", "r"));

  hosts.Leave(hosts.Players()[1]);
  hosts.Await([&] { return !service.IsConnected("1"); });
  Player& later = hosts.Dial(kHosts - 1, "later");
  hosts.Await([&] { return later.welcomed || later.closed; });
  EXPECT_TRUE(later.welcomed);
}

// A connection that the service closed while it was still owed what it had been sent keeps its
// place until it takes that or falls silent, since the service still holds it for it.
TEST(Spread, AConnectionStillOwedAsItClosesHoldsItsPlaceUntilItIsGone) {
  HostedService service({}, {.maxConnections = 2, .maxConnectionsPerUser = 1, .networkThreads = 3});
  Hosts hosts(service, 4);
  hosts.Dial(0, "7", "", false, true);
  hosts.Await([&] { return service.IsConnected("7"); });
  // The newer connection of the same user pushes out the deaf one, which is never acknowledged.
  Player& newer = hosts.Dial(1, "7");
  hosts.Await([&] { return newer.welcomed; });
  Player& turnedAway = hosts.Dial(2, "8");
  hosts.Await([&] { return turnedAway.welcomed || turnedAway.closed; });
  EXPECT_TRUE(turnedAway.closed);
  EXPECT_FALSE(turnedAway.welcomed);

  // Once the deaf one has fallen silent for good, its place is free. Those turned away meanwhile
  // try again now and then.
  Player* later = nullptr;
  auto nextTry = std::chrono::steady_clock::now();
  hosts.Await([&] {
    if (later && later->closed) later = nullptr;
    if (!later && std::chrono::steady_clock::now() >= nextTry) {
      later = &hosts.Dial(3, "9");
      nextTry += std::chrono::milliseconds(100);
    }
    return later && later->welcomed;
  });
  EXPECT_FALSE(newer.closed);
}

}  // namespace
}  // namespace tharn::rooms
