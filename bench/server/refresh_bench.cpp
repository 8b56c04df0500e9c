// The refresh follows every change that a player makes, so it is the request that the server
// answers most.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include "bench_server.h"
#include "figure.h"
#include "game/data/item.h"

namespace tharn::server {
namespace {

// Four clients with 3000 requests each give 12,000 times, so the p99 leaves about 120 slower
// answers above it.
constexpr int kClients = 4;
constexpr int kRequestsEach = 3000;

// Gives everything to the first account, which is the one that Refreshes logs in as.
void GiveFiftyItems(Database& db, const std::vector<int>& accountIds) {
  Item item;
  item.user_id = accountIds.front();
  item.slot = "chest";
  item.icon = "12";
  item.set_name = "Cerberus";
  item.gear_power = 57;
  item.power = item.health = item.range = item.castSpeed = 9;
  item.skill_mastery1 = item.mod_skill1 = "Fireball";
  item.mastery1 = item.mod_tier1 = 1;
  item.mod_type1 = "aoe";
  item.mod_amount1 = 0.12f;
  // Starts from 1, so 49 chests join the helm that Populate gave and make 50.
  for (int i = 1; i < 50; ++i) db.Insert("items", item);  // every account has one already
}

// A login serves as the refresh. All the clients use the same account, each over its own
// connection.
Load Refreshes(const BenchServer& server, int clients) {
  const Fields form = {{"id", server.accountIds.front()}, {"password", server.digest}};
  return server.Measure(clients, kRequestsEach,
                        [&](HttpsClient& client, int) { return client.Post("login", form); });
}

// Idle players, a few to a machine.
std::string AddressOfPlayer(int player) {
  return fmt::format("127.0.{}.{}", 1 + player / 8 / 250, 1 + player / 8 % 250);
}

void Refresh(benchmark::State& state) {
  const BenchServer server(1000, GiveFiftyItems);
  // Holds the clients until the benchmark ends, since their connections must stay open while the
  // others are timed.
  std::vector<HttpsClient> idle;
  // The size is read before the new client is added, so the first gets the address of player 0.
  // `value()` throws if a connection gets no answer, so each one counted has worked.
  while (std::ssize(idle) < state.range())
    idle.emplace_back(server.Connect(AddressOfPlayer(idle.size()))).Post("news_get", {}).value();

  Load load;
  for (auto _ : state) load = Refreshes(server, kClients);
  const std::string what =
      fmt::format("Refresh of 50 items, one core, {} idle connections", idle.size());
  ReportFigure(what, load.perSecond, "per second", Goal::AtLeast, 3000);
  ReportFigure(what + ", p99", load.p99Milliseconds, "ms", Goal::AtMost, 20);
}
// Runs without idle connections and then with 1000, under the same two goals.
BENCHMARK(Refresh)->Arg(0)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// One address that dials as fast as it can and never says a word, keeping up to 10,100 connections
// open on its side, however many of them the server has closed.
class SilentFlood {
 public:
  explicit SilentFlood(int port)
      : dialler_([this, port](const std::stop_token& stop) { Dial(port, stop); }) {}

  // Once the address has dialled 10,100 times, long after the server holds all that it lets one
  // address hold.
  void AwaitBound() const {
    while (dialled_ < kHeld && !done_) std::this_thread::yield();
    // Without this way out, a dialler that ended early would leave the caller waiting for ever.
    if (done_) throw std::runtime_error("The flood could not dial");
  }
  long Dialled() const { return dialled_; }

 private:
  static constexpr long kHeld = 10'100;

  void Dial(int port, const std::stop_token& stop) {
    std::deque<int> open;
    // A fifth of a second. On Linux the send timeout also bounds connect, so a server that stops
    // accepting cannot keep this thread from noticing a stop request.
    const timeval patience{.tv_sec = 0, .tv_usec = 200'000};
    sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, "127.0.0.9", &from.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // The five minutes bound the flood even if nobody asks it to stop.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
         !stop.stop_requested() && std::chrono::steady_clock::now() < end;) {
      const int dialled = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      setsockopt(dialled, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
      if (bind(dialled, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
          connect(dialled, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        // A failed attempt gives its descriptor back and is not counted, and the loop simply dials
        // again.
        close(dialled);
        continue;
      }
      open.push_back(dialled);
      ++dialled_;
      // The 10,101st connection pushes out the oldest, so this side never keeps more than 10,100
      // descriptors between rounds.
      if (std::ssize(open) > kHeld) {
        close(open.front());
        open.pop_front();
      }
    }
    for (const int dialled : open) close(dialled);
    done_ = true;
  }

  std::atomic<long> dialled_ = 0;
  std::atomic<bool> done_ = false;
  // Declared last, so the counters exist before the thread starts. Its destructor, which runs
  // first, requests a stop and joins while they are still there.
  std::jthread dialler_;
};

void RefreshWhileOneAddressHoldsItsMost(benchmark::State& state) {
  const BenchServer server(1000, GiveFiftyItems);
  constexpr int kFreshConnections = 200;
  Load kept;
  std::vector<double> fresh;
  long dialled = 0;
  for (auto _ : state) {
    const SilentFlood flood(server.Port());
    // Nothing is timed until the flood has reached its full size.
    flood.AwaitBound();
    kept = Refreshes(server, 1);
    const Fields form = {{"id", server.accountIds.front()}, {"password", server.digest}};
    fresh.clear();
    for (int i = 0; i < kFreshConnections; ++i) {
      // The clock starts before Connect, so the time includes setting up the connection, unlike
      // the times in `kept`.
      const auto sent = std::chrono::steady_clock::now();
      if (!server.Connect(AddressOfPlayer(i)).Post("login", form))
        throw std::runtime_error("No answer");
      fresh.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
              .count());
    }
    // Read before the end of the iteration destroys the flood.
    dialled = flood.Dialled();
  }
  std::ranges::sort(fresh);
  const std::string what = "Refresh while one address holds its most connections and dials on";
  ReportFigure(what + ", p99", kept.p99Milliseconds, "ms", Goal::AtMost, 20);
  // Of 200 sorted times this is index 198, the second slowest.
  ReportFigure(what + ", on a new connection, p99", fresh[fresh.size() * 99 / 100], "ms",
               Goal::AtMost, 100);
  fmt::print("{} silent connections dialled by the one address\n", dialled);
}
BENCHMARK(RefreshWhileOneAddressHoldsItsMost)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void RefreshAmongManyAccounts(benchmark::State& state) {
  const BenchServer few(1000, GiveFiftyItems), many(100'000, GiveFiftyItems);
  double ratio = 0;
  // One client on each server in turn, so the ratio shows what the number of accounts adds to a
  // single request.
  for (auto _ : state)
    ratio = Refreshes(many, 1).medianMilliseconds / Refreshes(few, 1).medianMilliseconds;
  ReportFigure("Refresh with 100,000 accounts against 1,000", ratio, "times as long", Goal::AtMost,
               2);
}
BENCHMARK(RefreshAmongManyAccounts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::server
