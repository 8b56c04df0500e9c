// Dates as the web API writes them: "yyyy-MM-dd HH:mm:ss", in UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tharn {

// Seconds since the start of 1970.
using UnixTime = int64_t;

UnixTime SystemTime();

// Nothing for any other shape of text, or for a day that does not exist.
std::optional<UnixTime> ParseDate(std::string_view text);

// The pattern is strftime's.
std::string DateToText(UnixTime time, const char* pattern = "%Y-%m-%d %H:%M:%S");

}  // namespace tharn
