// Which modes a character may play.
#pragma once

#include <string>

namespace tharn::server {

struct CharacterRow;

// `mode` is a key of the unlock tables in Cst: "Arena", "Draft", "Worldboss", ...
bool HasUnlocked(const CharacterRow& character, const std::string& mode);

}  // namespace tharn::server
