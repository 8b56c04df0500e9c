// How pets are born and grow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/pet_data.h"

namespace tharn {
class Random;
}

namespace tharn::server {

PetData MakeEgg(Random& random, std::string_view kind, int tier);
// One of the seven ordinary kinds, at tier 1.
PetData RollShopEgg(Random& random);
PetData BreedEgg(Random& random, const PetData& mother, const PetData& father);

// Adds XP and rolls what each new level teaches. The gains are added to the pet's report
// (`levelup`, `newSkill`, ...).
void GrowPet(Random& random, PetData& pet, int xp, const std::vector<std::string>& parentSkills);

std::vector<std::string> SkillsOf(const PetData& pet);

}  // namespace tharn::server
