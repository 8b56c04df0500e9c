// The service over UDP on loopback: how much one core relays, and what a thousand busy rooms add in
// delay.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "calls_due.h"
#include "figure.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"
#include "udp_floor.h"

namespace tharn::rooms {
namespace {

// The crowds here all dial from this machine, as if each player came from a host of their own.
const ServiceSettings kOneHostForAll{.maxConnectionsPerHost = UdpWire::kMaxPeers,
                                     .maxStrangersPerHost = UdpWire::kMaxPeers};

// Many players behind one socket, three to a room, each with one unit.
class Crowd {
 public:
  struct Member {
    PeerId peer = 0;
    ViewId unit = 0;
  };

  Crowd(int rooms, int port, const auto& issueTicket, const auto& serve)
      : wire(UdpWire::ForDialling(rooms * kPlayersPerRoom)) {
    for (int index = 0; index < rooms * kPlayersPerRoom; ++index) {
      Member& member = members.emplace_back(Member{wire->Dial({.port = port})});
      while (member.unit == 0) {
        serve();
        const std::optional<WireEvent> event = wire->Poll();
        if (!event || event->peer != member.peer) continue;
        if (event->kind == WireEvent::Kind::Connected) {
          Send(member, Hello{.ticket = issueTicket(std::to_string(index))});
          Send(member, Join{.room = std::to_string(index / kPlayersPerRoom),
                            .options = {.seats = kPlayersPerRoom}});
          continue;
        }
        if (event->kind != WireEvent::Kind::Received)
          throw std::runtime_error("a player could not connect");
        const std::vector<Notice> notices = DecodeNotices(event->packet).value();
        for (const Notice& notice : notices) {
          if (const auto* joined = std::get_if<Joined>(&notice))
            member.unit = MakeViewId(joined->actor, 1);
        }
      }
      Send(member, CreateObject{.view = member.unit, .templateName = "Unit"});
    }
  }

  void Send(const Member& member, const Request& request, Delivery delivery = Delivery::Reliable) {
    wire->Send(member.peer, EncodeRequest(request), delivery);
  }

  template <class Message>
  void Hear(const auto& handle) {
    while (const std::optional<WireEvent> event = wire->Poll()) {
      if (event->kind != WireEvent::Kind::Received)
        throw std::runtime_error("a player was disconnected");
      const std::vector<Notice> notices = DecodeNotices(event->packet).value();
      for (const Notice& notice : notices) {
        if (const auto* message = std::get_if<Message>(&notice)) handle(*message);
      }
    }
  }

  std::unique_ptr<UdpWire> wire;
  std::vector<Member> members;
};

// Reliable calls, each relayed to two players, per second of the service's own processor time. The
// argument is the number of calls in a packet; one hit in a battle makes about eight, and a client
// sends one packet a frame.
//
// At one call to a packet nearly all of that time is the kernel's: ENet answers every datagram with
// an acknowledgement of its own before the service has read it, so each call costs two datagrams in
// and two out, and on loopback a datagram sent also pays for its delivery. The service's own work
// is a few percent.
void RelayCalls(benchmark::State& state) {
  std::unique_ptr<UdpWire> listener = UdpWire::Listen({});
  const int port = listener->Port();
  Service service(std::move(listener), kOneHostForAll);
  Crowd crowd(
      100, port, [&](std::string user) { return service.IssueTicket(user); },
      [&] { service.Update(); });
  const int64_t calls = state.range(0) * std::ssize(crowd.members);
  double serving = 0;

  for (auto _ : state) {
    for (const Crowd::Member& member : crowd.members) {
      const Bytes call =
          EncodeRequest(RemoteCall{member.unit, "ReceiveDamage", Target::Others, {25}});
      Bytes packet;
      for (int count = 0; count < state.range(0); ++count)
        packet.insert(packet.end(), call.begin(), call.end());
      crowd.wire->Send(member.peer, packet, Delivery::Reliable);
    }
    crowd.wire->Flush();
    for (int64_t due = calls * (kPlayersPerRoom - 1); due > 0;) {
      const double start = CpuMilliseconds();
      service.Update();
      serving += (CpuMilliseconds() - start) / 1000;
      crowd.Hear<Called>([&](const Called&) { --due; });
    }
  }
  const auto relayed = static_cast<double>(state.iterations() * calls);
  ReportFigure(fmt::format("rooms: calls relayed by one core, {} to a packet", state.range(0)),
               relayed / serving, "a second", Goal::AtLeast, 200'000);
  ReportFigure(fmt::format("rooms: processor time per delivered message, 100 rooms, {} to a packet",
                           state.range(0)),
               1e6 * serving / (relayed * (kPlayersPerRoom - 1)), "µs", Goal::AtMost,
               PerMessageGoal());
}
BENCHMARK(RelayCalls)->Arg(1)->Arg(8)->Iterations(300)->Unit(benchmark::kMillisecond);

// Every player calls the other two 20 times a second, as in a fight, and the service's thread is
// mostly waiting. Its processor time is the process's less this thread's, which plays the crowd.
void PacedCalls(benchmark::State& state) {
  constexpr double kSeconds = 4;
  HostedService service({}, kOneHostForAll);
  Crowd crowd(
      static_cast<int>(state.range(0)), service.Port(),
      [&](std::string user) { return service.IssueTicket(user); }, [] {});
  const double sendsPerSecond = 20.0 * static_cast<double>(crowd.members.size());
  uint64_t sent = 0;
  size_t delivered = 0;
  const auto serviceSeconds = [] {
    timespec process{};
    timespec thread{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    return static_cast<double>(process.tv_sec - thread.tv_sec) +
           static_cast<double>(process.tv_nsec - thread.tv_nsec) / 1e9;
  };
  crowd.Hear<Called>([](const Called&) {});
  const double before = serviceSeconds();

  for (auto _ : state) {
    const double start = crowd.wire->Now();
    for (double now = start; now < start + kSeconds; now = crowd.wire->Now()) {
      for (const uint64_t due = CallsDueInWholeRooms(now - start, sendsPerSecond); sent < due;
           ++sent) {
        const Crowd::Member& member = crowd.members[sent % crowd.members.size()];
        crowd.Send(member, RemoteCall{member.unit, "ReceiveDamage", Target::Others, {25}});
      }
      crowd.wire->Flush();
      crowd.Hear<Called>([&](const Called&) { ++delivered; });
      // On a timer, not on the crowd's socket, whose wake-ups the service's sends would pay for.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  const double serving = serviceSeconds() - before;
  state.counters["delivered"] =
      static_cast<double>(delivered) / static_cast<double>(sent * (kPlayersPerRoom - 1));
  ReportFigure(
      fmt::format("rooms: processor time per delivered message, {} rooms at 20 calls a second",
                  state.range(0)),
      1e6 * serving / static_cast<double>(delivered), "µs", Goal::AtMost, PerMessageGoal());
}
BENCHMARK(PacedCalls)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

// Everyone sends a state 20 times a second. Both the delay and the memory include the players' side
// of this process.
void BusyRooms(benchmark::State& state) {
  constexpr double kSeconds = 5;
  HostedService service({}, kOneHostForAll);
  Crowd crowd(
      static_cast<int>(state.range(0)), service.Port(),
      [&](std::string user) { return service.IssueTicket(user); }, [] {});
  const double sendsPerSecond = 20.0 * static_cast<double>(crowd.members.size());
  std::vector<double> delays;
  uint64_t sent = 0;

  for (auto _ : state) {
    const double start = crowd.wire->Now();
    for (double now = start; now < start + kSeconds; now = crowd.wire->Now()) {
      for (const uint64_t due = CallsDueAfter(now - start, sendsPerSecond); sent < due; ++sent) {
        const Crowd::Member& member = crowd.members[sent % crowd.members.size()];
        crowd.Send(member, States{{{.view = member.unit, .position = Vec2{}, .record = {now}}}},
                   Delivery::Unreliable);
      }
      crowd.wire->Flush();
      crowd.Hear<States>([&](const States& states) {
        delays.push_back(crowd.wire->Now() - std::get<double>(states.views.at(0).record.at(0)));
      });
    }
  }

  std::ranges::sort(delays);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["p50_ms"] = 1000 * delays.at(delays.size() / 2);
  state.counters["delivered"] =
      static_cast<double>(delays.size()) / static_cast<double>(sent * (kPlayersPerRoom - 1));
  ReportFigure("rooms: added delay at p99, 1,000 rooms", 1000 * delays.at(delays.size() * 99 / 100),
               "ms", Goal::AtMost, 5);
  ReportFigure("rooms: memory, 1,000 rooms", static_cast<double>(usage.ru_maxrss) / 1024, "MB",
               Goal::AtMost, 200);
}
BENCHMARK(BusyRooms)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::rooms
