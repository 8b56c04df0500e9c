// Rolls the levels of a draft and the cards offered between them, and builds the draft character
// from the cards that were taken.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/user_data.h"

namespace tharn {
class Random;
}

namespace tharn::server {

// The same seed gives the same path, which is how partners share one.
std::vector<DraftPath> RollDraftPath(std::uint64_t seed);

// Three cards for the draft character, which has `picksLeft` to make before its next level.
std::vector<DraftChoice> RollDraftCards(Random& random, const UserData& drafted, int picksLeft);

// Gives the character the slots and items that the cards stand for. Skill cards are passed over.
void WearDraftCards(UserData& drafted, const std::vector<DraftChoice>& cards);

}  // namespace tharn::server
