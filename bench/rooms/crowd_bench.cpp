// Rooms of three, played by crowds in processes of their own, every player calling the other two 20
// times a second: whether the service loses anything and what delay it adds, and its processor
// time, which is this process's but for the thread that starts the crowds and waits for them. The
// load test for the number of rooms that the docs give; the service has one thread for the rooms
// and its network threads, and the figures of cores and threads say how many of them it kept busy
// and how many it ran. A room's three players dial from three hosts, as players do who meet from
// machines of their own: each crowd plays from three addresses, none of them another crowd's, the
// first seat of each of its rooms from the first, and so on. So a room's players are spread over
// the network threads, and what one of them calls reaches the others by way of the rooms' thread.
// A room's players call together, or, in the figures that say so, each at moments of its own, or
// together from their crowd's first address alone, which shows what it costs that a room's players
// are carried apart.
//
// The delay runs from the call to its arrival at the other players' sockets. A crowd shares the
// cores with the service and forty others and gives way to both, so it may sit for milliseconds
// before it reads what came, or sends what it called: that wait is its own, not the service's, and
// a player on a machine of their own would not have it.

#include <benchmark/benchmark.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "calls_due.h"
#include "figure.h"
#include "rooms/protocol/codec.h"
#include "rooms/protocol/enet_wire.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/hosted_service.h"
#include "rooms/service/service.h"
#include "udp_floor.h"

namespace tharn::rooms {
namespace {

constexpr int kRoomsPerProcess = 100;
constexpr double kCallsPerSecond = 20;
constexpr double kSeconds = 5;
// After the last call, for resends to arrive.
constexpr double kDrainSeconds = 2;
constexpr double kBucketSeconds = 0.0001;
constexpr size_t kBuckets = 20'000;  // The last holds all from 2 s on.

// All players dial from this machine, a hundred or all three hundred of a crowd from each of its
// addresses, and a crowd dials all of its players at once.
const ServiceSettings kCrowdsOfThisMachine{
    .maxConnections = ServiceSettings{}.maxRooms * kPlayersPerRoom,
    .maxConnectionsPerHost = UdpWire::kMaxPeers,
    .maxStrangersPerHost = UdpWire::kMaxPeers,
    .maxStrangers = UdpWire::kMaxPeers};

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The calls that a crowd of that many players makes in the time.
uint64_t CallsDue(size_t players) {
  return static_cast<uint64_t>(std::llround(kCallsPerSecond * kSeconds)) * players;
}

// What one crowd reports when it is done, after the byte that says whether it got in. Nothing else
// crosses between the processes.
struct Outcome {
  bool entered = false;
  bool played = false;  // To the end, with no player disconnected.
  uint64_t sent = 0;
  uint64_t delivered = 0;
  // Of delivered calls, by tenth of a millisecond: to their arrival, and to their reading.
  std::array<uint32_t, kBuckets> delays{};
  std::array<uint32_t, kBuckets> readDelays{};
};

// When the messages of the service reached one host's socket, by the kernel's stamp of the
// datagram that brought each, for each of its players. ENet hands a player's reliable messages
// over in the order of their numbers, so one that came before the message it follows counts as
// arriving with that one: a player could not have had it sooner. The service sends the crowds
// nothing but reliable messages. One to a host, and all on the crowd's one thread.
class Arrivals {
 public:
  explicit Arrivals(EnetWire& wire) : host_(wire.Host()) {
    // The first asking turns the stamps on.
    timespec stamp{};
    ioctl(host_->socket, SIOCGSTAMPNS, &stamp);
    host_->intercept = &Arrivals::Stamp;
    of_[host_] = this;
  }
  Arrivals(const Arrivals&) = delete;
  Arrivals& operator=(const Arrivals&) = delete;
  ~Arrivals() {
    host_->intercept = nullptr;
    of_.erase(host_);
  }

  // For the message to `peer` that ENet hands over now: the reading time for one not seen come.
  double Of(PeerId peer) {
    // A peer's id is its place among the host's peers plus a count of connections (enet_wire.h).
    const size_t place = peer & 0xffff;
    if (place >= players_.size() || players_[place].come.empty()) return Seconds();
    Player& player = players_[place];
    if (!player.started) {
      player.next = std::ranges::min_element(player.come, IsBefore, [](const auto& entry) {
                      return entry.first;
                    })->first;
      player.started = true;
    }
    const auto message = player.come.find(player.next);
    if (message == player.come.end()) return Seconds();
    player.next = static_cast<enet_uint16>(player.next + message->second.numbers);
    player.available = std::max(player.available, message->second.at);
    player.come.erase(message);
    return player.available;
  }

 private:
  struct Message {
    double at = 0;            // Of its last piece.
    enet_uint16 numbers = 1;  // A message in pieces has a number for each.
  };
  struct Player {
    std::unordered_map<enet_uint16, Message> come;  // By number, until handed over.
    bool started = false;
    enet_uint16 next = 0;  // The number of the message handed over next.
    double available = 0;  // Of the last message handed over.
  };

  // Numbers that count on past 65535 and start again.
  static bool IsBefore(enet_uint16 a, enet_uint16 b) { return static_cast<int16_t>(a - b) < 0; }

  // Called by ENet for each datagram it reads, before it takes in what the datagram carries.
  static int ENET_CALLBACK Stamp(ENetHost* host, ENetEvent* /*event*/) {
    const enet_uint8* data = host->receivedData;
    const size_t length = host->receivedDataLength;
    if (length < sizeof(enet_uint16)) return 0;
    const enet_uint16 peerBits = ENET_NET_TO_HOST_16(*reinterpret_cast<const enet_uint16*>(data));
    const size_t place =
        peerBits & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (place >= host->peerCount || (peerBits & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0)
      return 0;
    timespec stamp{};
    double at = Seconds();
    // The kernel's clock is the wall clock: told as the steady clock's by their offset now.
    if (ioctl(host->socket, SIOCGSTAMPNS, &stamp) == 0) {
      timespec wall{};
      clock_gettime(CLOCK_REALTIME, &wall);
      at -= static_cast<double>(wall.tv_sec - stamp.tv_sec) +
            static_cast<double>(wall.tv_nsec - stamp.tv_nsec) / 1e9;
    }
    Arrivals& arrivals = *of_.at(host);
    if (arrivals.players_.size() <= place) arrivals.players_.resize(place + 1);
    Player& player = arrivals.players_[place];
    size_t offset = (peerBits & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0
                        ? sizeof(ENetProtocolHeader)
                        : offsetof(ENetProtocolHeader, sentTime);
    while (offset + sizeof(ENetProtocolCommandHeader) <= length) {
      const auto& command = *reinterpret_cast<const ENetProtocol*>(data + offset);
      const enet_uint8 kind = command.header.command & ENET_PROTOCOL_COMMAND_MASK;
      const size_t size = enet_protocol_command_size(kind);
      if (size == 0 || offset + size > length) break;
      size_t carried = 0;
      std::optional<std::pair<enet_uint16, enet_uint16>> numbered;  // First number, and count.
      switch (kind) {
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
          carried = ENET_NET_TO_HOST_16(command.sendReliable.dataLength);
          numbered = {ENET_NET_TO_HOST_16(command.header.reliableSequenceNumber), 1};
          break;
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
          carried = ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
          numbered = {
              ENET_NET_TO_HOST_16(command.sendFragment.startSequenceNumber),
              static_cast<enet_uint16>(ENET_NET_TO_HOST_32(command.sendFragment.fragmentCount))};
          break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
          carried = ENET_NET_TO_HOST_16(command.sendUnreliable.dataLength);
          break;
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
          carried = ENET_NET_TO_HOST_16(command.sendUnsequenced.dataLength);
          break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
          carried = ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
          break;
        default:
          break;
      }
      // What was handed over already, sent again because its acknowledgement was lost, is not.
      if (numbered && command.header.channelID == 0 &&
          !(player.started && IsBefore(numbered->first, player.next))) {
        const auto [entry, isNew] = player.come.try_emplace(numbered->first);
        Message& message = entry->second;
        message.numbers = numbered->second;
        // A whole message counts from its first coming, one in pieces from its last piece's.
        if (isNew || message.numbers > 1) message.at = std::max(message.at, at);
      }
      offset += size + carried;
    }
    return 0;
  }

  static inline std::unordered_map<ENetHost*, Arrivals*> of_;
  ENetHost* host_;
  std::vector<Player> players_;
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

// What a crowd is told once the service has started: where it listens, and a ticket for each
// player.
struct Brief {
  int port = 0;
  std::vector<std::string> tickets;
};

void WriteBrief(int pipe, const Brief& brief) {
  const auto count = static_cast<uint32_t>(brief.tickets.size());
  WriteAll(pipe, &brief.port, sizeof brief.port);
  WriteAll(pipe, &count, sizeof count);
  for (const std::string& ticket : brief.tickets) {
    const auto length = static_cast<uint32_t>(ticket.size());
    WriteAll(pipe, &length, sizeof length);
    WriteAll(pipe, ticket.data(), ticket.size());
  }
}

std::optional<Brief> ReadBrief(int pipe) {
  Brief brief;
  uint32_t count = 0;
  if (!ReadAll(pipe, &brief.port, sizeof brief.port) || !ReadAll(pipe, &count, sizeof count))
    return std::nullopt;
  for (uint32_t index = 0; index < count; ++index) {
    uint32_t length = 0;
    if (!ReadAll(pipe, &length, sizeof length)) return std::nullopt;
    std::string& ticket = brief.tickets.emplace_back(length, '\0');
    if (!ReadAll(pipe, ticket.data(), length)) return std::nullopt;
  }
  return brief;
}

// How a crowd's players call.
enum class Calls {
  Together,    // A room's three within the same millisecond, each from an address of its own.
  OwnMoments,  // A room's players a third of a turn apart.
  // Together, and all from the crowd's first address, so that a room's players are carried by one
  // network thread, as they are not when they play from machines of their own.
  FromOneAddress,
};

// The address of a crowd's host; 127.0.0.0/8 is all this machine's.
std::string HostAddress(int crowd, int seat, Calls calls) {
  const int host = crowd * kPlayersPerRoom + (calls == Calls::FromOneAddress ? 0 : seat);
  return fmt::format("127.0.{}.{}", 1 + host / 250, 1 + host % 250);
}

// Who makes the call at that place of a crowd's turn, in which each of its players calls once. The
// players come in the order of their rooms, so that a room's three call within the same millisecond
// and the service answers them together: what it sends a player then carries the calls of both of
// the others and the acknowledgement of the player's own. With `ownMoments` the first seats of all
// rooms call first, then the second seats, then the third, so that a room's players call a third of
// a turn apart, as players do whose clients keep time of their own: each call is answered alone.
size_t CallerOf(size_t place, size_t players, bool ownMoments) {
  if (!ownMoments) return place;
  const size_t rooms = players / kPlayersPerRoom;
  return place % rooms * kPlayersPerRoom + place / rooms;
}

// One process's players, from a host for each seat: all dial at once and join their rooms, then
// wait for the word to start.
void PlayCrowd(int port, int firstRoom, const std::vector<std::string>& tickets, Calls calls,
               int go, int ready, Outcome& outcome) {
  const bool ownMoments = calls == Calls::OwnMoments;
  struct Member {
    size_t host = 0;
    PeerId peer = 0;
    ViewId unit = 0;
  };
  const int crowd = firstRoom / kRoomsPerProcess;
  const int perHost = static_cast<int>(tickets.size()) / kPlayersPerRoom;
  std::array<std::unique_ptr<UdpWire>, kPlayersPerRoom> wires;
  std::array<std::unique_ptr<Arrivals>, kPlayersPerRoom> arrivals;
  for (int seat = 0; seat < kPlayersPerRoom; ++seat) {
    wires[seat] = UdpWire::ForDialling(perHost, HostAddress(crowd, seat, calls));
    auto* host = dynamic_cast<EnetWire*>(wires[seat].get());
    if (host == nullptr) throw std::runtime_error("a host with no socket of its own");
    arrivals[seat] = std::make_unique<Arrivals>(*host);
  }
  // Between its rounds the crowd's one thread sleeps for a millisecond, not on its sockets: on
  // loopback a datagram sent to a socket that a thread sleeps on makes the sender pay for waking
  // it, which on a network the player's own machine pays. The delay is counted to the datagram's
  // arrival, so the crowd's sleep does not add to it.
  const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
  std::vector<Member> members(tickets.size());
  std::array<std::unordered_map<PeerId, size_t>, kPlayersPerRoom> indexOf;
  for (size_t index = 0; index < members.size(); ++index) {
    Member& member = members[index];
    member.host = index % kPlayersPerRoom;
    member.peer = wires[member.host]->Dial({.port = port});
    indexOf[member.host][member.peer] = index;
  }
  const auto hear = [&](const auto& heard) {
    for (size_t host = 0; host < wires.size(); ++host) {
      UdpWire& wire = *wires[host];
      while (const std::optional<WireEvent> event = wire.Poll()) {
        const auto index = indexOf[host].find(event->peer);
        if (index == indexOf[host].end()) continue;
        Member& member = members[index->second];
        if (event->kind == WireEvent::Kind::Connected) {
          Send(wire, member.peer, Hello{.ticket = tickets[index->second]});
          Send(wire, member.peer,
               Join{.room = std::to_string(firstRoom + index->second / kPlayersPerRoom),
                    .options = {.seats = kPlayersPerRoom}});
          continue;
        }
        if (event->kind != WireEvent::Kind::Received)
          throw std::runtime_error("a player was disconnected");
        const double arrived = arrivals[host]->Of(event->peer);
        const std::vector<Notice> notices = DecodeNotices(event->packet).value();
        for (const Notice& notice : notices) {
          if (const auto* joined = std::get_if<Joined>(&notice)) {
            member.unit = MakeViewId(joined->actor, 1);
            Send(wire, member.peer, CreateObject{.view = member.unit, .templateName = "Unit"});
          }
          if (const auto* called = std::get_if<Called>(&notice)) heard(*called, arrived);
        }
      }
      wire.Flush();
    }
  };
  const auto ignore = [](const Called&, double) {};

  for (const double deadline = Seconds() + 60; !outcome.entered; wait()) {
    if (Seconds() > deadline) break;
    hear(ignore);
    outcome.entered = std::ranges::all_of(members, [](const Member& m) { return m.unit != 0; });
  }
  WriteAll(ready, outcome.entered ? "r" : "x", 1);
  if (!outcome.entered) return;
  while (!IsReadable(go)) {
    hear(ignore);
    wait();
  }

  const auto bucket = [](double delay) {
    return std::min(kBuckets - 1, static_cast<size_t>(std::max(0.0, delay) / kBucketSeconds));
  };
  const auto count = [&](const Called& called, double arrived) {
    const double sent = std::get<double>(called.call.arguments.at(0));
    ++outcome.delivered;
    ++outcome.delays[bucket(arrived - sent)];
    ++outcome.readDelays[bucket(Seconds() - sent)];
  };
  const double perSecond = kCallsPerSecond * static_cast<double>(members.size());
  const double start = Seconds();
  for (double now = start; now < start + kSeconds; now = Seconds()) {
    const double elapsed = now - start;
    const uint64_t due =
        ownMoments ? CallsDueAfter(elapsed, perSecond) : CallsDueInWholeRooms(elapsed, perSecond);
    for (; outcome.sent < due; ++outcome.sent) {
      const Member& member =
          members[CallerOf(outcome.sent % members.size(), members.size(), ownMoments)];
      Send(*wires[member.host], member.peer,
           RemoteCall{member.unit, "ReceiveDamage", Target::Others, {now}});
    }
    // What is due goes out at once, as a player's client sends its calls in the frame that makes
    // them.
    for (auto& wire : wires) wire->Flush();
    hear(count);
    wait();
  }
  const uint64_t due = outcome.sent * (kPlayersPerRoom - 1);
  for (const double until = Seconds() + kDrainSeconds; Seconds() < until && outcome.delivered < due;
       wait())
    hear(count);
  outcome.played = true;
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The threads of this process now.
size_t Threads() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

void CrowdsInProcesses(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const auto calls = static_cast<Calls>(state.range(1));
  // The figures of calls made otherwise than together say so at their end.
  const auto named = [&](std::string name) {
    switch (calls) {
      case Calls::Together:
        return name;
      case Calls::OwnMoments:
        return name + ", calls at the players' own moments";
      case Calls::FromOneAddress:
        return name + ", a room's players from one address";
    }
    return name;
  };
  const double goal = PerMessageGoal();
  // Telling a crowd that is gone to start must not end the benchmark.
  signal(SIGPIPE, SIG_IGN);
  // The benchmark's own, which the service's are counted beyond.
  const size_t ours = Threads();
  struct Crowd {
    pid_t pid = 0;
    int first = 0;
    size_t players = 0;
    int go = -1;
    int result = -1;
  };
  // The crowds are forked before the service starts, so that they share none of its memory: after a
  // fork, each page that the service writes and the crowds still share would first be copied, which
  // a server whose players are elsewhere never pays.
  std::vector<Crowd> crowds;
  for (int first = 0; first < rooms; first += kRoomsPerProcess) {
    const int players = std::min(kRoomsPerProcess, rooms - first) * kPlayersPerRoom;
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
        const std::optional<Brief> brief = ReadBrief(go[0]);
        if (!brief) throw std::runtime_error("no word of the service");
        PlayCrowd(brief->port, first, brief->tickets, calls, go[0], result[1], *outcome);
      } catch (const std::exception& error) {
        fmt::print(stderr, "a crowd: {}\n", error.what());
        // Unless it has said so already.
        if (!outcome->entered) WriteAll(result[1], "x", 1);
      }
      WriteAll(result[1], outcome.get(), sizeof *outcome);
      _exit(0);
    }
    close(go[0]);
    close(result[1]);
    crowds.push_back({pid, first, static_cast<size_t>(players), go[1], result[0]});
  }
  HostedService service({}, kCrowdsOfThisMachine);
  for (const Crowd& crowd : crowds) {
    Brief brief{.port = service.Port(), .tickets = {}};
    for (size_t player = 0; player < crowd.players; ++player) {
      brief.tickets.push_back(service.IssueTicket(
          std::to_string(static_cast<size_t>(crowd.first * kPlayersPerRoom) + player)));
    }
    WriteBrief(crowd.go, brief);
  }

  // Every crowd says whether it is in with a byte of its own, and then its outcome at the end. A
  // crowd that did not get in, or did not play to the end, has lost all it was to deliver.
  auto total = std::make_unique<Outcome>();
  for (auto _ : state) {
    std::vector<bool> failed(crowds.size());
    for (size_t index = 0; index < crowds.size(); ++index) {
      char ready = 0;
      failed[index] = !ReadAll(crowds[index].result, &ready, 1) || ready != 'r';
    }
    const double cpuBefore = ProcessCpuSeconds();
    const double roundsBefore = service.RoundsSeconds();
    const UdpWire::Traffic datagramsBefore = service.Datagrams();
    const double oursBefore = CpuMilliseconds();
    const double start = Seconds();
    for (size_t index = 0; index < crowds.size(); ++index)
      if (!failed[index]) WriteAll(crowds[index].go, "g", 1);
    // Until every crowd has begun its report, or is gone.
    size_t threads = Threads();
    std::vector<pollfd> waiting;
    for (const Crowd& crowd : crowds)
      waiting.push_back({.fd = crowd.result, .events = POLLIN, .revents = 0});
    for (size_t left = waiting.size(); left > 0;) {
      const int woken = poll(waiting.data(), waiting.size(), 100);
      threads = std::max(threads, Threads());
      for (pollfd& crowd : waiting) {
        if (woken <= 0 || crowd.fd < 0 || crowd.revents == 0) continue;
        crowd.fd = -1;
        --left;
      }
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore - (CpuMilliseconds() - oursBefore) / 1000;
    const double wall = Seconds() - start;
    const double rounds = service.RoundsSeconds() - roundsBefore;
    const UdpWire::Traffic datagrams = service.Datagrams();

    uint64_t due = 0;
    auto outcome = std::make_unique<Outcome>();
    for (size_t index = 0; index < crowds.size(); ++index) {
      const Crowd& crowd = crowds[index];
      *outcome = {};
      const bool reported = ReadAll(crowd.result, outcome.get(), sizeof *outcome);
      int status = 0;
      const bool exited = waitpid(crowd.pid, &status, 0) == crowd.pid && WIFEXITED(status) &&
                          WEXITSTATUS(status) == 0;
      close(crowd.go);
      close(crowd.result);
      if (!reported || !exited || !outcome->played) failed[index] = true;
      if (failed[index]) {
        due += CallsDue(crowd.players) * (kPlayersPerRoom - 1);
        if (!reported) continue;
      } else {
        due += outcome->sent * (kPlayersPerRoom - 1);
      }
      total->sent += outcome->sent;
      total->delivered += outcome->delivered;
      for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        total->delays[bucket] += outcome->delays[bucket];
        total->readDelays[bucket] += outcome->readDelays[bucket];
      }
    }
    const auto failures = std::ranges::count(failed, true);

    // Of nothing delivered there is no delay to tell.
    const auto p99 = [&](const std::array<uint32_t, kBuckets>& delays) {
      if (total->delivered == 0) return std::nan("");
      uint64_t seen = 0;
      size_t bucket = 0;
      while (bucket < kBuckets && (seen += delays[bucket]) * 100 < total->delivered * 99) ++bucket;
      return 1000 * kBucketSeconds * static_cast<double>(bucket + 1);
    };
    state.counters["processes"] = static_cast<double>(crowds.size());
    state.counters["calls"] = static_cast<double>(total->sent);
    ReportFigure(named(fmt::format(
                     "rooms: lost of {} rooms at 20 calls a second, crowds in processes", rooms)),
                 100.0 * static_cast<double>(due - std::min(due, total->delivered)) /
                     static_cast<double>(due),
                 "%", Goal::AtMost, 0);
    ReportFigure(
        named(fmt::format("rooms: added delay at p99, {} rooms, crowds in processes", rooms)),
        p99(total->delays), "ms", Goal::AtMost, 10);
    // With what the crowds' own loops added, which tells how short of cores they ran.
    ReportFigure(
        named(fmt::format("rooms: delay at p99 until the crowds read the calls, {} rooms", rooms)),
        p99(total->readDelays), "ms");
    // The floor counts a datagram sent for each message, which calls answered one at a time cannot
    // come near: ENet acknowledges each reliable message, in a datagram of its own unless something
    // else goes the same way at once. So the goal is for the calls of a room made together, by
    // players at addresses of their own; the players of one address show what spreading costs.
    const std::string perMessage = named(fmt::format(
        "rooms: processor time per delivered message, {} rooms, crowds in processes", rooms));
    const double perDelivered = 1e6 * cpu / static_cast<double>(total->delivered);
    if (calls != Calls::Together) {
      ReportFigure(perMessage, perDelivered, "µs");
    } else {
      ReportFigure(perMessage, perDelivered, "µs", Goal::AtMost, goal);
    }
    ReportFigure(named(fmt::format("rooms: cores the service kept busy, {} rooms", rooms)),
                 cpu / wall, "cores");
    // The groups of rooms are handled on whichever threads, each group by one at a time: this is
    // how many threads were at them, on average, of the time that passed.
    ReportFigure(named(fmt::format(
                     "rooms: threads at the rooms' rounds, all groups together, {} rooms", rooms)),
                 rounds / wall, "threads");
    // The floor counts one datagram sent and half of one read for each delivered message.
    const auto delivered = static_cast<double>(std::max<uint64_t>(1, total->delivered));
    ReportFigure(named(fmt::format(
                     "rooms: datagrams the service sent per delivered message, {} rooms", rooms)),
                 static_cast<double>(datagrams.sent - datagramsBefore.sent) / delivered,
                 "datagrams");
    ReportFigure(named(fmt::format(
                     "rooms: datagrams the service read per delivered message, {} rooms", rooms)),
                 static_cast<double>(datagrams.read - datagramsBefore.read) / delivered,
                 "datagrams");
    ReportFigure(
        named(fmt::format("rooms: threads the service had at its busiest, {} rooms", rooms)),
        static_cast<double>(threads - std::min(threads, ours)), "threads");
    if (failures > 0) {
      const std::string error =
          fmt::format("{} of {} crowds did not play to the end", failures, crowds.size());
      state.SkipWithError(error.c_str());
    }
  }
}
// From few rooms to the most rooms that one process keeps (`maxRooms`), which it holds busy with
// `maxConnections` raised; 1,600 rooms are as many busy ones as the default 4,800 connections
// allow.
BENCHMARK(CrowdsInProcesses)
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({1000, 0})
    ->Args({1600, 0})
    ->Args({2000, 0})
    ->Args({4096, 0})
    ->Args({1000, static_cast<int64_t>(Calls::OwnMoments)})
    ->Args({2000, static_cast<int64_t>(Calls::FromOneAddress)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::rooms
