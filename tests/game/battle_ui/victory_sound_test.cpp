/*
 * Checks which sound a victory plays, given the mode, the level and the names of the killed, with
 * an empty name for silence.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/battle_ui/end_stage_screen.h"

namespace tharn {
namespace {

TEST(VictorySound, TheLastLevelOfAnActOrOfATableIsCelebrated) {
  const std::vector<std::string> none;
  const std::vector<std::string> glacius{"Cerberus", "Glacius"};
  const std::vector<std::string> luci{"Luci"};
  struct Case {
    std::string_view mode;
    int tier;
    // Only a reference, so the lists above must outlive the table.
    const std::vector<std::string>& killed;
    std::string_view sound;
  };
  // An act's last level outranks a kill: Luci at 65 gives "end_act", but at 3 "triumph2" in
  // competitive and "triumph" in the arena.
  const Case cases[] = {
      {"tharn", 4, none, ""},
      {"tharn", 5, none, "levelup"},
      {"tharn", 64, none, ""},
      {"tharn", 65, glacius, "end_act"},
      {"competitive", 65, luci, "end_act"},
      {"arena", 65, none, "end_act"},
      {"draft", 9, none, "end_act"},
      {"draft", 8, none, ""},
      {"competitive", 3, luci, "triumph2"},
      {"arena", 3, luci, "triumph"},
      {"survivor", 1, glacius, "triumph2"},
      {"arena", 1, none, "triumph"},
      {"normal", 1, none, ""},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(VictorySound(each.mode, each.tier, each.killed), each.sound)
        << each.mode << " " << each.tier;
  }
}

}  // namespace
}  // namespace tharn
