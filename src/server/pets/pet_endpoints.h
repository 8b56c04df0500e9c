// Feeding and breeding.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string FeedPet(Call& call);
std::string FeedAllPets(Call& call);
std::string BreedPets(Call& call);

}  // namespace tharn::server
