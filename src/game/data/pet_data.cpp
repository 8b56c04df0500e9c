/*
 * Turns a pet's XP into a level and works out the odds for breeding and learning. Threshold is the
 * one source for the XP curve, so GetLevel and GetXpForLevel agree, and the learning odds build on
 * GetLevel.
 */
#include "game/data/pet_data.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/maths.h"

namespace tharn {
namespace {

constexpr int kHatchingXp = 200;

// Level 1 starts at 200, 2 at 400, 3 at 600 and 4 at 900. Working in double keeps the square from
// overflowing an int.
double Threshold(double level) { return level < 2 ? kHatchingXp : 300 + 50 * level * (level - 1); }

}  // namespace

int PetData::GetLevel() const {
  int reached = 0;
  while (xp >= Threshold(reached + 1)) ++reached;
  return reached;
}

int PetData::GetXpForLevel(int level) { return ToInt(Threshold(level)); }

std::array<float, 4> BreedingOdds(int levelPet1, int levelPet2, int tierPet1, int tierPet2) {
  const float gap = std::abs(static_cast<float>(tierPet1) - tierPet2);
  const float levels = static_cast<float>(levelPet1) + levelPet2;

  // The better outcomes take their share of the hundred first.
  const float plus3 = gap == 0 ? 0 : std::min(0.2f * levels + 2 * gap, 100.f);
  const float plus2 = std::min(10 * gap + 1 + levels, 100 - plus3);
  const float plus1 = std::min(5 * levels + 20 * gap + 5, 100 - plus3 - plus2);
  Log::Info("chancePlus1: {}, chancePlus2: {}, chancePlus3: {}", plus1, plus2, plus3);
  return {100 - plus3 - plus2 - plus1, plus1, plus2, plus3};
}

LearningPercentages CalculateLearningPercentages(const PetData& pet) {
  // Tier 3 at level 4 gives 15, halved to 7.5 while the third skill is the next to learn. A pet
  // without a first skill is certain to get one.
  const float chance = static_cast<float>(pet.tier) * (pet.GetLevel() + 1);
  const bool learnsThirdSkill = !pet.skill2.empty() && pet.skill3.empty();
  return {.newSkill = pet.skill1.empty() ? 100
                      : learnsThirdSkill ? chance / 2
                                         : chance,
          .parentSkill = pet.parent1 == -1 ? 0 : chance / 2};
}

}  // namespace tharn
