// An account's pets as they are stored.
#pragma once

#include <vector>

#include "game/data/pet_data.h"

namespace tharn::server {

struct Call;

// Refuses the request unless the pet is the caller's.
PetData OwnPet(Call& call, int id);
// Equipped when a slot is free, so that an egg gains from the very next game.
void GivePet(Call& call, int accountId, PetData pet);
// With a `subslot` of -1, into the first free slot, or else in place of the last pet.
void EquipPet(Call& call, const PetData& pet, int subslot);

// Adds the XP and stores the pet, whose new levels the next account record reports.
void GainPetXp(Call& call, PetData& pet, int xp);
// For the equipped pets after a game. What they gained is in the result, and not reported again.
std::vector<PetData> RewardPets(Call& call, int accountId, int xp);
// Lets the hours that have passed warm the caller's eggs and empty the bowls of equipped pets.
void AgePets(Call& call);

}  // namespace tharn::server
