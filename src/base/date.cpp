#include "base/date.h"

#include <ctime>

namespace tharn {

UnixTime SystemTime() { return std::time(nullptr); }

std::optional<UnixTime> ParseDate(std::string_view text) {
  std::tm parts{};
  if (!strptime(std::string(text).c_str(), "%Y-%m-%d %H:%M:%S", &parts)) return std::nullopt;
  // timegm would turn the 30th of February into a day in March.
  const UnixTime time = timegm(&parts);
  if (DateToText(time) != text) return std::nullopt;
  return time;
}

std::string DateToText(UnixTime time, const char* pattern) {
  const std::time_t seconds = time;
  std::tm parts{};
  if (!gmtime_r(&seconds, &parts)) return {};
  char buffer[128];
  return {buffer, std::strftime(buffer, sizeof buffer, pattern, &parts)};
}

}  // namespace tharn
