// The same client and service over real UDP on loopback.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "rooms/playground.h"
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
      answer({TicketAnswer::Result::Granted, hosted->IssueTicket(credentials.user), {.port = hosted->Port()}, ""});
    });
    gamer.client.connectedToMaster.Connect([&gamer] { gamer.client.JoinOrCreate("room"); });
    gamer.client.Connect({gamer.id, ""});
    Await([&] { return gamer.client.InRoom(); });
    return gamer;
  }

  void Await(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; !done(); std::this_thread::yield()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("nothing came over loopback");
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


}  // namespace
}  // namespace tharn::rooms
