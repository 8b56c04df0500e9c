// A game from its registration to its rewards.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string CreateGame(Call& call);
std::string CreateGuardianLoots(Call& call);
std::string CreateDemonLoots(Call& call);
std::string ListArenaBots(Call& call);
std::string AbandonGame(Call& call);
std::string EndGame(Call& call);
std::string SkipTharn(Call& call);

}  // namespace tharn::server
