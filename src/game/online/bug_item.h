// One row of the bug board, with its vote buttons.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/data/community_records.h"

namespace tharn {

class Label;
class OnClick;

// "07.03.2025" for a date of the web API; empty for anything else.
std::string DayOf(std::string_view date);

class BugItem : public Component {
 public:
  enum Vote { kDown = -1, kUp = 1, kNotFixed = 2 };

  BugsData data;
  Ref<Label> title;        // of a fixed bug
  Ref<Label> description;  // of an open one
  Ref<OnClick> votePlus, voteMinus, voteNotFixed;

  void Output(const BugsData& bug);
  Routine VoteForBug(int vote);
};

}  // namespace tharn
