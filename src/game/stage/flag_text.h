// A flag as the game server's forms and its error log spell it.
#pragma once

namespace tharn {

constexpr const char* TrueOrFalse(bool flag) { return flag ? "True" : "False"; }

}  // namespace tharn
