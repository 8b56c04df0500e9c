// How long a player waits after starting the game: the real profile, server and HTTPS on the real
// clock, up to the first finished picture. Loading the program and opening its window come on top.
#include <benchmark/benchmark.h>

#include <chrono>

#include "apps/client/installation.h"
#include "bench_window.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_canvas.h"
#include "figure.h"
#include "game/menu/main_menu.h"
#include "game/online/disconnected_sreen.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "process_usage.h"
#include "support/scratch_folder.h"

namespace tharn {
namespace {

void RunUntil(World& world, const std::function<bool()>& done) {
  constexpr double kPatience = 20;
  for (FramePacer pacer; !done(); world.Step(pacer.EndFrame(60).seconds)) {
    if (world.clock.realTime > kPatience) throw std::runtime_error("The game did not come up");
  }
}

Routine Register() {
  const std::string digest = LoginManager::Encrypt("a long password");
  co_await WebApi::PostForm("login_create_user",
                            {{"username", "Starter"}, {"password", digest}, {"skin", "Diana"}});
  co_await LoginManager::Instance()->LoginCo("Starter", {}, digest, false);
}

// Leaves the profile with a stored login.
template <class Screen>
double SecondsUntil(const std::filesystem::path& profile) {
  const auto start = std::chrono::steady_clock::now();
  const Installation installation({.profile = profile});
  World world;
  installation.Furnish(world);
  const World::Scope scope(world);
  RunUntil(world, [&] { return static_cast<bool>(world.Find<Screen>()); });
  benchmark::DoNotOptimize(TakeScreenshot(world));
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;

  LoginManager& session = *LoginManager::Instance();
  if (!session.loginSuccess) session.StartRoutine(Register());
  RunUntil(world, [&] { return session.loginSuccess; });
  return waited.count();
}

void StartUp(benchmark::State& state) {
  for (auto _ : state) {
    const ScratchFolder profile;
    ReportFigure("first launch to the account screen",
                 SecondsUntil<DisconnectedSreen>(profile.path), "s", Goal::AtMost, 1);
    ReportFigure("launch to the menu, with a stored login", SecondsUntil<MainMenu>(profile.path),
                 "s", Goal::AtMost, 1.5);
  }
}
BENCHMARK(StartUp)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The main menu left alone in a window of 1280x720, at 60 frames a second on the real clock: the
// processor time of all the game's threads, its own server's among them, but not a software GL
// driver's, which draws in threads of its own and while the picture is handed over.
void IdleMenu(benchmark::State& state) {
  for (auto _ : state) {
    const ScratchFolder profile;
    SecondsUntil<DisconnectedSreen>(profile.path);
    {
      const BenchWindow window(state);
      if (!window) return;
      const Installation installation({.profile = profile.path});
      World world;
      installation.Furnish(world);
      const World::Scope scope(world);
      world.Use<Screen>() = {.width = 1280, .height = 720, .fullScreen = false};
      RunUntil(world, [&] { return static_cast<bool>(world.Find<MainMenu>()); });
      SdlCanvas canvas(window.Renderer());
      FrameBuilder builder;
      // Returns this thread's processor milliseconds in the hand-over of the picture, where a
      // software driver does its drawing.
      const auto frame = [&](float seconds) {
        world.Step(seconds);
        canvas.Draw(builder.Build(world), builder.Glyphs(), world.clock.realTime,
                    SdlCanvas::Wait::ForLargePictures);
        const double start = CpuMilliseconds();
        SDL_RenderPresent(window.Renderer());
        return CpuMilliseconds() - start;
      };
      // Until every picture of the menu is loaded and drawn.
      FramePacer pacer;
      for (int i = 0; i < 120; ++i) frame(pacer.EndFrame(60).seconds);

      constexpr int kFrames = 600;
      double driver = 0;
      const double before = 1000 * CpuSecondsBesides(kSoftwareGlThreads);
      for (int i = 0; i < kFrames; ++i) driver += frame(pacer.EndFrame(60).seconds);
      const double all = 1000 * CpuSecondsBesides(kSoftwareGlThreads) - before;
      ReportFigure("an idle menu, the game's own processor time a frame", (all - driver) / kFrames,
                   "ms", Goal::AtMost, 2);
    }
  }
}
BENCHMARK(IdleMenu)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn
