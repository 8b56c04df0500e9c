// What each of a unit's skills and pets achieved in a game, for the game server's statistics.
#pragma once

#include <vector>

#include "game/data/game_records.h"

namespace tharn {

class Character;

std::vector<SkillResults> FormatSkillResults(const Character& unit);

}  // namespace tharn
