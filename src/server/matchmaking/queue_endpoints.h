// The requests of players who look for partners.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string CountAvailablePlayers(Call& call);
std::string DescribeLobby(Call& call);
std::string QueueForOpenGame(Call& call);
std::string QueueForGroup(Call& call);
std::string OfferWaitingGroup(Call& call);
std::string CloseOpenGame(Call& call);

}  // namespace tharn::server
