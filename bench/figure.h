// How a benchmark reports a figure that has a goal. tools/bench.sh gathers these into one table.
#pragma once

#include <fmt/format.h>

#include <ctime>
#include <string_view>

namespace tharn {

enum class Goal { AtMost, AtLeast };

// The processor time of this thread, which other programs on a busy machine do not inflate. For
// figures of our own work; what waits on a device or the network needs the wall clock.
inline double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

inline void ReportFigure(std::string_view what, double measured, std::string_view unit, Goal kind,
                         double goal) {
  const bool met = kind == Goal::AtMost ? measured <= goal : measured >= goal;
  fmt::print(
      "\nFIGURE\t{}\t{:.6g} {}\t{} {:g}\t{}\n", what,
      measured < 100 ? static_cast<long>(measured * 1000) / 1000.0 : static_cast<long>(measured),
      unit, kind == Goal::AtMost ? "at most" : "at least", goal, met ? "met" : "MISSED");
}

}  // namespace tharn
