// How soon a battle begins, how much faster than real time a whole run plays without a window, and
// what a heavy fight costs the master's simulation, the guest's link and the host's window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>

#include "bench_window.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/sdl_canvas.h"
#include "figure.h"
#include "game/stage/game_modes.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "process_usage.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/game/staged_fight.h"
#include "support/seeding.h"

namespace tharn {
namespace {

using Stopwatch = std::chrono::steady_clock;

double SecondsSince(Stopwatch::time_point start) {
  return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

double MillisecondsSince(Stopwatch::time_point start) { return 1000 * SecondsSince(start); }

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
    ReportFigure("a survivor run without a window",
                 (clock.realTime - pressedAt) / SecondsSince(pressed), "x real time", Goal::AtLeast,
                 50);
  }
}
BENCHMARK(SurvivorRun)->Iterations(1)->Unit(benchmark::kSecond);

// Three players with pets, fourteen skills each and three guardians against a crowd of demons.
constexpr int kHeavyDemons = 50;
constexpr int kSettleFrames = 180;
constexpr int kMeasuredFrames = 900;

struct HeavyFight {
  // A room holds two humans, so the third player is the host's bot.
  explicit HeavyFight(int demons) {
    const auto endow = [&](int id) {
      seed::Veteran(party.Storage(), id);
      seed::Pet(party.Storage(), id, "Cerberus", 5, 0);
    };
    Gamer& botAccount = party.NewPlayer("Maeve", {.skin = "Diana", .endow = endow});
    const int botId = botAccount.User().id;
    party.Quit(botAccount);
    for (const auto& [name, skin] : {std::pair{"Isolde", "Diana"}, std::pair{"Brannoch", "Uruk"}}) {
      Gamer& gamer = party.NewPlayer(name, {.skin = skin, .endow = endow});
      gamers.push_back(&gamer);
      pilots.push_back(std::make_unique<Autopilot>(gamer));
    }
    StartEmptyBattle(party, host(), {gamers[1]});
    Player& bot = host().Do([&]() -> Player& {
      return *host()
                  .Rooms()
                  .Create("Player2", StageOf(host())->map->RandomPosition(false).XY(),
                          {true, botId})
                  .Get<Player>();
    });
    host().WaitUntil([&] { return !bot.loading; });
    StartHeavyFight(gamers, {.demons = demons});
    host().Do([&] { bot.Play(); });
    for (int i = 0; i < kSettleFrames; ++i) party.Step();
  }

  Gamer& host() { return *gamers.front(); }

  // The master's own frames, which carry the enemies' logic as well as its own unit's, in
  // milliseconds. `extra` runs after the master's step, inside the timing.
  struct Frames {
    std::vector<double> wall;
    // This thread's processor time: the whole of a step, which neither waits nor hands work to
    // other threads, but not what a drawing's driver does on threads of its own.
    std::vector<double> processor;
  };
  Frames MasterFrames(const std::function<void()>& extra = {}) {
    Frames frames;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      party.Step([&](Gamer& gamer, float frame) {
        const Stopwatch::time_point start = Stopwatch::now();
        const double processorStart = CpuMilliseconds();
        gamer.world.Step(frame);
        if (&gamer != &host()) return;
        if (extra) extra();
        frames.processor.push_back(CpuMilliseconds() - processorStart);
        frames.wall.push_back(MillisecondsSince(start));
      });
    }
    return frames;
  }

  Party party;
  std::vector<Gamer*> gamers;
  std::vector<std::unique_ptr<Autopilot>> pilots;
};

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Percentile(std::vector<double> values, double share) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void HeavyFightSimulation(benchmark::State& state) {
  constexpr int kPairs = 5;
  for (auto _ : state) {
    double heavy = 0;
    {
      HeavyFight fight(kHeavyDemons);
      Gamer& guest = *fight.gamers[1];
      const size_t bytesBefore = guest.roomLink->bytesReceived;
      const double startedAt = guest.world.clock.realTime;
      const HeavyFight::Frames timed = fight.MasterFrames();
      const std::vector<double>& frames = timed.wall;
      heavy = Mean(timed.processor);
      // Everything that the room service sends the guest: the enemies' moves, states and calls.
      ReportFigure("a heavy fight's traffic to a guest",
                   static_cast<double>(guest.roomLink->bytesReceived - bytesBefore) /
                       (guest.world.clock.realTime - startedAt) / 1000,
                   "KB/s", Goal::AtMost, 40);
      ReportFigure("a heavy fight's simulation, a frame on average", Mean(frames), "ms",
                   Goal::AtMost, 0.5);
      ReportFigure("a heavy fight's simulation, p99 of the frames", Percentile(frames, 0.99), "ms",
                   Goal::AtMost, 2);
    }
    // Both by processor time, and each crowd against the fight measured just before it: the
    // neighbours' work on a busy machine comes and goes over minutes, and weighs more on the crowd,
    // which holds ten times the memory, so the middle of a few such pairs counts.
    std::vector<double> ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
      if (pair > 0) heavy = Mean(HeavyFight(kHeavyDemons).MasterFrames().processor);
      HeavyFight crowd(10 * kHeavyDemons);
      ratios.push_back(Mean(crowd.MasterFrames().processor) / heavy);
    }
    ReportFigure("ten times the demons, times the cost", Percentile(ratios, 0.5), "x", Goal::AtMost,
                 11);
  }
}
BENCHMARK(HeavyFightSimulation)->Iterations(1)->Unit(benchmark::kSecond);

// The host's whole frame in a window of 1280x720: its simulation, the frame's build and the
// drawing.
void HeavyFightOnScreen(benchmark::State& state) {
  for (auto _ : state) {
    const BenchWindow window(state);
    if (!window) return;
    {
      HeavyFight fight(kHeavyDemons);
      World& world = fight.host().world;
      const World::Scope scope(world);
      world.Use<Screen>() = {.width = 1280, .height = 720, .fullScreen = false};
      SdlCanvas canvas(window.Renderer());
      FrameBuilder builder;
      canvas.Draw(builder.Build(world), builder.Glyphs(), world.clock.realTime,
                  SdlCanvas::Wait::ForAll);

      size_t calls = 0;
      const std::vector<double> frames =
          fight
              .MasterFrames([&] {
                const World::Scope drawing(world);
                const DrawList& list = builder.Build(world);
                calls = std::max(calls, list.Batches().size());
                canvas.Draw(list, builder.Glyphs(), world.clock.realTime,
                            SdlCanvas::Wait::ForLargePictures);
                SDL_RenderPresent(window.Renderer());
              })
              .wall;
      ReportFigure("a heavy fight at 1280x720, frames a second", 1000 / Mean(frames), "fps",
                   Goal::AtLeast, 60);
      ReportFigure("a heavy fight at 1280x720, the slowest 1% of frames", Percentile(frames, 0.99),
                   "ms", Goal::AtMost, 1000.0 / 60);
      ReportFigure("a heavy fight's draw calls, at most", static_cast<double>(calls), "calls",
                   Goal::AtMost, 60);
      // Three clients and the server share this process, so one game takes less. Without a
      // graphics card the textures are in the process too, held by the driver.
      const double ours = ResidentBytesBesides(kSoftwareGlLibraries) - canvas.TextureBytes();
      ReportFigure("a heavy fight's memory, three clients and the server, beside the GL driver",
                   ours / (1 << 20), "MB", Goal::AtMost, 300);
    }
  }
}
BENCHMARK(HeavyFightOnScreen)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn
