// What the results have to say about a game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tharn {

struct PetData;
struct UserData;
struct UserRewards;

struct Verdict {
  std::string headline;
  std::string details;  // either may be empty
};

// The words beside the podiums.
Verdict JudgeGame(const UserRewards& rewards, const UserData& account, std::string_view mode,
                  bool won, bool skipped);

bool HasJustHatched(const PetData& pet);
// What the pets' new levels have brought, one after the other; empty without any.
std::string PetNews(const std::vector<PetData>& pets);

}  // namespace tharn
