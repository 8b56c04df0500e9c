// A player on a new account who presses anything at random, across the menus, into battles and
// back, for some simulated minutes. A fault in a callback fails the test, and so does a screen
// without an exit.
//
// A longer round is there on request, for seeds from one to another and minutes each:
//   THARN_WANDER=1-50:20 build/sanitize/bin/game_tests --gtest_filter='Wandering.OnRequest'
// and THARN_WANDER_SPOILED=1-50:20 the same on a line whose answers go wrong.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/strings.h"
#include "journeys/stage_journey.h"
#include "support/game/results_walk.h"
#include "support/game/wanderer.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// A player with every mode open, gold to spend, things to wear and sell, and a pet to feed.
// An account's first character has the account's id.
void Endow(server::Database& db, int accountId) {
  seed::Veteran(db, accountId);
  seed::Gold(db, accountId, 2'000'000);
  for (const char* slot : {"helm", "boots", "weapon", "necklace"}) seed::Equipment(db, accountId, slot, 60);
  seed::Pet(db, accountId, "Cerberus", 3);
}

// Says how far it got. On a sound line nothing goes wrong that the game should report; on a
// spoiled one, reports are what it should make of the broken answers, and the player is a veteran,
// so that the answers of more requests go wrong.
std::string Wander(uint64_t seed, double minutes, Wanderer::Line line = Wanderer::Line::Slow) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  Party party{{.seed = seed, .frame = 1.f / 30}};
  PlayerOptions options;
  if (line == Wanderer::Line::Spoiled) options.endow = [&](int id) { Endow(party.Storage(), id); };
  Wanderer wanderer(party, party.NewPlayer("Wanderer", options), seed, line);
  wanderer.Roam(minutes * 60);
  if (line == Wanderer::Line::Slow) EXPECT_THAT(wanderer.Reports(), testing::IsEmpty());
  std::vector<std::string> spoiled;
  for (const auto& [endpoint, answers] : wanderer.Spoiled()) spoiled.push_back(endpoint);
  return fmt::format("seed {}: {} battles, {} restarts, broken answers from {}", seed,
                     wanderer.Battles(), wanderer.Restarts(), Join(spoiled, " "));
}

class Wandering : public testing::TestWithParam<uint64_t> {};

TEST_P(Wandering, LeadsNowhereWithoutAWayOn) { Wander(GetParam(), 3); }

TEST_P(Wandering, LeadsNowhereWithoutAWayOnWhenAnswersGoWrong) {
  fmt::print("{}\n", Wander(GetParam() + 10, 3, Wanderer::Line::Spoiled));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Wandering, testing::Values(4, 5, 6));

void WanderOnRequest(const char* variable, Wanderer::Line line) {
  const char* request = std::getenv(variable);
  if (!request) GTEST_SKIP() << variable << "=first-last:minutes asks for this round";
  uint64_t first = 0, last = 0;
  double minutes = 0;
  ASSERT_EQ(std::sscanf(request, "%lu-%lu:%lf", &first, &last, &minutes), 3) << request;
  for (uint64_t seed = first; seed <= last && !testing::Test::HasFailure(); ++seed)
    fmt::print("{}\n", Wander(seed, minutes, line));
}

TEST(Wandering, OnRequest) { WanderOnRequest("THARN_WANDER", Wanderer::Line::Slow); }

TEST(Wandering, OnRequestWhenAnswersGoWrong) {
  WanderOnRequest("THARN_WANDER_SPOILED", Wanderer::Line::Spoiled);
}

// What a cache keeps may grow during the first games, so the count after the third is the mark.
class GamesInARow : public StageJourney {};

TEST_F(GamesInARow, LeaveNothingBehindInTheMenu) {
  constexpr int kGames = 20, kSettled = 3;
  Gamer& ada = Champion("Ada");
  std::vector<int> objects, routines;
  for (int game = 0; game < kGames; ++game) {
    TapIntoBattle(ada, "survivor");
    ada.Wait(2);
    DecideBattle(ada, game % 2 == 0);
    WalkToMenu(ada);
    ada.Wait(2);
    objects.push_back(ada.world.ObjectCount());
    routines.push_back(ada.world.RoutineCount());
  }
  for (int game = kSettled; game < kGames; ++game) {
    EXPECT_LE(objects[game], objects[kSettled - 1]) << "after game " << game + 1;
    EXPECT_LE(routines[game], routines[kSettled - 1]) << "after game " << game + 1;
  }
}

}  // namespace
}  // namespace tharn
