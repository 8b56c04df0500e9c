// What it costs to redraw the whole sheet of a hoarder, with the frame that lays it out.
#include <benchmark/benchmark.h>

#include <chrono>

#include "figure.h"
#include "game/sheet/show_player.h"
#include "support/game/hoard.h"
#include "support/game/party.h"

namespace tharn {
namespace {

void RedrawTheSheet(benchmark::State& state) {
  Party party;
  Gamer& player =
      party.NewPlayer("Ada", {.endow = [&](int id) { seed::Hoard(party.Storage(), id, 200); }});
  ShowPlayer& sheet = *player.Find<ShowPlayer>();

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sheet.OutputFields("items");
    party.Step();
  }
  const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
  ReportFigure("Redrawing the sheet, 200 items", taken.count() / state.iterations(), "ms",
               Goal::AtMost, 5);
}
BENCHMARK(RedrawTheSheet)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn
