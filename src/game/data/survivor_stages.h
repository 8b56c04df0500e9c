// The stages of a survivor run: who may guard each, and what its demons do meanwhile. The server
// judges a run's reports by them.
#pragma once

#include <string_view>
#include <vector>

#include "game/data/tharns.h"

namespace tharn {

// What becomes of the demon waves while a stage's guardians fight.
struct SurvivorDemons {
  bool heldBack = false;
  float reduce = 1;
};

struct SurvivorStage {
  SurvivorDemons demons;
  GuardianGroup pool;
  int picks = 1;
  std::vector<int> notFromStages{};  // whoever fought in those is left out of the pool
  GuardianGroup always{};

  // How many guardians come at the most.
  int MostGuardians() const;
  bool MayHave(std::string_view guardian) const;
};

// Stages count from 1; throws for one that the run does not have.
const SurvivorStage& SurvivorStageNumber(int stage);

}  // namespace tharn
