// The server's notion of time, handed in so that tests can let hours pass.
#pragma once

#include <cstdint>
#include <functional>

namespace tharn::server {

using Seconds = std::int64_t;  // a span, or a moment counted from the Unix epoch
using Clock = std::function<Seconds()>;

inline constexpr Seconds kMinute = 60;
inline constexpr Seconds kHour = 60 * kMinute;
inline constexpr Seconds kDay = 24 * kHour;

inline bool SameDay(Seconds a, Seconds b) {
  return a / kDay == b / kDay;
}  // days change at midnight UTC

}  // namespace tharn::server
