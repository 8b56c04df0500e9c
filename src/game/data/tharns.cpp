/*
 * Builds the level tables and answers questions about a player's progress through them. Small
 * builders each fill in the fields that one kind of level needs, and Levels, Survival and
 * Competitive combine them into the three members of Tharns. A level's place in `list` is its
 * number, on which Level and the two progress queries rely. Those queries share First, which cuts
 * the list down to the levels that count. Building a Tharns makes all the tables anew, while
 * BuiltIn keeps a single one for everybody.
 */
#include "game/data/tharns.h"

#include <algorithm>
#include <span>

#include "base/lists.h"
#include "base/maths.h"
#include "base/random.h"

namespace tharn {
namespace {

using Guardian = GuardianGroup::Entry;
using DemonWeights = OrderedMap<std::string, float>;

constexpr const char* kBlueSpider = "blue_spider";
constexpr const char* kRedSpider = "eye_spider_red";
constexpr const char* kScorpion = "scorpion";
constexpr const char* kWasp = "wasp";

// The value that `howManyWaves` takes for waves without a set number.
constexpr int kEndless = -1;
constexpr float kUsualGuardianTimer = 40;

// Puts each guardian in a group of its own, so that they enter one after another. A single group
// with two entries would bring both at once. The order of the arguments is the order of entry.
std::vector<GuardianGroup> OneByOne(std::initializer_list<Guardian> guardians) {
  std::vector<GuardianGroup> groups;
  for (const Guardian& guardian : guardians) groups.push_back({guardian});
  return groups;
}

// The common base of everything with demons. It sets no win condition and no tier, which is how
// the presets keep theirs empty and 0.
Tharn Waves(DemonWeights demons, int waves, int perWave, float secondsApart) {
  Tharn level;
  level.demons = std::move(demons);
  level.howManyWaves = waves;
  level.howManyDemons = perWave;
  level.demon_spawn_timer = secondsApart;
  return level;
}

// Without `secondsApart` the waves are not timed.
Tharn Demons(DemonWeights demons, int waves, int perWave, float secondsApart = 0) {
  // The level is won by the demons, so `waves` should be a real count here and not kEndless. Level
  // 11, for instance, has 21 waves of one wasp, 1.3 seconds apart: 21 demons in all.
  Tharn level = Waves(std::move(demons), waves, perWave, secondsApart);
  level.guardian_spawn_timer = kUsualGuardianTimer;
  level.winCondition = "demons";
  return level;
}

// The endless wave count has no effect on its own, because the level has no demons yet. It matters
// to Escorted, which starts from this level and adds them.
Tharn Guardians(std::initializer_list<Guardian> guardians,
                float secondsApart = kUsualGuardianTimer) {
  Tharn level;
  level.guardians = OneByOne(guardians);
  level.guardian_spawn_timer = secondsApart;
  level.howManyWaves = kEndless;
  level.winCondition = "guardians";
  return level;
}

// A guardian whose demons keep coming until it is dead.
Tharn Escorted(Guardian guardian, const char* demon, int perWave) {
  // Keeps the endless waves and the "guardians" win condition that Guardians sets, so the demons
  // do not run out and killing them does not win the level. The weight 1 stands alone, so there is
  // just one kind.
  Tharn level = Guardians({std::move(guardian)});
  level.demons = {{demon, 1}};
  level.howManyDemons = perWave;
  level.demon_spawn_timer = 20;
  return level;
}

// The order of the rows is the numbering. A row put in the middle shifts the number of each later
// level, and with it what a stored progress count means; the numbers in the margin are only
// comments and have to be corrected by hand.
std::vector<Tharn> Levels() {
  // clang-format off
  std::vector<Tharn> levels{
      /*  1 */ Demons({{kBlueSpider, 1}}, 2, 4),
      /*  2 */ Demons({{kWasp, 1}}, 3, 4),
      /*  3 */ Demons({{kRedSpider, 1}}, 3, 3),
      /*  4 */ Demons({{kBlueSpider, 1}}, 3, 8),
      /*  5 */ Guardians({{"Cerberus", 1}}),
      /*  6 */ Demons({{kRedSpider, 1}}, 2, 6, 20),
      /*  7 */ Demons({{kWasp, 1}}, 3, 5),
      /*  8 */ Demons({{kBlueSpider, 0.7f}, {kRedSpider, 0.3f}}, 2, 8),
      /*  9 */ Guardians({{"Cerberus", 2}}),
      /* 10 */ Guardians({{"Phlegyas", 1}}),
      /* 11 */ Demons({{kWasp, 1}}, 21, 1, 1.3f),
      /* 12 */ Demons({{kBlueSpider, 1}}, 2, 14),
      /* 13 */ Escorted({"Cerberus", 2}, kBlueSpider, 4),
      /* 14 */ Guardians({{"Phlegyas", 2}}),
      /* 15 */ Guardians({{"Nimrod", 1}}),
      /* 16 */ Demons({{kRedSpider, 1}}, 17, 1, 2),
      /* 17 */ Guardians({{"Cerberus", 2}, {"Phlegyas", 2}}),
      /* 18 */ Demons({{kRedSpider, 0.4f}, {kWasp, 0.6f}}, 5, 10, 15),
      /* 19 */ Guardians({{"Cerberus", 3}}),
      /* 20 */ Guardians({{"Nimrod", 2}}),
      /* 21 */ Guardians({{"Medusa", 1}}),
      /* 22 */ Demons({{kScorpion, 1}}, 3, 6, 30),
      /* 23 */ Guardians({{"Nimrod", 2}, {"Phlegyas", 2}}, 35),
      /* 24 */ Guardians({{"Phlegyas", 3}}),
      /* 25 */ Demons({{kBlueSpider, 0.65f}, {kScorpion, 0.35f}}, 5, 10),
      /* 26 */ Escorted({"Nimrod", 2}, kRedSpider, 4),
      /* 27 */ Guardians({{"Medusa", 2}}),
      /* 28 */ Guardians({{"Minos", 1}}),
      /* 29 */ Demons({{kWasp, 0.6f}, {kScorpion, 0.4f}}, 5, 10),
      /* 30 */ Escorted({"Phlegyas", 3}, kWasp, 3),
      /* 31 */ Guardians({{"Medusa", 2}, {"Cerberus", 3}}, 0),
      /* 32 */ Guardians({{"Minos", 1}, {"Medusa", 2}}, 15),
      /* 33 */ Demons({{kRedSpider, 0.5f}, {kWasp, 0.5f}}, 30, 2, 1.5f),
      /* 34 */ Guardians({{"Cerberus", 3}, {"Phlegyas", 3}}, 0),
      /* 35 */ Guardians({{"Scutarius", 1}}),
      /* 36 */ Demons({{kRedSpider, 0.4f}, {kBlueSpider, 0.6f}}, 4, 15, 20),
      /* 37 */ Guardians({{"Phlegyas", 3}, {"Medusa", 2}}, 0),
      /* 38 */ Guardians({{"Minos", 2}, {"Nimrod", 2}}, 0),
      /* 39 */ Guardians({{"Cerberus", 3}, {"Medusa", 2}, {"Minos", 2}}, 35),
      /* 40 */ Guardians({{"Medusa", 2}, {"Scutarius", 1}}, 0),
      /* 41 */ Guardians({{"Phlegyas", 3}, {"Minos", 2}}, 0),
      /* 42 */ Guardians({{"Scutarius", 1}, {"Phlegyas", 3}}, 20),
      /* 43 */ Guardians({{"Minos", 2}, {"Cerberus", 3}}, 0),
      /* 44 */ Guardians({{"Laminex", 1}}),
      /* 45 */ Demons({{kScorpion, 0.4f}, {kWasp, 0.6f}}, 5, 16, 20),
      /* 46 */ Guardians({{"Scutarius", 2}, {"Medusa", 3}}, 10),
      /* 47 */ Guardians({{"Nimrod", 3}, {"Phlegyas", 3}}, 0),
      /* 48 */ Guardians({{"Laminex", 1}, {"Cerberus", 4}}, 15),
      /* 49 */ Demons({{kRedSpider, 1}}, 30, 3, 2),
      /* 50 */ Guardians({{"Scutarius", 2}, {"Laminex", 1}}, 0),
      /* 51 */ Guardians({{"Medusa", 3}, {"Minos", 3}}, 0),
      /* 52 */ Guardians({{"Cerberus", 4}, {"Scutarius", 3}}, 16),
      /* 53 */ Guardians({{"Laminex", 2}, {"Cerberus", 4}, {"Nimrod", 4}}, 30),
      /* 54 */ Guardians({{"Glacius", 1}}),
      /* 55 */ Guardians({{"Phlegyas", 4}, {"Cerberus", 4}}, 0),
      /* 56 */ Guardians({{"Minos", 3}, {"Medusa", 4}, {"Phlegyas", 4}}, 20),
      /* 57 */ Demons({{kBlueSpider, 0.5f}, {kWasp, 0.5f}}, 50, 4, 1.5f),
      /* 58 */ Guardians({{"Laminex", 2}, {"Scutarius", 3}, {"Nimrod", 4}}, 25),
      /* 59 */ Guardians({{"Minos", 3}, {"Cerberus", 5}}, 0),
      /* 60 */ Demons({{kRedSpider, 0.5f}, {kScorpion, 0.5f}}, 40, 3, 1.7f),
      /* 61 */ Guardians({{"Phlegyas", 4}, {"Nimrod", 4}}, 0),
      /* 62 */ Guardians({{"Cerberus", 5}, {"Laminex", 2}, {"Medusa", 4}}, 25),
      /* 63 */ Guardians({{"Minos", 3}, {"Laminex", 2}}, 0),
      /* 64 */ Guardians({{"Medusa", 4}, {"Scutarius", 3}, {"Nimrod", 4}, {"Minos", 3}}, 25),
      /* 65 */ Guardians({{"Luci", 1}}),
  };
  // clang-format on
  for (int tier = 0; Tharn & level : levels) {
    // Raised before it is stored, so the first level gets 1 and 0 remains for presets.
    level.tier = ++tier;
    level.nearBorders = true;
  }
  return levels;
}

// An endless preset of 10 demons every 20 seconds, whose four weights add up to 1. Guardians
// follow 10 seconds apart, where other levels mostly take 40. Two of them have tier 0, which is a
// real entry and differs from the -1 that TierThisGuardian gives for none.
Tharn Survival() {
  Tharn level = Waves({{kBlueSpider, 0.3f}, {kScorpion, 0.15f}, {kRedSpider, 0.3f}, {kWasp, 0.25f}},
                      kEndless, 10, 20);
  level.guardians = OneByOne({{"Cerberus", 2},
                              {"Phlegyas", 2},
                              {"Medusa", 1},
                              {"Nimrod", 1},
                              {"Minos", 1},
                              {"Scutarius", 0},
                              {"Laminex", 0}});
  level.guardian_spawn_timer = 10;
  level.surviveTime = 3600;
  return level;
}

// One preset for each of the four kinds of demon, without guardians. They are told apart by their
// position only, so the order counts.
std::vector<Tharn> Competitive() {
  return {
      Waves({{kBlueSpider, 1}}, kEndless, 3, 8),
      Waves({{kScorpion, 1}}, kEndless, 1, 20),
      Waves({{kRedSpider, 1}}, kEndless, 1, 15),
      Waves({{kWasp, 1}}, kEndless, 2, 14),
  };
}

// The clamp makes any progress count usable: -1 gives no levels and 100 gives all 65, where
// first() with more than the size would be undefined behaviour. The span only points into
// `levels`, so it must not outlive that vector.
std::span<const Tharn> First(const std::vector<Tharn>& levels, int count) {
  return std::span(levels).first(Clamp(count, 0, Count(levels)));
}

}  // namespace

Tharns::Tharns() : survival(Survival()), competitive(Competitive()), list(Levels()) {}

// Builds the whole table first and then shuffles the one list in place. Each group there holds a
// single guardian, so only the order of entry changes, not who comes together.
Tharns::Tharns(Random& random) : Tharns() { random.Shuffle(survival.guardians); }

// Built on the first call and never changed after it, so references to it and pointers from its
// Level stay valid.
const Tharns& Tharns::BuiltIn() {
  static const Tharns table;
  return table;
}

// Levels count from 1 and the vector from 0. The pointer leads into this object's own `list` and
// is good only as long as the object is.
const Tharn* Tharns::Level(int tier) const {
  return tier >= 1 && tier <= Count(list) ? &list[tier - 1] : nullptr;
}

// Looks at the first group of each level only. With a progress of 48, "Cerberus" gives 3: it has
// tier 4 in level 48, but enters second there, behind Laminex. At 52, where it leads with tier 4,
// the answer becomes 4.
int Tharns::TierThisGuardian(int tharnProgress, std::string_view guardianName) const {
  int highest = -1;
  for (const Tharn& level : First(list, tharnProgress)) {
    // Demon levels have no guardians, and front() on an empty vector is undefined.
    if (level.guardians.empty()) continue;
    highest = std::max(highest, level.guardians.front().Get(guardianName, -1));
  }
  return highest;
}

// Unlike TierThisGuardian, this goes through every group, so those who enter later count too. A
// progress of 15 gives Cerberus, Phlegyas, Nimrod; below 5 the list is empty.
std::vector<std::string> Tharns::UnlockedGuardians(int tharnProgress) const {
  std::vector<std::string> names;
  for (const Tharn& level : First(list, tharnProgress)) {
    for (const GuardianGroup& group : level.guardians) {
      for (const auto& [name, tier] : group) {
        // Guardians return at higher tiers, and only the first meeting may add the name.
        if (!Contains(names, name)) names.push_back(name);
      }
    }
  }
  return names;
}

}  // namespace tharn
