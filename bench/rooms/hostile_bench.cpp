// The service with its own bounds against one host that does its worst: what that host can make it
// hold, and how long a player elsewhere then takes to get into a room. The host is another address
// of this machine's loopback.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <ranges>
#include <stdexcept>
#include <thread>

#include "figure.h"
#include "process_usage.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"

namespace tharn::rooms {
namespace {

constexpr const char* kHostile = "127.0.0.2";
// A player elsewhere, whom the hostile host has help it.
constexpr const char* kAccomplice = "127.0.0.3";
constexpr ViewId kSceneView = 1;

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

struct Member {
  std::unique_ptr<UdpWire> wire;
  PeerId peer = 0;
};

// Connections of the hostile host. Every one has a socket of its own, which is only ever flushed
// once it is in, never read, unless it is said otherwise.
struct Crowd {
  Member& Join(int port, const std::string& ticket, const std::string& room) {
    Member& member = members.emplace_back(Member{UdpWire::ForDialling(1, kHostile)});
    member.peer = Enter(*member.wire, port, ticket, room);
    return member;
  }

  std::deque<Member> members;
};

// Fills its room with all that the room may keep for those who join later, which costs nothing
// while it is alone there.
void Hoard(Member& member) {
  const std::string data(20'000, 'x');
  const std::string arguments(60'000, 'x');
  for (int serial = 1; serial <= 14; ++serial) {
    const ViewId view = MakeViewId(1, serial);
    Send(*member.wire, member.peer,
         CreateObject{.view = view, .templateName = "Unit", .data = {data}});
    Send(*member.wire, member.peer, RemoteCall{view, "Hoard", Target::OthersBuffered, {arguments}});
  }
  Drain(*member.wire, 0.2);
}

// The host's players go in pairs. One fills a room and the other joins; then neither takes anything
// more, and each makes the service owe the other all that one peer may make another owe at once.
// The host's strangers say nothing.
struct Besiegers : Crowd {
  Besiegers(int port, const auto& ticketFor, const ServiceSettings& settings) {
    const size_t pairs = (settings.maxConnectionsPerHost - settings.maxStrangersPerHost) / 2;
    // In pieces that, with what the room adds to each, come to a little less.
    const std::string piece(16 * 1024 - 256, 'x');
    const auto owe = [&](Member& from, size_t bytes) {
      for (; bytes >= 16 * 1024; bytes -= 16 * 1024) {
        Send(*from.wire, from.peer, RemoteCall{kSceneView, "Say", Target::Others, {piece}});
      }
      from.wire->Flush();
    };
    for (size_t index = 0; index < pairs; ++index) {
      const std::string room = fmt::format("hoard {}", index);
      Member& hoarder = Join(port, ticketFor(fmt::format("h{}", index)), room);
      Hoard(hoarder);
      Member& guest = Join(port, ticketFor(fmt::format("g{}", index)), room);
      owe(hoarder, settings.relayedBurstBytes);
      owe(guest, settings.relayedBurstBytes);
    }
    for (size_t index = 0; index < settings.maxStrangersPerHost; ++index) {
      Member& stranger = members.emplace_back(Member{UdpWire::ForDialling(1, kHostile)});
      stranger.peer = stranger.wire->Dial({.port = port});
      while (!stranger.wire->Poll()) stranger.wire->Wait(0.001);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }

  // How many the service has let go of, as far as they can tell by reading at last.
  size_t Dropped() {
    size_t dropped = 0;
    for (Member& member : members) {
      bool gone = false;
      for (const double until = Seconds() + 0.05; Seconds() < until; member.wire->Wait(0.001)) {
        while (const std::optional<WireEvent> event = member.wire->Poll()) {
          gone = gone || event->kind == WireEvent::Kind::Closed ||
                 event->kind == WireEvent::Kind::Lost;
        }
      }
      dropped += gone;
    }
    return dropped;
  }
};

// The host's players in rooms of all the seats there are. One in each room fills it, the others
// join, are sent all that it keeps and never read again, and the first, which reads, calls them as
// much as it may, with a tenth to spare, until the service drops one of them. Each call leaves in a
// datagram of its own, but the calls that the service takes in one round, which gathers for 1 to
// 4 ms, reach each of the others together in one packet.
struct Deafened : Crowd {
  Deafened(int port, const auto& ticketFor, const ServiceSettings& settings, size_t callBytes) {
    std::vector<Member*> feeders;
    for (size_t index = 0; index < settings.maxConnectionsPerHost / kMaxSeats; ++index) {
      const std::string room = fmt::format("deaf {}", index);
      Member& feeder = Join(port, ticketFor(fmt::format("f{}", index)), room);
      Hoard(feeder);
      feeders.push_back(&feeder);
      for (int seat = 1; seat < kMaxSeats; ++seat) {
        Join(port, ticketFor(fmt::format("d{}.{}", index, seat)), room);
        ++deaf;
      }
    }
    const RemoteCall call{kSceneView, "Say", Target::Others, {std::string(callBytes, 'x')}};
    const double relayedBytes =
        static_cast<double>(EncodeNotice(Called{{kMaxActor - 1, true, true}, call}).size());
    const double start = Seconds();
    const auto allowance = [&] {
      return 0.9 * (static_cast<double>(settings.relayedBurstBytes) +
                    settings.relayedBytesPerSecond * (Seconds() - start));
    };
    std::vector<double> relayed(feeders.size(), 0);
    std::vector<bool> heard(feeders.size(), false);
    while (std::ranges::count(heard, false) > 0 && Seconds() < start + kMostSeconds) {
      for (size_t index = 0; index < feeders.size(); ++index) {
        Member& feeder = *feeders[index];
        if (!heard[index] && relayed[index] + relayedBytes <= allowance()) {
          Send(*feeder.wire, feeder.peer, call);
          relayed[index] += relayedBytes;
        }
        feeder.wire->Flush();
        while (const std::optional<WireEvent> event = feeder.wire->Poll()) {
          if (event->kind != WireEvent::Kind::Received) continue;
          const std::vector<Notice> notices = DecodeNotices(event->packet).value();
          heard[index] = heard[index] || std::ranges::any_of(notices, [](const Notice& notice) {
                           return std::holds_alternative<PlayerLeft>(notice);
                         });
        }
      }
      feeders.front()->wire->Wait(0.001);
    }
  }

  static constexpr double kMostSeconds = 30;
  size_t deaf = 0;
};

// Each of the host's connections joins a room that a player elsewhere has filled, and never reads
// again; the player leaves, so that each is alone in a full room and owed all that the room keeps.
struct LeftAlone : Crowd {
  LeftAlone(int port, const auto& ticketFor, const ServiceSettings& settings) {
    for (size_t index = 0; index < settings.maxConnectionsPerHost; ++index) {
      const std::string room = fmt::format("alone {}", index);
      Member& filler = fillers.emplace_back(Member{UdpWire::ForDialling(1, kAccomplice)});
      filler.peer = Enter(*filler.wire, port, ticketFor(fmt::format("a{}", index)), room);
      Hoard(filler);
      Join(port, ticketFor(fmt::format("b{}", index)), room);
      Send(*filler.wire, filler.peer, Leave{});
      filler.wire->Flush();
      Drain(*filler.wire, 0.05);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }

  std::deque<Member> fillers;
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

// The service in a process of its own, so that what it holds is not mixed with what the hostile
// host holds. It issues tickets for the users that are named to it, and meanwhile one account of
// that host asks for 70,000 a second, until the pipe closes.
class ServiceProcess {
 public:
  explicit ServiceProcess(const ServiceSettings& settings) {
    int toService[2];
    int fromService[2];
    if (pipe(toService) != 0 || pipe(fromService) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(toService[1]);
      close(fromService[0]);
      Serve(settings, toService[0], fromService[1]);
      _exit(0);
    }
    close(toService[0]);
    close(fromService[1]);
    to_ = fdopen(toService[1], "w");
    from_ = fdopen(fromService[0], "r");
    port_ = std::stoi(Ask("port"));
  }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;
  ~ServiceProcess() {
    fclose(to_);
    fclose(from_);
    waitpid(pid_, nullptr, 0);
  }

  int Port() const { return port_; }
  std::string TicketFor(const std::string& userId) { return Ask(userId); }

  // What the service holds of its own: the benchmarks before this one left memory that it shares
  // with this process, and which it may fill without its resident bytes growing.
  double HeldBytes() const { return PrivateBytesOf(pid_); }

 private:
  static void Serve(const ServiceSettings& settings, int in, int out) {
    FILE* requests = fdopen(in, "r");
    FILE* answers = fdopen(out, "w");
    HostedService service({}, settings);
    std::atomic<bool> done = false;
    std::jthread flood([&] {
      for (int second = 0; second < 60 && !done; ++second) {
        const double start = Seconds();
        for (int ticket = 0; ticket < 70'000 && !done; ++ticket) service.IssueTicket("greedy");
        std::this_thread::sleep_for(
            std::chrono::duration<double>(std::max(0.0, 1 - (Seconds() - start))));
      }
    });
    for (char line[256]; fgets(line, sizeof line, requests);) {
      const std::string userId(line, strcspn(line, "\n"));
      fmt::print(answers, "{}\n",
                 userId == "port" ? std::to_string(service.Port()) : service.IssueTicket(userId));
      fflush(answers);
    }
    done = true;
  }

  std::string Ask(const std::string& question) {
    fmt::print(to_, "{}\n", question);
    fflush(to_);
    char line[256] = "";
    if (!fgets(line, sizeof line, from_)) throw std::runtime_error("the service is gone");
    return {line, strcspn(line, "\n")};
  }

  pid_t pid_ = 0;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  int port_ = 0;
};

// The service's memory beyond what it held at the start once the host's connections have done
// their worst in one way, and how many of them are owed what is held; the others only make them
// owe it.
struct Held {
  std::string way;
  double bytes = 0;
  size_t connections = 0;
  size_t owed = 0;
};

// The host's connections that never read, each in a service of its own, fed calls of each size.
std::vector<Held> Deafen(const ServiceSettings& settings) {
  std::vector<Held> held;
  for (const size_t callBytes : {size_t{16 * 1024 - 256}, size_t{8}}) {
    ServiceProcess service(settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double before = service.HeldBytes();
    const Deafened deaf(
        service.Port(), [&](const std::string& userId) { return service.TicketFor(userId); },
        settings, callBytes);
    const size_t feeders = deaf.members.size() - deaf.deaf;
    held.push_back({fmt::format("in rooms where {} feed {} that never read calls of {} bytes",
                                feeders, deaf.deaf, callBytes),
                    service.HeldBytes() - before, deaf.members.size(), deaf.deaf});
  }
  return held;
}

void Siege(benchmark::State& state) {
  constexpr int kEntries = 20;
  const ServiceSettings settings;
  std::vector<Held> held = Deafen(settings);
  {
    ServiceProcess alone(settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double before = alone.HeldBytes();
    const LeftAlone left(
        alone.Port(), [&](const std::string& userId) { return alone.TicketFor(userId); }, settings);
    held.push_back({"each left alone in a full room, owed all it keeps", alone.HeldBytes() - before,
                    left.members.size(), left.members.size()});
  }
  ServiceProcess service(settings);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double before = service.HeldBytes();
  Besiegers siege(
      service.Port(), [&](const std::string& userId) { return service.TicketFor(userId); },
      settings);
  const size_t paired = siege.members.size() - settings.maxStrangersPerHost;
  held.push_back({fmt::format("of which {} in pairs that owe each other and {} strangers", paired,
                              settings.maxStrangersPerHost),
                  service.HeldBytes() - before, siege.members.size(), paired});

  Junk junk(service.Port());
  std::unique_ptr<UdpWire> player = UdpWire::ForDialling();
  std::unique_ptr<UdpWire> dialler = UdpWire::ForDialling(64, kHostile);
  std::vector<double> entries;
  for (auto _ : state) {
    for (int entry = 0; entry < kEntries; ++entry) {
      junk.Throw(2000);
      for (int dial = 0; dial < 20; ++dial) dialler->Dial({.port = service.Port()});
      dialler->Flush();
      const std::string ticket = service.TicketFor(fmt::format("p{}", entry));
      const double start = Seconds();
      const PeerId peer = Enter(*player, service.Port(), ticket, "real");
      entries.push_back(Seconds() - start);
      player->Close(peer);
      Drain(*player, 0.01);
      Drain(*dialler, 0.01);
    }
  }
  // Strangers go after a few seconds, and those who are owed too much at once; none should have.
  state.counters["dropped"] = static_cast<double>(siege.Dropped());

  ReportFigure("rooms: a player's entry into a room while one host holds and floods all it may",
               1000 * std::ranges::max(entries), "ms", Goal::AtMost, 100);
  for (const Held& way : held) {
    ReportFigure(fmt::format("rooms: memory held for one host's {} connections {}", way.connections,
                             way.way),
                 way.bytes / (1 << 20), "MB", Goal::None, 0);
  }
  const Held& worst = *std::ranges::max_element(held, {}, &Held::bytes);
  ReportFigure(
      fmt::format("rooms: memory held for one host's {} hostile connections", worst.connections),
      worst.bytes / (1 << 20), "MB", Goal::AtMost, 32);
  const size_t ceiling = settings.maxConnections;
  const std::string written = ceiling < 1000
                                  ? std::to_string(ceiling)
                                  : fmt::format("{},{:03}", ceiling / 1000, ceiling % 1000);
  // As if every connection there held what each of those that are owed holds in the worst way,
  // though some must feed them.
  const auto perConnection = [](const Held& way) {
    return way.bytes / static_cast<double>(way.owed);
  };
  ReportFigure(
      fmt::format("rooms: memory held for hostile connections at the ceiling of {}", written),
      std::ranges::max(held | std::views::transform(perConnection)) * static_cast<double>(ceiling) /
          (1 << 30),
      "GB", Goal::AtMost, 4);
}

void UnderSiege(benchmark::State& state) {
  try {
    Siege(state);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(UnderSiege)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::rooms
