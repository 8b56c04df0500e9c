// A window of 1280x720 with an accelerated renderer, for figures of what the player sees.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace tharn {

class BenchWindow {
 public:
  // Marks the benchmark skipped when there is no display or no renderer.
  explicit BenchWindow(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no display");
      return;
    }
    video_ = true;
    window_.reset(
        SDL_CreateWindow("Tharn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0),
        SDL_DestroyWindow);
    if (window_) {
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED),
                      SDL_DestroyRenderer);
    }
    if (!renderer_) state.SkipWithError("no renderer");
  }
  ~BenchWindow() {
    renderer_.reset();
    window_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  explicit operator bool() const { return static_cast<bool>(renderer_); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }

 private:
  bool video_ = false;
  std::shared_ptr<SDL_Window> window_;
  std::shared_ptr<SDL_Renderer> renderer_;
};

}  // namespace tharn
