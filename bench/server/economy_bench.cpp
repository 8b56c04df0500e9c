// The end of a game, which writes the most, and the requests that look at other players.
#include <benchmark/benchmark.h>

#include <atomic>

#include "base/date.h"
#include "bench_server.h"
#include "figure.h"
#include "game/data/game_records.h"
#include "server/games/game.h"
#include "server/market/listings.h"
#include "server/rules/item_rolls.h"
#include "support/seeding.h"

namespace tharn::server {
namespace {

// Together these call for 4000 registered games, one for each request that EndGame sends.
constexpr int kClients = 4;
constexpr int kGamesEach = 1000;
constexpr int kLookups = 1000;

// A survivor run of eight stages by a player with a pet, who picks up gold and two treasures.
Fields RegisterRun(Database& db, int player) {
  // Inserted first, because the seat, the loot and the report all carry the id of the game.
  const int game = db.Insert(
      "games", GameRow{.host_id = player, .mode = "survivor", .started_at = SystemTime()});
  db.Insert("game_players", Seat{game, player, player, 0, false, false, ""});
  // The first two are treasures and the other 20 are gold.
  std::vector<LootData> loots(22);
  for (int i = 0; LootData & loot : loots) {
    loot.game_id = game;
    loot.type = i++ < 2 ? "treasure" : "gold";
    loot.value = 12;
    // The id goes back into the element, since the report lists the loot as JSON and should name
    // the stored rows.
    loot.id = db.Insert("loots", loot);
  }
  return {{"user_id", player},
          {"gameid", game},
          {"success", 0},
          {"game_length", 480},
          {"survivor_stage", 9},
          {"player_ids", player},
          {fmt::format("player_loots_{}", player), ToJson(loots)}};
}

void EndGame(benchmark::State& state) {
  // Filled while the server's constructor runs `prepare`, so it must be declared before the
  // server.
  std::vector<Fields> reports;
  const BenchServer server(1000, [&](Database& db, const std::vector<int>& ids) {
    for (const int id : ids) seed::Pet(db, id, "Cerberus", 1, 0);
    // 4000 games over 1000 accounts give each account four, and report i belongs to account i %
    // 1000.
    for (int i = 0; i < kClients * kGamesEach; ++i)
      reports.push_back(RegisterRun(db, ids[i % ids.size()]));
  });
  // Whoever ends a game has logged in before, which is when the password is hashed.
  HttpsClient client = server.Connect();
  for (const int id : server.accountIds)
    client.Post("login", {{"id", id}, {"password", server.digest}});
  // Added to the finished reports in one pass, as every account has the same password.
  for (Fields& report : reports) report.emplace_back("password", server.digest);

  // The client threads draw from one counter, so each report is sent once and no game is ended
  // twice. The order in which they are drawn does not matter.
  std::atomic<int> next = 0;
  Load load;
  for (auto _ : state) {
    load = server.Measure(kClients, kGamesEach, [&](HttpsClient& player, int) {
      return player.Post("end_game", reports[next++]);
    });
  }
  ReportFigure("End of a game, one core", load.perSecond, "per second", Goal::AtLeast, 1000);
}
// A single iteration uses up all 4000 reports; a second would read past the end of the vector.
BENCHMARK(EndGame)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Every account has an item on offer.
void FillMarket(Database& db, const std::vector<int>& accountIds) {
  Random random(1);
  for (const int id : accountIds) {
    // Odd ids offer a helm and even ones boots, so the lookup that filters by helm has to pass
    // over about half of the market.
    Item item = RollEquipment(random, {.itemLevel = 80}, id % 2 ? "helm" : "boots");
    item.gear_power = std::max(item.gear_power, 50);
    item.deleted = true;
    // Spreads the offers over the past two days, so they do not all carry the same time.
    ListItem(db, GiveItem(db, id, item), SystemTime() - random.Int(0, 2 * kDay));
  }
}

void LookupsAmongManyAccounts(benchmark::State& state) {
  // Both servers stay up throughout, so each lookup is timed on the large one and the small one
  // within the same run.
  const BenchServer few(1000, FillMarket), many(100'000, FillMarket);
  const std::tuple<const char*, const char*, Fields> lookups[] = {
      {"Ranks", "player_ranks", {{"ladder", "pve"}, {"how_many", 12}}},
      {"Market", "market_list", {}},
      {"Market by slot and price", "market_list", {{"slot", "helm"}, {"maxPrice", 1500}}},
      {"Market for what nobody sells", "market_list", {{"unique", 1}}}};
  for (auto _ : state) {
    for (const auto& [what, endpoint, filters] : lookups) {
      const auto milliseconds = [&](const BenchServer& server) {
        const int id = server.accountIds.front();
        Fields form = {{"user_id", id}, {"password", server.digest}, {"my_id", id}};
        // The filters follow the login fields, which are the same for every lookup.
        form.insert(form.end(), filters.begin(), filters.end());
        const auto request = [&](HttpsClient& client, int) { return client.Post(endpoint, form); };
        // One client at a time, so requests do not queue behind each other, and the median, so a
        // few slow answers hardly move the ratio.
        return server.Measure(1, kLookups, request).medianMilliseconds;
      };
      // A ratio depends less on the machine than a time does: 0.9 ms against 0.6 ms gives 1.5,
      // which meets the goal of at most 2.
      ReportFigure(fmt::format("{} with 100,000 accounts against 1,000", what),
                   milliseconds(many) / milliseconds(few), "times as long", Goal::AtMost, 2);
    }
  }
}
BENCHMARK(LookupsAmongManyAccounts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn::server
