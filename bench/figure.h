// How a benchmark reports a figure, with its goal or as a plain measure. tools/bench.sh gathers
// these into one table.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <string>
#include <string_view>

namespace tharn {

// None is for what is only reported beside the figures with goals, such as what the machine gave.
enum class Goal { AtMost, AtLeast, None };

// The processor time of this thread, which other programs on a busy machine do not inflate. For
// figures of our own work; what waits on a device or the network needs the wall clock.
inline double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A figure that could not be measured at all is NaN, which no goal is met by.
inline void ReportFigure(std::string_view what, double measured, std::string_view unit, Goal kind,
                         double goal) {
  const std::string shown =
      std::isnan(measured) ? "none"
      : !std::isfinite(measured)
          ? fmt::format("{}", measured)
          : fmt::format("{:.6g}", measured < 100 ? static_cast<long>(measured * 1000) / 1000.0
                                                 : static_cast<long>(measured));
  if (kind == Goal::None) {
    fmt::print("\nFIGURE\t{}\t{} {}\n", what, shown, unit);
    return;
  }
  const bool met = kind == Goal::AtMost ? measured <= goal : measured >= goal;
  fmt::print("\nFIGURE\t{}\t{} {}\t{} {:g}\t{}\n", what, shown, unit,
             kind == Goal::AtMost ? "at most" : "at least", goal, met ? "met" : "MISSED");
}

// A measure with no goal of its own.
inline void ReportFigure(std::string_view what, double measured, std::string_view unit) {
  ReportFigure(what, measured, unit, Goal::None, 0);
}

}  // namespace tharn
