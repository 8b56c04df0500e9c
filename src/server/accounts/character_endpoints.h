// Managing one's own characters, and looking at other people's.
#pragma once

#include <string>

#include "server/accounts/accounts.h"

namespace tharn::server {

struct Call;

std::string CreateExtraCharacter(Call& call);
std::string SwitchCharacter(Call& call);
std::string DeleteCharacter(Call& call);
std::string IncreaseDifficulty(Call& call);
std::string InspectPlayer(Call& call);
std::string DescribePlayer(Call& call);

// A character with the form's "username", which must be valid and free, and its "skin".
CharacterRow NewCharacterFromForm(Call& call);

}  // namespace tharn::server
