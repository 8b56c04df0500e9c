// What turns up over any page: a search for players, an invitation, the world boss's prize.
#pragma once

namespace tharn {

class LadderChecks;
class Object;
class SearchingBox;
class WBReward;

// All three start hidden. The search's box keeps to the top right corner of the battle's screen.
SearchingBox& BuildSearchingBox(Object& parent);
// The search's icon, words and cancel button, laid into a row; `owner` carries the component,
// which shows and hides it. The menu keeps a compact one in its top bar, clear of the pages.
SearchingBox& BuildSearchingBar(Object& owner, Object& bar, bool compact);
LadderChecks& BuildLadderChecks(Object& parent);
WBReward& BuildWBReward(Object& parent);

}  // namespace tharn
