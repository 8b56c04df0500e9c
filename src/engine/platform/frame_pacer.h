// The main loop's sense of time: how long a frame took, and how long to rest before the next.
#pragma once

#include <chrono>

namespace tharn {

class FramePacer {
 public:
  struct Tick {
    float seconds;
    bool machineSlept;  // the sleep is not part of `seconds`
  };

  FramePacer();

  // Rests if the frame was quicker than the display. With working vsync it has already waited;
  // without, or with nothing to show, this is what keeps the loop from spinning.
  Tick EndFrame(int framesPerSecond);

 private:
  std::chrono::steady_clock::time_point frameStart_;
  std::chrono::nanoseconds slept_;
};

}  // namespace tharn
