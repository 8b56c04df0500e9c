// Where a game is played and who comes to fight it. Nothing here needs a scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "game/data/survivor_stages.h"
#include "game/data/tharns.h"

namespace tharn {

class Random;
struct UserData;

// Starting a game

std::string ChooseMap(std::string_view mode, const UserData& user, Random& random);
// The fewer players there are to wait for, the sooner a competitive game begins; with many, the
// room soon fills.
int PreGameSeconds(int availablePlayers);

// Demons

// The weights must not be empty.
const std::string& PickByWeight(const OrderedMap<std::string, float>& weights, Random& random);
// 1 for an ordinary demon, 2 for an elite and 3 for the strongest.
int DemonEliteRandom(Random& random);

struct DemonWave {
  std::string kind;
  int count = 0;
};
DemonWave WaitingWave(Random& random);
DemonWave WorldWave(int players, Random& random);
// `reduce` divides the size.
DemonWave SurvivorWave(int stage, int wavesSoFar, int players, float reduce, Random& random);
// Whether demons go on coming once a competitive game's guardians are there.
bool KeepsWaitingDemons(int averageElo, int players);

// Guardians

// The two bosses are rarer than the rest. Cerberus steps in when nobody is left.
std::string PickGuardian(const std::vector<std::string>& candidates, Random& random);
int CompetitiveTier(std::string_view guardian, int averageElo, bool oldSystem);
GuardianGroup::Entry PickWorldGuardian(Random& random);

// Survivor runs

// Stages count from 1; these two throw for one that the run does not have.
SurvivorDemons DemonsDuringStage(int stage);
// With their tiers before the run's heat is added. `earlier` is who fought in each stage so far; a
// stage found there keeps the guardians it was given, for a master who chose them and left before
// they came.
GuardianGroup PickSurvivorGuardians(int stage,
                                    const OrderedMap<int, std::vector<std::string>>& earlier,
                                    Random& random);

}  // namespace tharn
