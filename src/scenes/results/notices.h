// What turns up over any page: a search for players, an invitation, the world boss's prize.
#pragma once

namespace tharn {

class LadderChecks;
class Object;
class SearchingBox;
class WBReward;

// All three start hidden.
SearchingBox& BuildSearchingBox(Object& parent);
LadderChecks& BuildLadderChecks(Object& parent);
WBReward& BuildWBReward(Object& parent);

}  // namespace tharn
