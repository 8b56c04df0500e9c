/*
 * Fills a scratch database with accounts, starts a game server on it that is confined to one core,
 * and times requests from several client threads. The constructor commits and closes the database
 * before the server opens it, and starts the server from a pinned thread. Measure then holds its
 * clients at a latch until all are connected, and turns their individual times into a rate, a
 * median and a 99th percentile.
 */
#include "bench_server.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

#include "base/crypto.h"
#include "base/date.h"
#include "base/random.h"
#include "game/data/item.h"
#include "server/accounts/accounts.h"
#include "server/ranks/boards.h"

namespace tharn::server {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Enters one character's scores on the boards under its account's id. The world boss board is
// chosen by the current time.
void Rank(Database& db, int id, const CharacterRow& character) {
  SetScore(db, kPveBoard, id, character.pve_elo);
  SetScore(db, kPvpBoard, id, character.pvp_elo);
  SetScore(db, kDraftBoard, id, character.highest_draft_score);
  SetScore(db, kSurvivalBoard, id, character.survival_best_time);
  SetScore(db, WorldBossBoard(SystemTime()), id, character.worldboss_latest_result);
  if (character.is_old_system) SetScore(db, TharnBoard(1, false), id, TharnScore(character));
}

std::vector<int> Populate(Database& db, int accounts, const std::string& digest) {
  Random random(1);
  AccountRow account;
  // Hashed once and shared by all accounts, as a hash for each of 100,000 would dominate the
  // preparation.
  account.password_hash = HashDigest(digest, HashCost::ForTests);
  account.last_version_played = Cst::VERSION;
  std::vector<int> ids;
  for (int i = 0; i < accounts; ++i) {
    CharacterRow character;
    character.username = fmt::format("Hero {}", i);
    character.skin = "Diana";
    character.is_old_system = i % 2 == 1;
    character.tharn = character.is_old_system ? random.Int(0, 66) : 0;
    character.pve_elo = random.Int(0, 2000);
    character.pvp_elo = random.Int(0, 2000);
    character.survival_best_time = random.Int(0, 1800);
    character.worldboss_latest_result = random.Int(0, 100'000);
    character.highest_draft_score = random.Int(0, 1000);
    // The new id is needed at once, by the boards and as the owner of the helm.
    ids.push_back(CreateAccount(db, account, character));
    Rank(db, ids.back(), character);

    Item helm;
    helm.user_id = ids.back();
    helm.slot = "helm";
    db.Insert("items", helm);
  }
  return ids;
}

// Pins the calling thread, which is what a pid of 0 means, to the core it is running on.
void StayOnThisCore() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
}

}  // namespace

BenchServer::BenchServer(int accounts,
                         const std::function<void(Database&, const std::vector<int>&)>& prepare)
    : digest(Sha256Hex("everybody's password")) {
  RaiseOpenFileLimit();
  KeepFreedMemory();
  {
    // This scope closes the database before the server opens the same file. The transaction is
    // declared second, so it ends before its database does.
    Database db(folder_.path / "tharn.db");
    Transaction transaction(db);
    accountIds = Populate(db, accounts, digest);
    prepare(db, accountIds);
    transaction.Commit();
  }
  // The server's threads inherit the core of the thread that starts them.
  std::async(std::launch::async, [this] {
    // Done on a short-lived thread, so the caller and the clients it starts later stay free to use
    // the other cores.
    StayOnThisCore();
    server_.emplace(ServerSettings{.data = folder_.path});
  }).get();
}

Load BenchServer::Measure(
    int clients, int requestsEach,
    const std::function<std::optional<Response>(HttpsClient&, int)>& request) const {
  // One place for each request. With 3000 requests each, request 5 of client 2 writes to 6005, so
  // no two threads share an element and no lock is needed.
  std::vector<double> times(clients * requestsEach);
  // The extra place is for the calling thread, which starts its clock when the last client is
  // ready.
  std::latch connected(clients + 1);
  const auto run = [&](int number) {
    HttpsClient client = Connect();
    // Whatever the first request on a connection costs is paid here, before the timing.
    client.Post("news_get", {});
    connected.arrive_and_wait();
    for (int i = 0; i < requestsEach; ++i) {
      const auto sent = Stopwatch::now();
      const std::optional<Response> response = request(client, number);
      if (!response || !response->Ok())
        throw std::runtime_error(response ? response->body : "No answer");
      times[number * requestsEach + i] = Milliseconds(Stopwatch::now() - sent).count();
    }
  };
  std::vector<std::future<void>> running;
  for (int number = 0; number < clients; ++number)
    running.push_back(std::async(std::launch::async, run, number));
  connected.arrive_and_wait();
  const auto start = Stopwatch::now();
  // Waits for each client in turn, and rethrows here what one of them threw.
  for (auto& client : running) client.get();
  const double seconds = Milliseconds(Stopwatch::now() - start).count() / 1000;

  std::ranges::sort(times);
  // Of 12,000 sorted times, the median is at index 6000 and the 99th percentile at 11,880.
  return {times.size() / seconds, times[times.size() / 2], times[times.size() * 99 / 100]};
}

}  // namespace tharn::server
