// The service with its own bounds against one host that does its worst: what that host can make it
// hold, and how long a player elsewhere then takes to get into a room. The host is another address
// of this machine's loopback.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "figure.h"
#include "process_usage.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"

namespace tharn::rooms {
namespace {

constexpr const char* kHostile = "127.0.0.2";

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Send(UdpWire& wire, PeerId peer, const Request& request) {
  wire.Send(peer, EncodeRequest(request), Delivery::Reliable);
}

// Dials, shows the ticket and joins the room, and stops listening as soon as it is in: whatever
// follows stays unacknowledged until the wire is polled again.
PeerId Enter(UdpWire& wire, int port, const std::string& ticket, const std::string& room) {
  const PeerId peer = wire.Dial({.port = port});
  for (const double deadline = Seconds() + 10; Seconds() < deadline; wire.Wait(0.001)) {
    while (const std::optional<WireEvent> event = wire.Poll()) {
      if (event->peer != peer) continue;
      if (event->kind == WireEvent::Kind::Connected) {
        Send(wire, peer, Hello{.ticket = ticket});
        Send(wire, peer, Join{.room = room, .options = {.seats = kMaxSeats}});
        wire.Flush();
      } else if (event->kind != WireEvent::Kind::Received) {
        throw std::runtime_error("the service would not have a connection");
      } else {
        const std::vector<Notice> notices = DecodeNotices(event->packet).value();
        for (const Notice& notice : notices) {
          if (std::holds_alternative<Joined>(notice)) return peer;
          if (std::holds_alternative<JoinFailed>(notice)) throw std::runtime_error("no seat");
        }
      }
    }
  }
  throw std::runtime_error("no answer");
}

void Drain(UdpWire& wire, double seconds) {
  for (const double until = Seconds() + seconds; Seconds() < until; wire.Wait(0.001)) {
    while (wire.Poll()) {
    }
  }
}

// Half of the host's players fill a room each with all the room may keep; the other half join
// those rooms and never take the replay. A few more connections never show a ticket.
struct Siege {
  Siege(HostedService& service, const ServiceSettings& settings)
      : hoarders(UdpWire::ForDialling(64, kHostile)), deaf(UdpWire::ForDialling(64, kHostile)) {
    const size_t players = settings.maxConnectionsPerHost - settings.maxStrangersPerHost;
    const std::string data(20'000, 'x');
    const std::string arguments(60'000, 'x');
    for (size_t index = 0; index < players / 2; ++index) {
      const std::string room = fmt::format("hoard {}", index);
      const PeerId peer =
          Enter(*hoarders, service.Port(), service.IssueTicket(fmt::format("h{}", index)), room);
      for (int serial = 1; serial <= 14; ++serial) {
        const ViewId view = MakeViewId(1, serial);
        Send(*hoarders, peer, CreateObject{.view = view, .templateName = "Unit", .data = {data}});
        Send(*hoarders, peer, RemoteCall{view, "Hoard", Target::OthersBuffered, {arguments}});
      }
      Drain(*hoarders, 0.2);
      Enter(*deaf, service.Port(), service.IssueTicket(fmt::format("d{}", index)), room);
      connections += 2;
    }
    strangers = UdpWire::ForDialling(64, kHostile);
    for (size_t index = 0; index < settings.maxStrangersPerHost * 4; ++index) {
      strangers->Dial({.port = service.Port()});
    }
    Drain(*strangers, 0.5);
    Drain(*hoarders, 0.5);
    connections += settings.maxStrangersPerHost;
  }

  std::unique_ptr<UdpWire> hoarders;
  std::unique_ptr<UdpWire> deaf;
  std::unique_ptr<UdpWire> strangers;
  size_t connections = 0;
};

// Datagrams that are not the protocol at all, from the hostile host.
class Junk {
 public:
  explicit Junk(int port) : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in from{.sin_family = AF_INET};
    inet_pton(AF_INET, kHostile, &from.sin_addr);
    bind(socket_, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    to_.sin_family = AF_INET;
    to_.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to_.sin_addr);
  }
  Junk(const Junk&) = delete;
  Junk& operator=(const Junk&) = delete;
  ~Junk() { close(socket_); }

  void Throw(int count) {
    uint8_t datagram[512];
    for (int index = 0; index < count; ++index) {
      for (uint8_t& byte : datagram) byte = static_cast<uint8_t>(index * 31 + (&byte - datagram));
      sendto(socket_, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&to_),
             sizeof to_);
    }
  }

 private:
  int socket_;
  sockaddr_in to_{};
};

void UnderSiege(benchmark::State& state) {
  constexpr int kEntries = 20;
  const ServiceSettings settings;
  HostedService service({}, settings);
  const double before = ResidentBytesBesides({});
  Siege siege(service, settings);
  const double held = ResidentBytesBesides({}) - before;

  Junk junk(service.Port());
  std::unique_ptr<UdpWire> player = UdpWire::ForDialling();
  std::vector<double> entries;
  for (auto _ : state) {
    for (int entry = 0; entry < kEntries; ++entry) {
      for (int ticket = 0; ticket < 70'000 / kEntries; ++ticket) service.IssueTicket("h0");
      junk.Throw(2000);
      for (int dial = 0; dial < 20; ++dial) siege.strangers->Dial({.port = service.Port()});
      siege.strangers->Flush();
      const double start = Seconds();
      const PeerId peer =
          Enter(*player, service.Port(), service.IssueTicket(fmt::format("p{}", entry)), "real");
      entries.push_back(Seconds() - start);
      player->Close(peer);
      Drain(*player, 0.01);
      Drain(*siege.strangers, 0.01);
    }
  }

  ReportFigure("rooms: a player's entry into a room while one host holds and floods all it may",
               1000 * std::ranges::max(entries), "ms", Goal::AtMost, 100);
  ReportFigure(
      fmt::format("rooms: memory held for one host's {} hostile connections", siege.connections),
      held / (1 << 20), "MB", Goal::AtMost, 64);
  ReportFigure("rooms: memory held for hostile connections at the ceiling of 4,095",
               held / static_cast<double>(siege.connections) * UdpWire::kMaxPeers / (1 << 30), "GB",
               Goal::AtMost, 8);
}
BENCHMARK(UnderSiege)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::rooms
