// What a character may be called. Names are shown inside rich text, so they hold no markup and
// nothing invisible.
#pragma once

#include <string>
#include <string_view>

namespace tharn::server {

bool IsValidName(std::string_view name);

// What a name looks like: one text for names that a player could take for one another, whatever
// their scripts and case, as Unicode's table of confusable characters has it. "Alice" with a
// Cyrillic А, "ALICE" and "AIice" with a capital i are all "Alice".
std::string NameKey(std::string_view name);

}  // namespace tharn::server
