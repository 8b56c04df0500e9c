// What a character may be called. Names are shown inside rich text, so they hold no markup and
// nothing invisible.
#pragma once

#include <string_view>

namespace tharn::server {

bool IsValidName(std::string_view name);

}  // namespace tharn::server
