// Leaderboards and past results.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string ListTharnResults(Call& call);
std::string ListSurvivorRuns(Call& call);
std::string ListRanks(Call& call);

}  // namespace tharn::server
