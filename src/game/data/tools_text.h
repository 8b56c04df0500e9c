// How the game trims and shortens names and keys, and what it cuts out of the server's answers.
#pragma once

#include <string>
#include <string_view>

namespace tharn::Tools {

std::string Ucfirst(std::string_view text);
// An animation's name without its facing: "walkSE" gives "walk".
std::string RemoveTrailingCaps(std::string_view text);
std::string RemoveAllNonDigit(std::string_view text);
// A key's name made short enough for a skill icon: "LeftControl" gives "LCtrl".
std::string ShortcutToText(std::string_view keyName);

// The flat JSON objects in an answer, with a blank between them.
std::string GetJSONFromString(std::string_view text);
// Describes a URL-encoded form for an error report, without its password.
std::string GetFormDetailsAsString(std::string_view encodedForm);

}  // namespace tharn::Tools
