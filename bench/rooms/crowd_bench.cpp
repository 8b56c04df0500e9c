// Rooms of three, played by crowds in processes of their own, every player calling the other two 20
// times a second: whether the service loses anything and what delay it adds, and its processor
// time, which is all of this process's. The load test for the number of rooms that the docs give;
// the service has one thread for the rooms and its network threads, and the figure of cores says
// how much of them it used. Each crowd dials from an address of its own, as players do from hosts
// of their own, so that the crowds are spread over the network threads as players are.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "figure.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"
#include "udp_floor.h"

namespace tharn::rooms {
namespace {

constexpr int kPlayersPerRoom = 3;
constexpr int kRoomsPerProcess = 100;
constexpr double kCallsPerSecond = 20;
constexpr double kSeconds = 5;
// After the last call, for resends to arrive.
constexpr double kDrainSeconds = 2;
constexpr double kBucketSeconds = 0.0001;
constexpr size_t kBuckets = 20'000;  // The last holds all from 2 s on.

// All players dial from this machine, and a crowd dials all of its players at once.
const ServiceSettings kOneHostForAll{.maxConnections = ServiceSettings{}.maxRooms * kPlayersPerRoom,
                                     .maxConnectionsPerHost = UdpWire::kMaxPeers,
                                     .maxStrangersPerHost = UdpWire::kMaxPeers,
                                     .maxStrangers = UdpWire::kMaxPeers};

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What one crowd reports when it is done. Nothing else crosses between the processes.
struct Outcome {
  bool entered = false;
  uint64_t sent = 0;
  uint64_t delivered = 0;
  std::array<uint32_t, kBuckets> delays{};  // Of delivered calls, by tenth of a millisecond.
};

void Send(UdpWire& wire, PeerId peer, const Request& request) {
  wire.Send(peer, EncodeRequest(request), Delivery::Reliable);
}

bool IsReadable(int pipe) {
  pollfd readable{.fd = pipe, .events = POLLIN, .revents = 0};
  return poll(&readable, 1, 0) > 0;
}

void WriteAll(int pipe, const void* data, size_t size) {
  for (auto* at = static_cast<const char*>(data); size > 0;) {
    const ssize_t written = write(pipe, at, size);
    if (written <= 0) return;
    at += written;
    size -= static_cast<size_t>(written);
  }
}

bool ReadAll(int pipe, void* data, size_t size) {
  for (auto* at = static_cast<char*>(data); size > 0;) {
    const ssize_t got = read(pipe, at, size);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// One process's players: all dial at once and join their rooms, then wait for the word to start.
void PlayCrowd(int port, int firstRoom, const std::vector<std::string>& tickets, int go, int ready,
               Outcome& outcome) {
  struct Member {
    PeerId peer = 0;
    ViewId unit = 0;
  };
  const int crowd = firstRoom / kRoomsPerProcess;
  const std::unique_ptr<UdpWire> wire =
      UdpWire::ForDialling(static_cast<int>(tickets.size()),
                           fmt::format("127.0.{}.{}", 1 + crowd / 250, 1 + crowd % 250));
  std::vector<Member> members(tickets.size());
  std::unordered_map<PeerId, size_t> indexOf;
  for (size_t index = 0; index < members.size(); ++index) {
    members[index].peer = wire->Dial({.port = port});
    indexOf[members[index].peer] = index;
  }
  const auto hear = [&](const auto& heard) {
    while (const std::optional<WireEvent> event = wire->Poll()) {
      const auto index = indexOf.find(event->peer);
      if (index == indexOf.end()) continue;
      Member& member = members[index->second];
      if (event->kind == WireEvent::Kind::Connected) {
        Send(*wire, member.peer, Hello{.ticket = tickets[index->second]});
        Send(*wire, member.peer,
             Join{.room = std::to_string(firstRoom + index->second / kPlayersPerRoom),
                  .options = {.seats = kPlayersPerRoom}});
        continue;
      }
      if (event->kind != WireEvent::Kind::Received)
        throw std::runtime_error("a player was disconnected");
      const std::vector<Notice> notices = DecodeNotices(event->packet).value();
      for (const Notice& notice : notices) {
        if (const auto* joined = std::get_if<Joined>(&notice)) {
          member.unit = MakeViewId(joined->actor, 1);
          Send(*wire, member.peer, CreateObject{.view = member.unit, .templateName = "Unit"});
        }
        if (const auto* called = std::get_if<Called>(&notice)) heard(*called);
      }
    }
    wire->Flush();
  };
  const auto ignore = [](const Called&) {};

  for (const double deadline = Seconds() + 60; !outcome.entered; wire->Wait(0.001)) {
    if (Seconds() > deadline) return;
    hear(ignore);
    outcome.entered = std::ranges::all_of(members, [](const Member& m) { return m.unit != 0; });
  }
  WriteAll(ready, "r", 1);
  while (!IsReadable(go)) {
    hear(ignore);
    wire->Wait(0.001);
  }

  const auto count = [&](const Called& called) {
    const double delay = Seconds() - std::get<double>(called.call.arguments.at(0));
    ++outcome.delivered;
    ++outcome.delays[std::min(kBuckets - 1, static_cast<size_t>(delay / kBucketSeconds))];
  };
  const double perSecond = kCallsPerSecond * static_cast<double>(members.size());
  const double start = Seconds();
  for (double now = start; now < start + kSeconds; now = Seconds()) {
    for (; static_cast<double>(outcome.sent) < (now - start) * perSecond; ++outcome.sent) {
      const Member& member = members[outcome.sent % members.size()];
      Send(*wire, member.peer, RemoteCall{member.unit, "ReceiveDamage", Target::Others, {now}});
    }
    hear(count);
    wire->Wait(0.001);
  }
  const uint64_t due = outcome.sent * (kPlayersPerRoom - 1);
  for (const double until = Seconds() + kDrainSeconds; Seconds() < until && outcome.delivered < due;
       wire->Wait(0.001))
    hear(count);
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void CrowdsInProcesses(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const double goal = PerMessageGoal();
  HostedService service({}, kOneHostForAll);
  // The rooms' thread, the reader's and the carriers'.
  const size_t threads = 2 + HostedService::NetworkThreads(kOneHostForAll);
  struct Crowd {
    pid_t pid = 0;
    int go = -1;
    int result = -1;
  };
  std::vector<Crowd> crowds;
  for (int first = 0; first < rooms; first += kRoomsPerProcess) {
    const int players = std::min(kRoomsPerProcess, rooms - first) * kPlayersPerRoom;
    std::vector<std::string> tickets;
    for (int player = 0; player < players; ++player)
      tickets.push_back(service.IssueTicket(std::to_string(first * kPlayersPerRoom + player)));
    int go[2];
    int result[2];
    if (pipe(go) != 0 || pipe(result) != 0) throw std::runtime_error("no pipes");
    const pid_t pid = fork();
    if (pid == 0) {
      // The crowds stand for players on machines of their own, so they give way to the service
      // when the cores run short, rather than outnumbering its threads.
      [[maybe_unused]] const int niceness = nice(10);
      close(go[1]);
      close(result[0]);
      auto outcome = std::make_unique<Outcome>();
      try {
        PlayCrowd(service.Port(), first, tickets, go[0], result[1], *outcome);
      } catch (const std::exception& error) {
        fmt::print(stderr, "a crowd: {}\n", error.what());
      }
      WriteAll(result[1], outcome.get(), sizeof *outcome);
      _exit(0);
    }
    close(go[0]);
    close(result[1]);
    crowds.push_back({pid, go[1], result[0]});
  }

  // Every crowd says when it is in with a byte of its own, and then its outcome at the end.
  auto total = std::make_unique<Outcome>();
  for (auto _ : state) {
    bool allIn = true;
    for (const Crowd& crowd : crowds) {
      char ready = 0;
      allIn = ReadAll(crowd.result, &ready, 1) && ready == 'r' && allIn;
    }
    const double cpuBefore = ProcessCpuSeconds();
    const double start = Seconds();
    for (const Crowd& crowd : crowds) WriteAll(crowd.go, "g", 1);
    total->entered = allIn;
    auto outcome = std::make_unique<Outcome>();
    for (const Crowd& crowd : crowds) {
      if (!ReadAll(crowd.result, outcome.get(), sizeof *outcome) || !outcome->entered) {
        total->entered = false;
        continue;
      }
      total->sent += outcome->sent;
      total->delivered += outcome->delivered;
      for (size_t bucket = 0; bucket < kBuckets; ++bucket)
        total->delays[bucket] += outcome->delays[bucket];
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double wall = Seconds() - start;
    for (const Crowd& crowd : crowds) {
      waitpid(crowd.pid, nullptr, 0);
      close(crowd.go);
      close(crowd.result);
    }
    if (!total->entered) {
      state.SkipWithError("a crowd could not get into its rooms");
      return;
    }
    uint64_t seen = 0;
    size_t p99 = 0;
    while (p99 < kBuckets && (seen += total->delays[p99]) * 100 < total->delivered * 99) ++p99;
    const uint64_t due = total->sent * (kPlayersPerRoom - 1);
    state.counters["processes"] = static_cast<double>(crowds.size());
    state.counters["calls"] = static_cast<double>(total->sent);
    ReportFigure(
        fmt::format("rooms: lost of {} rooms at 20 calls a second, crowds in processes", rooms),
        100.0 * static_cast<double>(due - std::min(due, total->delivered)) /
            static_cast<double>(due),
        "%", Goal::AtMost, 0);
    ReportFigure(fmt::format("rooms: added delay at p99, {} rooms, crowds in processes", rooms),
                 1000 * kBucketSeconds * static_cast<double>(p99 + 1), "ms", Goal::AtMost, 10);
    ReportFigure(fmt::format("rooms: processor time per delivered message, {} rooms, crowds in "
                             "processes",
                             rooms),
                 1e6 * cpu / static_cast<double>(total->delivered), "µs", Goal::AtMost, goal);
    ReportFigure(fmt::format("rooms: cores the service kept busy, {} rooms", rooms), cpu / wall,
                 "cores", Goal::AtMost, static_cast<double>(std::thread::hardware_concurrency()));
    ReportFigure(fmt::format("rooms: threads the service had, {} rooms", rooms),
                 static_cast<double>(threads), "threads", Goal::AtMost,
                 static_cast<double>(std::thread::hardware_concurrency()));
  }
}
// From few rooms to the number of busy rooms that docs/server.md says one process holds.
BENCHMARK(CrowdsInProcesses)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4096)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::rooms
