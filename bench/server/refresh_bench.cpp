// The refresh follows every change that a player makes, so it is the request that the server
// answers most.
#include <benchmark/benchmark.h>

#include "bench_server.h"
#include "figure.h"
#include "game/data/item.h"

namespace tharn::server {
namespace {

constexpr int kClients = 4;
constexpr int kRequestsEach = 3000;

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
  for (int i = 1; i < 50; ++i) db.Insert("items", item);  // every account has one already
}

Load Refreshes(const BenchServer& server, int clients) {
  const Fields form = {{"id", server.accountIds.front()}, {"password", server.digest}};
  return server.Measure(clients, kRequestsEach,
                        [&](HttpsClient& client, int) { return client.Post("login", form); });
}

void Refresh(benchmark::State& state) {
  const BenchServer server(1000, GiveFiftyItems);
  std::vector<HttpsClient> idle;
  while (std::ssize(idle) < state.range())
    idle.emplace_back(server.Connect()).Post("news_get", {}).value();

  Load load;
  for (auto _ : state) load = Refreshes(server, kClients);
  const std::string what =
      fmt::format("Refresh of 50 items, one core, {} idle connections", idle.size());
  ReportFigure(what, load.perSecond, "per second", Goal::AtLeast, 3000);
  ReportFigure(what + ", p99", load.p99Milliseconds, "ms", Goal::AtMost, 20);
}
BENCHMARK(Refresh)->Arg(0)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void RefreshAmongManyAccounts(benchmark::State& state) {
  const BenchServer few(1000, GiveFiftyItems), many(100'000, GiveFiftyItems);
  double ratio = 0;
  for (auto _ : state)
    ratio = Refreshes(many, 1).medianMilliseconds / Refreshes(few, 1).medianMilliseconds;
  ReportFigure("Refresh with 100,000 accounts against 1,000", ratio, "times as long", Goal::AtMost,
               2);
}
BENCHMARK(RefreshAmongManyAccounts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::server
