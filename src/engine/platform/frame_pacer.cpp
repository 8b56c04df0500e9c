#include "engine/platform/frame_pacer.h"

#include <ctime>
#include <thread>
#include <utility>

namespace tharn {
namespace {

using namespace std::chrono;

// A little under the display's period, so that resting never makes a frame miss its vsync.
constexpr double kShareOfPeriod = 0.95;

// Of the two clocks that count from boot, only one goes on while the machine is suspended.
nanoseconds TimeSpentSuspended() {
  timespec sinceBoot{};
  clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
  return seconds(sinceBoot.tv_sec) + nanoseconds(sinceBoot.tv_nsec) -
         steady_clock::now().time_since_epoch();
}

}  // namespace

FramePacer::FramePacer() : frameStart_(steady_clock::now()), slept_(TimeSpentSuspended()) {}

FramePacer::Tick FramePacer::EndFrame(int framesPerSecond) {
  std::this_thread::sleep_until(frameStart_ + duration<double>(kShareOfPeriod / framesPerSecond));
  const auto now = steady_clock::now();
  const nanoseconds slept = TimeSpentSuspended();
  return {duration<float>(now - std::exchange(frameStart_, now)).count(),
          slept - std::exchange(slept_, slept) > seconds(1)};
}

}  // namespace tharn
