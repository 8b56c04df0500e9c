// The rank and stars that a PvE rating earns.
#pragma once

#include <string>

namespace tharn {

struct TextKeys;

struct Rank {
  std::string name;
  int stars = 0;
  int rankIndex = 0;  // the step of its colour in Cst::MASTERY_COLOR
  int currentEloInStar = 0;
  int totalEloNeededForNextStar = 0;
};

// With `firstletter` the name is cut down to its initial.
Rank RankAndStar(int pveElo, const TextKeys& texts, bool firstletter = false);

}  // namespace tharn
