// How a benchmark reports a figure that has a goal. tools/bench.sh gathers these into one table.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace tharn {

enum class Goal { AtMost, AtLeast };

inline void ReportFigure(std::string_view what, double measured, std::string_view unit, Goal kind,
                         double goal) {
  const bool met = kind == Goal::AtMost ? measured <= goal : measured >= goal;
  fmt::print(
      "\nFIGURE\t{}\t{:.6g} {}\t{} {:g}\t{}\n", what,
      measured < 100 ? static_cast<long>(measured * 1000) / 1000.0 : static_cast<long>(measured),
      unit, kind == Goal::AtMost ? "at most" : "at least", goal, met ? "met" : "MISSED");
}

}  // namespace tharn
