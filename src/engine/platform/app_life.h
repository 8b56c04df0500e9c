// The program's own comings and goings, as a world sees them: `Use<AppLife>()`.
#pragma once

#include <utility>

#include "base/signal.h"

namespace tharn {

class AppLife {
 public:
  // The system has stopped the program (true) or let it go on (false), as when a laptop sleeps.
  // Minimising is no pause: the other players of a shared game depend on this one.
  Signal<bool> pauseChanged;

  bool IsPaused() const { return paused_; }
  void SetPaused(bool paused) {
    if (std::exchange(paused_, paused) != paused) pauseChanged.Emit(paused);
  }

  // The main loop ends after this frame.
  void Quit() { quitting_ = true; }
  bool IsQuitting() const { return quitting_; }

 private:
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace tharn
