// How soon a battle begins, and how much faster than real time a whole run plays without a window.
#include <benchmark/benchmark.h>

#include <chrono>

#include "figure.h"
#include "game/stage/game_modes.h"
#include "support/game/autopilot.h"
#include "support/seeding.h"

namespace tharn {
namespace {

using Stopwatch = std::chrono::steady_clock;

double SecondsSince(Stopwatch::time_point start) {
  return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

void SurvivorRun(benchmark::State& state) {
  for (auto _ : state) {
    Party party;
    Gamer& gamer = party.NewPlayer("Runner", {.endow = [&](int id) {
                                     seed::Veteran(party.Storage(), id);
                                     seed::Strong(party.Storage(), id);
                                   }});
    const Autopilot pilot(gamer);
    const Clock& clock = gamer.world.clock;

    // The frames that the start takes, and on top of them the work done in those.
    const double pressedAt = clock.realTime;
    const Stopwatch::time_point pressed = Stopwatch::now();
    GameModes::Instance()->StartGame("survivor");
    party.RunUntil([&] { return StageOf(gamer) && StageOf(gamer)->stageStarted; });
    ReportFigure("from the start button to control of the unit",
                 clock.realTime - pressedAt + SecondsSince(pressed), "s", Goal::AtMost, 1);

    WaitForResults(gamer, 3600);
    ReportFigure("a survivor run without a window", (clock.realTime - pressedAt) / SecondsSince(pressed),
                 "x real time", Goal::AtLeast, 50);
  }
}
BENCHMARK(SurvivorRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn
