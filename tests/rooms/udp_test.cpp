// The same client and service over real UDP on loopback.

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

#include "rooms/playground.h"
#include "rooms/protocol/carrier.h"
#include "rooms/protocol/enet_wire.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"

namespace tharn::rooms {
namespace {

class OverUdp : public Playground {
 protected:
  Gamer& Enter() {
    Gamer& gamer = NewGamer();
    gamer.client.SetWire(UdpWire::ForDialling());
    gamer.client.SetTicketSource([this](const Credentials& credentials, const auto& answer) {
      answer({TicketAnswer::Result::Granted,
              hosted->IssueTicket(credentials.user),
              {.port = hosted->Port()},
              ""});
    });
    gamer.client.connectedToMaster.Connect([&gamer] { gamer.client.JoinOrCreate("room"); });
    gamer.client.Connect({gamer.id, ""});
    Await([&] { return gamer.client.InRoom(); });
    return gamer;
  }

  void Await(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; !done(); std::this_thread::yield()) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("nothing came over loopback");
      rig.Step();
    }
  }

  std::optional<HostedService> hosted{Address{}};
};

TEST_F(OverUdp, ObjectsStatesAndLastWordsArrive) {
  Gamer& ann = Enter();
  Unit& unit = ann.Spawn({"hero", true});
  Gamer& bob = Enter();
  unit.health = 42;
  Await([&] { return bob.CopyOf(unit) && bob.CopyOf(unit)->health == 42; });

  const std::string speech(100'000, 'x');
  unit.view->Call<&Speaker::Say>(Target::Others, speech);
  ann.client.Disconnect();
  Await([&] { return bob.client.IsMaster(); });
  EXPECT_TRUE(bob.TakeDiary() == (Lines{"1: born", "1: " + speech}));
}

TEST_F(OverUdp, AServiceThatStopsSaysSoAndHoldsItsPortUntilThen) {
  Gamer& ann = Enter();
  EXPECT_THROW(HostedService({.port = hosted->Port()}), std::runtime_error);
  std::optional<DisconnectCause> cause;
  ann.client.disconnected.Connect([&](DisconnectCause why) { cause = why; });
  hosted.reset();
  Await([&] { return cause.has_value(); });
  EXPECT_EQ(cause, DisconnectCause::ClosedByServer);
}

TEST_F(OverUdp, SilenceIsATimeout) {
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({});
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
  const PeerId peer = dialler->Dial({.port = listener->Port()});
  Await([&] { return dialler->Poll(), listener->Poll().has_value(); });

  dialler->SetTimeout(peer, 0.05);
  dialler->Send(peer, Bytes{1}, Delivery::Reliable);
  std::optional<WireEvent> event;
  Await([&] { return (event = dialler->Poll()).has_value(); });
  EXPECT_EQ(event->kind, WireEvent::Kind::Lost);
}

// A network thread without connections sleeps until something comes, and the reader carries the
// first datagrams in for it. From the first connection on, the thread still owes that connection
// its resends and its time-out, though nothing more comes.
TEST_F(OverUdp, TheFirstConnectionOfANetworkThreadTimesOutWhenItFallsSilent) {
  std::mutex mutex;
  std::vector<WireEvent::Kind> heard;
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, 1);
  // As the rooms answer, on the network thread and within its round.
  listener->HandleOnArrival([&] {
    const std::lock_guard lock(mutex);
    while (const std::optional<WireEvent> event = listener->Poll()) {
      heard.push_back(event->kind);
      if (event->kind != WireEvent::Kind::Connected) continue;
      listener->SetTimeout(event->peer, 0.05);
      listener->Send(event->peer, Bytes{1}, Delivery::Reliable);
    }
    return true;
  });
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
  dialler->Dial({.port = listener->Port()});
  Await([&] {
    const std::optional<WireEvent> event = dialler->Poll();
    return event && event->kind == WireEvent::Kind::Connected;
  });
  dialler->Flush();  // Its acknowledgement, and then not a word.

  Await([&] {
    const std::lock_guard lock(mutex);
    return std::ranges::find(heard, WireEvent::Kind::Lost) != heard.end();
  });
  const std::lock_guard lock(mutex);
  EXPECT_EQ(heard, (std::vector{WireEvent::Kind::Connected, WireEvent::Kind::Lost}));
}

// The rooms take what came in rounds of a bounded size, on whichever thread finds them free. When a
// network thread's round stops short of the end, the rooms' own thread must not sleep on what is
// left, though the raise for it came before that thread began to wait.
TEST_F(OverUdp, AWaitAfterARoundThatStoppedShortEndsAtOnce) {
  // Before the listener, whose threads may still run the handler while it goes.
  std::atomic<int> rounds = 0;
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, 1);
  // Takes one event, as if that were all a round may take, and says there may be more.
  listener->HandleOnArrival([&] {
    if (rounds == 0) listener->Poll();
    ++rounds;
    return false;
  });
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
  const PeerId peer = dialler->Dial({.port = listener->Port()});
  Await([&] { return dialler->Poll(), rounds > 0; });

  // Far longer than the test waits for it; nothing more arrives meanwhile.
  std::atomic<bool> woke = false;
  std::thread waiter([&] {
    listener->Wait(3600);
    woke = true;
  });
  bool wokeAtOnce = true;
  try {
    Await([&] { return woke.load(); });
  } catch (const std::runtime_error&) {
    wokeAtOnce = false;
    dialler->Send(peer, Bytes{1}, Delivery::Reliable);  // Something that arrives ends the wait.
    dialler->Flush();
  }
  waiter.join();
  EXPECT_TRUE(wokeAtOnce);
}

// A stranger that shows no ticket is closed at an inspection, after the round has taken all that
// came. The close goes out with that round, as a round on a network thread does not know when the
// rooms will run again.
TEST_F(OverUdp, AStragglerIsClosedByTheRoundThatFindsIt) {
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, 1);
  const int port = listener->Port();
  Service service(std::move(listener), {.helloTimeout = 0});
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
  dialler->Dial({.port = port});
  Await([&] { return dialler->Poll(), service.Update(), service.PeerCount() == 1; });
  Await([&] { return service.Update(), service.PeerCount() == 0; });

  std::optional<WireEvent> event;
  Await([&] { return (event = dialler->Poll()).has_value(); });
  EXPECT_EQ(event->kind, WireEvent::Kind::Closed);
}

// After a restart every client comes back at once, many more than the service keeps places ready
// for. None may be left to its resends until its dial times out.
TEST_F(OverUdp, ACrowdThatDialsAtOnceIsLetIn) {
  constexpr int kCrowd = 300;
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({});
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling(kCrowd);
  for (int index = 0; index < kCrowd; ++index) dialler->Dial({.port = listener->Port()});
  int connected = 0;
  int lost = 0;
  Await([&] {
    while (listener->Poll()) {
    }
    while (const std::optional<WireEvent> event = dialler->Poll()) {
      connected += event->kind == WireEvent::Kind::Connected;
      lost += event->kind == WireEvent::Kind::Lost;
    }
    return connected + lost == kCrowd;
  });
  EXPECT_EQ(lost, 0);
}

// A datagram that opens a connection as ENet's own do, asking for so many channels. Its sender
// never says another word, as one whose address is forged cannot.
Bytes ConnectCommand(enet_uint32 connectId, enet_uint32 channels = 1) {
  struct [[gnu::packed]] {
    ENetProtocolHeader header;
    ENetProtocolConnect connect;
  } datagram{};
  constexpr unsigned kPeerId = ENET_PROTOCOL_MAXIMUM_PEER_ID;
  constexpr unsigned kCommand = ENET_PROTOCOL_COMMAND_CONNECT;
  datagram.header = {.peerID = ENET_HOST_TO_NET_16(kPeerId | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME),
                     .sentTime = 0};
  datagram.connect = {
      .header = {.command = kCommand | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE,
                 .channelID = 0xff,
                 .reliableSequenceNumber = ENET_HOST_TO_NET_16(1)},
      .outgoingPeerID = 0,
      .incomingSessionID = 0xff,
      .outgoingSessionID = 0xff,
      .mtu = ENET_HOST_TO_NET_32(ENET_HOST_DEFAULT_MTU),
      .windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE),
      .channelCount = ENET_HOST_TO_NET_32(channels),
      .incomingBandwidth = 0,
      .outgoingBandwidth = 0,
      .packetThrottleInterval = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_INTERVAL),
      .packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION),
      .packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION),
      .connectID = connectId,
      .data = 0};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&datagram);
  return {bytes, bytes + sizeof datagram};
}

// Sends such datagrams to a listener on loopback, from 127.0.0.1 as the players of these tests
// dial from, and never reads what comes back.
class Flooder {
 public:
  explicit Flooder(int port)
      : to_{.sin_family = AF_INET,
            .sin_port = htons(static_cast<uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)},
            .sin_zero = {}} {}
  Flooder(const Flooder&) = delete;
  Flooder& operator=(const Flooder&) = delete;
  ~Flooder() { close(socket_); }

  void Send(const Bytes& datagram) const {
    sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to_),
           sizeof to_);
  }

  // Of the datagrams that have come back since the last look, those that say the connection is
  // closed.
  size_t Disconnects() const {
    size_t disconnects = 0;
    uint8_t datagram[ENET_PROTOCOL_MAXIMUM_MTU];
    for (ssize_t size; (size = recv(socket_, datagram, sizeof datagram, MSG_DONTWAIT)) >= 0;) {
      disconnects += size > 2 &&
                     (datagram[2] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_DISCONNECT;
    }
    return disconnects;
  }

 private:
  const int socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const sockaddr_in to_;
};

// Connections that never get past their first datagram may not keep a player out: not by taking
// every place of a network thread, nor the places that those who are in leave free, and those
// stay in. The listener lets one host hold every place, so one socket stands for the many
// addresses of a flood.
TEST_F(OverUdp, ConnectionsThatNeverFinishTheirHandshakeCannotKeepAPlayerOut) {
  struct Case {
    size_t threads;
    size_t alreadyIn;
  };
  for (const Case& test :
       {Case{0, 0}, Case{1, 0}, Case{1, UdpWire::kMaxPeers - EnetWire::kMaxOpening + 100}}) {
    SCOPED_TRACE(fmt::format("{} threads, {} in", test.threads, test.alreadyIn));
    std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, test.threads);
    size_t heard = 0;
    const auto drainListener = [&] {
      while (const std::optional<WireEvent> event = listener->Poll())
        heard += event->kind == WireEvent::Kind::Received;
    };
    std::unique_ptr<UdpWire> residents =
        UdpWire::ForDialling(static_cast<int>(std::max<size_t>(test.alreadyIn, 1)));
    std::vector<PeerId> in;
    for (size_t resident = 0; resident < test.alreadyIn; ++resident)
      residents->Dial({.port = listener->Port()});
    Await([&] {
      drainListener();
      while (const std::optional<WireEvent> event = residents->Poll())
        if (event->kind == WireEvent::Kind::Connected) in.push_back(event->peer);
      return in.size() == test.alreadyIn;
    });

    const Flooder flooder(listener->Port());
    // A batch at a time, each read before the next, as the socket would drop a burst.
    const uint64_t readBefore = listener->Counted().read;
    for (enet_uint32 sent = 0; sent < UdpWire::kMaxPeers + 200;) {
      for (const enet_uint32 end = sent + 64; sent < end; ++sent)
        flooder.Send(ConnectCommand(sent + 1));
      Await([&] {
        drainListener();
        residents->Poll();
        return test.threads == 0 || listener->Counted().read - readBefore >= sent;
      });
    }
    if (test.threads == 0) {
      const ENetHost& host = *dynamic_cast<EnetWire&>(*listener).Host();
      EXPECT_LE(std::ranges::count_if(std::span(host.peers, UdpWire::kMaxPeers),
                                      [](const ENetPeer& peer) {
                                        return peer.state != ENET_PEER_STATE_DISCONNECTED;
                                      }),
                EnetWire::kMaxOpening);
    }

    std::unique_ptr<UdpWire> player = UdpWire::ForDialling();
    player->Dial({.port = listener->Port()});
    std::optional<WireEvent> event;
    Await([&] {
      drainListener();
      residents->Poll();
      return (event = player->Poll()).has_value();
    });
    EXPECT_EQ(event->kind, WireEvent::Kind::Connected);

    // Each of those who were in is heard from, which it would not be from a place given up.
    for (const PeerId resident : in) residents->Send(resident, Bytes{1}, Delivery::Reliable);
    residents->Flush();
    Await([&] {
      drainListener();
      residents->Poll();
      return heard == test.alreadyIn;
    });
  }
}

// Forged datagrams from a player's own address may take all the places that one host may hold, but
// cannot keep that player out: the host's newest handshake takes the place of its oldest. A connect
// that ENet refuses anyway, as a repeat or for its channels, gives up none.
TEST_F(OverUdp, HandshakesThatNeverFinishCannotKeepOutThePlayersOfTheirAddress) {
  const size_t perHost = ServiceSettings{}.maxConnectionsPerHost;
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, perHost);
  const ENetHost& host = *dynamic_cast<EnetWire&>(*listener).Host();
  // The connect ids of those still opening.
  const auto opening = [&] {
    std::vector<enet_uint32> ids;
    for (const ENetPeer& peer : std::span(host.peers, UdpWire::kMaxPeers))
      if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) ids.push_back(peer.connectID);
    std::ranges::sort(ids);
    return ids;
  };
  const Flooder flooder(listener->Port());
  std::vector<enet_uint32> forged(perHost);
  std::iota(forged.begin(), forged.end(), 1);
  for (const enet_uint32 id : forged) flooder.Send(ConnectCommand(id));
  Await([&] {
    while (listener->Poll()) {
    }
    return opening().size() == forged.size();
  });
  ASSERT_EQ(opening(), forged);
  flooder.Send(ConnectCommand(forged.front()));
  flooder.Send(ConnectCommand(forged.back() + 1, 0));
  flooder.Send(ConnectCommand(forged.back() + 2, ENET_PROTOCOL_MAXIMUM_CHANNEL_COUNT + 1));
  while (listener->Poll()) {
  }
  EXPECT_EQ(opening(), forged);

  std::unique_ptr<UdpWire> player = UdpWire::ForDialling();
  player->Dial({.port = listener->Port()});
  std::optional<WireEvent> event;
  Await([&] {
    while (listener->Poll()) {
    }
    return (event = player->Poll()).has_value();
  });
  EXPECT_EQ(event->kind, WireEvent::Kind::Connected);
  const std::vector<enet_uint32> still = opening();
  EXPECT_FALSE(std::ranges::binary_search(still, forged.front()));
  EXPECT_TRUE(std::ranges::includes(still, std::span(forged).subspan(1)));
}

// A player whose handshake is given up once ENet has answered it takes itself to be connected. It
// is told at once, rather than left to wait out its silence limit, and gets in when it dials again.
// Here forged datagrams from its own address push it out, on a listener with a network thread and
// on one without.
TEST_F(OverUdp, APlayerWhoseHandshakeIsGivenUpIsToldAndGetsInOnItsNextDial) {
  for (const size_t threads : {0, 1}) {
    SCOPED_TRACE(threads);
    const size_t perHost = ServiceSettings{}.maxConnectionsPerHost;
    std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, perHost, threads);
    const auto drainListener = [&] {
      while (listener->Poll()) {
      }
    };
    std::unique_ptr<UdpWire> player = UdpWire::ForDialling();
    player->Dial({.port = listener->Port()});
    player->Flush();
    // The answer waits, unread, so that the handshake is not over before the flood.
    pollfd answer{.fd = dynamic_cast<EnetWire&>(*player).Socket(), .events = POLLIN, .revents = 0};
    Await([&] { return drainListener(), ::poll(&answer, 1, 0) > 0; });

    const Flooder flooder(listener->Port());
    const uint64_t readBefore = listener->Counted().read;
    for (enet_uint32 id = 1; id <= perHost; ++id) flooder.Send(ConnectCommand(id));
    Await([&] {
      drainListener();
      return threads == 0 || listener->Counted().read - readBefore >= perHost;
    });
    std::optional<WireEvent> event;
    Await([&] {
      drainListener();
      return (event = player->Poll()).has_value() && event->kind != WireEvent::Kind::Connected;
    });
    EXPECT_EQ(event->kind, WireEvent::Kind::Closed);

    player->Dial({.port = listener->Port()});
    Await([&] {
      drainListener();
      return (event = player->Poll()).has_value();
    });
    EXPECT_EQ(event->kind, WireEvent::Kind::Connected);
  }
}

// Each connect can name any address, and each that gives up a handshake that ENet has answered
// would have the service tell that address: a flood of them brings it few such datagrams, whatever
// the flood's size.
TEST_F(OverUdp, AFloodOfConnectsNamingOneAddressBringsItFewTells) {
  std::unique_ptr<UdpWire> listener =
      UdpWire::Listen({}, ServiceSettings{}.maxConnectionsPerHost, 0);
  const Flooder flooder(listener->Port());
  size_t told = 0;
  // The tells are counted by the second as ENet's clock runs, so a machine that takes longer over
  // the flood than is usual, as one busy with other work, may see the tells of more seconds.
  const auto start = std::chrono::steady_clock::now();
  for (enet_uint32 id = 1; id <= 1000; ++id) {
    flooder.Send(ConnectCommand(id));
    while (listener->Poll()) {
    }
    told += flooder.Disconnects();
  }
  const auto seconds =
      std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(told, 0);
  EXPECT_LE(told, static_cast<size_t>(seconds + 1) * 64)
      << "at most a second's tells for each second that the flood took, and one more";
}

// A connection closed while it is still owed what it was sent is counted as closing until it has
// taken all of that, on a listener with network threads and on one without.
TEST_F(OverUdp, AClosedConnectionCountsAsClosingUntilItHasTakenWhatItWasSent) {
  for (const size_t threads : {0, 2}) {
    SCOPED_TRACE(threads);
    std::unique_ptr<UdpWire> listener = UdpWire::Listen({}, UdpWire::kMaxPeers, threads);
    std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling();
    dialler->Dial({.port = listener->Port()});
    PeerId peer = 0;
    Await([&] {
      dialler->Poll();
      const std::optional<WireEvent> event = listener->Poll();
      if (event && event->kind == WireEvent::Kind::Connected) peer = event->peer;
      return peer != 0;
    });
    // The dialler reads nothing more for now, so none of this is acknowledged.
    listener->Send(peer, Bytes(100'000, 7), Delivery::Reliable);
    listener->Flush();
    EXPECT_EQ(listener->Closing(), 0u);
    listener->Close(peer);
    EXPECT_EQ(listener->Closing(), 1u);

    size_t taken = 0;
    bool closed = false;
    Await([&] {
      listener->Poll();
      while (const std::optional<WireEvent> event = dialler->Poll()) {
        taken += event->packet.size();
        closed = closed || event->kind == WireEvent::Kind::Closed;
      }
      return closed && listener->Closing() == 0;
    });
    EXPECT_EQ(taken, 100'000u);
  }
}

// One network thread of a listener, fed by the test in place of the listener's reader, whose
// rounds on their own thread run only when the test lets them.
class OneCarrier final : public udp::CarrierHost {
 public:
  OneCarrier() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in bound{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof bound;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
      throw std::runtime_error("no loopback");
    port = ntohs(bound.sin_port);
    socket_ = socket;
    carrier = std::make_unique<udp::Carrier>(0, socket, UdpWire::kMaxPeers, *this);
    carrier->Start();
  }
  ~OneCarrier() {
    Allow(1'000'000);
    carrier.reset();
  }

  // Hands the carrier what came, and wakes it. Returns how many datagrams.
  size_t Feed() {
    udp::Datagrams datagrams;
    std::array<uint8_t, udp::kMaxDatagramBytes> buffer{};
    sockaddr_in from{};
    for (socklen_t length = sizeof from;; length = sizeof from) {
      const ssize_t read = recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                    reinterpret_cast<sockaddr*>(&from), &length);
      if (read < 0) break;
      datagrams.Add(from, buffer.data(), static_cast<size_t>(read));
    }
    const size_t fed = datagrams.entries.size();
    if (fed > 0) carrier->Pass(datagrams, true);
    return fed;
  }
  void Block() {
    const std::lock_guard lock(mutex_);
    allowed_ = 0;
  }
  void Allow(int rounds) {
    const std::lock_guard lock(mutex_);
    allowed_ += rounds;
    changed_.notify_all();
  }
  // Whether its thread waits for leave to run another round.
  bool Stopped() {
    const std::lock_guard lock(mutex_);
    return stopped_;
  }
  std::vector<udp::Report> Heard() {
    const std::lock_guard lock(mutex_);
    return std::exchange(heard_, {});
  }

  size_t Drain(const udp::Carrier* /*reading*/) override {
    std::unique_lock lock(mutex_);
    stopped_ = true;
    changed_.wait(lock, [&] { return allowed_ > 0; });
    stopped_ = false;
    --allowed_;
    return 0;
  }
  void Hear(std::vector<udp::Report>& reports, bool /*handle*/) override {
    const std::lock_guard lock(mutex_);
    std::ranges::move(reports, std::back_inserter(heard_));
    reports.clear();
  }
  void Sent(size_t /*datagrams*/) override {}

  int port = 0;
  std::unique_ptr<udp::Carrier> carrier;

 private:
  int socket_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  int allowed_ = 1'000'000;
  bool stopped_ = false;
  std::vector<udp::Report> heard_;
};

// A network thread's round on its own thread runs beside the others', so the rooms' answer to what
// it took in often comes just after it. A peer owed nothing but an acknowledgement then has that
// with the answer in one datagram from the next round, and never later than that round.
TEST_F(OverUdp, ABareAcknowledgementWaitsForTheAnswerOneRoundAtMost) {
  OneCarrier one;
  auto dialler = std::make_unique<EnetWire>(nullptr, false, 1, 1);
  const PeerId toService = dialler->Dial({.port = one.port});
  udp::Report connected;
  Await([&] {
    one.Feed();
    dialler->Poll();
    for (udp::Report& report : one.Heard())
      if (report.event.kind == WireEvent::Kind::Connected) connected = std::move(report);
    return connected.backlog != nullptr;
  });
  ENetPeer& service = dialler->Host()->peers[0];
  const auto acknowledged = [&] { return enet_list_empty(&service.sentReliableCommands); };
  // Once the handshake is over, each round waits for leave.
  Await([&] { return one.Feed(), dialler->Poll(), acknowledged(); });
  one.Block();
  Await([&] { return one.Feed(), dialler->Poll(), one.Stopped(); });
  // What the dialler says is passed on before the round that takes it.
  const auto say = [&](uint8_t what) {
    dialler->Send(toService, Bytes{what}, Delivery::Reliable);
    dialler->Flush();
    Await([&] { return one.Feed() > 0; });
    one.Allow(1);
    Await([&] {
      const std::vector<udp::Report> heard = one.Heard();
      return std::ranges::any_of(heard, [](const udp::Report& report) {
        return report.event.kind == WireEvent::Kind::Received;
      });
    });
    Await([&] { return one.Stopped(); });
  };

  // Until a service call of the dialler's has found its socket empty.
  const auto readAll = [&] {
    while (dialler->Poll()) {
    }
    while (dialler->Poll()) {
    }
  };
  readAll();
  const enet_uint32 before = dialler->Host()->totalReceivedPackets;
  say(1);
  readAll();
  EXPECT_EQ(dialler->Host()->totalReceivedPackets, before);
  std::vector<udp::Order> answer{
      {.kind = udp::Order::Kind::Send,
       .peer = connected.event.peer,
       .packet = EnetWire::MakePacket(Bytes{2}, Delivery::Reliable, connected.backlog),
       .backlog = connected.backlog}};
  one.carrier->Give(answer);
  one.Allow(1);
  std::optional<WireEvent> heard;
  Await([&] { return (heard = dialler->Poll()).has_value() && acknowledged(); });
  EXPECT_EQ(heard->packet, Bytes{2});
  EXPECT_EQ(dialler->Host()->totalReceivedPackets - before, 1u);

  // Nothing answers: the next round acknowledges, though it takes in more, and that with it.
  say(3);
  const enet_uint32 held = dialler->Host()->totalReceivedPackets;
  say(4);
  readAll();
  EXPECT_EQ(dialler->Host()->totalReceivedPackets - held, 1u);
  EXPECT_TRUE(acknowledged());
}

}  // namespace
}  // namespace tharn::rooms
