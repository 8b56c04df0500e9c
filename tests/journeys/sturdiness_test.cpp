// A player on a new account who presses anything at random, across the menus, into battles and
// back, for some simulated minutes. A fault in a callback fails the test, and so does a screen
// without an exit.
//
// A longer round is there on request, for seeds from one to another and minutes each:
//   THARN_WANDER=1-50:20 build/sanitize/bin/game_tests --gtest_filter='Wandering.OnRequest'
// and THARN_WANDER_SPOILED=1-50:20 the same on a line whose answers go wrong.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "base/strings.h"
#include "engine/platform/web_client.h"
#include "engine/text/typesetter.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/show_player.h"
#include "journeys/stage_journey.h"
#include "rooms/service/service.h"
#include "server/api/api.h"
#include "server/storage/database.h"
#include "support/game/community.h"
#include "support/game/results_walk.h"
#include "support/game/wanderer.h"
#include "support/heap.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// A player with every mode open, gold to spend, things to wear and sell, and a pet to feed.
// An account's first character has the account's id.
void Endow(server::Database& db, int accountId) {
  seed::Veteran(db, accountId);
  seed::Gold(db, accountId, 2'000'000);
  for (const char* slot : {"helm", "boots", "weapon", "necklace"})
    seed::Equipment(db, accountId, slot, 60);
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

// One player plays games in a row, in every mode that can be started alone, winning and losing,
// and back in the menu after each nothing is left over: no more objects or routines in the client,
// no more heap outside the database, nothing more in what the server and the room service keep in
// memory. The database grows, as games are stored, and so do the bag and the sheet that shows it.
//
// What a cache keeps may grow while each mode is played a first time, so the mark is the most after
// any game of the first round. The longer run is there on request:
//   THARN_GAMES_IN_A_ROW=50 build/sanitize/bin/game_tests --gtest_filter='GamesInARow.*'
class GamesInARow : public StageJourney {
 protected:
  // The main character plays the new progression; the second one the Tharn levels.
  static constexpr const char* kSurvivorHero = "Ada";
  static constexpr const char* kTharnHero = "Brannoch";

  struct Game {
    const char* hero;
    std::string_view mode;
    bool won;
  };
  // Training is ended by its button, and neither won nor lost.
  static constexpr std::array<Game, 7> kRound{{
      {kSurvivorHero, "survivor", true},
      {kSurvivorHero, "training", false},
      {kSurvivorHero, "draft", true},
      {kSurvivorHero, "survivor", false},
      {kSurvivorHero, "draft", false},
      {kTharnHero, "tharn", true},
      {kTharnHero, "tharn", false},
  }};

  // What the heap may still take after the first round: some slack for what happens to be in use,
  // and for each game the items won, which the client's copy of the account keeps, the figures of
  // the enemies first met on a higher Tharn level (about 8 KB a level), and the allocator's own
  // share of the rows that the database adds.
  static constexpr int64_t kHeapSlack = 64 * 1024;
  static constexpr int64_t kHeapPerGame = 3 * 1024;
  // A statement is prepared when its branch first runs, and a later game may take one that the
  // first round did not: the first artifact found, say.
  static constexpr size_t kNewStatements = 4;

  // Everything that should stay flat, after a game.
  struct Left {
    int objects = 0, routines = 0, requests = 0;
    int64_t heap = 0;
    server::Api::Holdings server;
    size_t peers = 0, rooms = 0, tickets = 0, remembered = 0;

    std::string Describe() const {
      return fmt::format(
          "client: {} objects, {} routines, {} requests, {} bytes of heap; server: {} players, {} "
          "matches, {} logins, {} throttled, {} statements; rooms: {} peers, {} rooms, {} "
          "tickets, {} remembered",
          objects, routines, requests, heap, server.players, server.matches, server.verifiedLogins,
          server.throttledGuessers, server.statements, peers, rooms, tickets, remembered);
    }
  };

  // With a full page of the bag, so that the icons of what the games bring go on later pages.
  Gamer& Hero() {
    Gamer& gamer = Champion(kSurvivorHero);
    for (int item = 0; item < ShowPlayer::itemsPerPage; ++item)
      seed::Equipment(party.Storage(), gamer.User().main_id, "helm", 20 + item);
    const int tharnHero = AddCharacter(party, gamer, kTharnHero);
    seed::Tharns(party.Storage(), tharnHero, 54);
    seed::Strong(party.Storage(), tharnHero);
    return gamer.Refresh();
  }

  static void PlayAs(Gamer& gamer, const std::string& hero) {
    if (gamer.User().username == hero) return;
    OpenPage(gamer, "Characters").Tap(Target(hero).In("Hero"));
    gamer.WaitUntil([&] { return gamer.User().username == hero && gamer.Find<ShowPlayer>(); });
  }

  static void Play(Gamer& gamer, const Game& game) {
    PlayAs(gamer, game.hero);
    if (game.mode == "draft") return PlayDraftLevel(gamer, game.won);
    StageManager& stage = TapIntoBattle(gamer, std::string(game.mode));
    gamer.Wait(2);
    if (game.mode == "training") {
      gamer.WaitToTap(stage.ui->readyToChooseButton).Tap(stage.ui->readyToChooseButton);
      WaitForResults(gamer);
    } else {
      DecideBattle(gamer, game.won);
    }
    WalkToMenu(gamer);
  }

  // The page of a draft that goes on shows its character; a new one has its cards chosen first.
  static void PlayDraftLevel(Gamer& gamer, bool won) {
    TapMode(gamer, "draft");
    const auto startLevel = [&] { return gamer.Find<ShowPlayer>()->startTharnButton; };
    gamer.WaitUntil([&] { return gamer.CanTap("Start mode") || gamer.CanTap(startLevel()); });
    if (gamer.CanTap("Start mode")) {
      gamer.Tap("Start mode");
      PickDraftCards(gamer);
    }
    gamer.WaitToTap(startLevel()).Tap(startLevel());
    WaitForBattle(gamer);
    gamer.Wait(2);
    DecideBattle(gamer, won);
    WalkResults(gamer);
    gamer.Tap(Target(gamer.Do([] { return Texts::Instance().backToMenu; })));
    gamer.WaitForMenu();
  }

  static int CountWithin(const Object& object) {
    int count = 1;
    for (const Object* child : object.Children()) count += CountWithin(*child);
    return count;
  }

  // Objects, less the entries that show the account as it stands: the bag's page, and the enemies
  // of the next Tharn level.
  static int ObjectsOutsideTheSheet(Gamer& gamer) {
    int objects = gamer.world.ObjectCount();
    for (const Ref<ShowPlayer>& sheet : gamer.world.FindAll<ShowPlayer>(Search::All)) {
      for (const Ref<Object>& list : {sheet->itemSlotsGrid, sheet->showUpcomingEnemies}) {
        objects -= CountWithin(*list) - 1;
      }
    }
    return objects;
  }

  // The heap is counted without the layouts that the typesetter keeps for reuse, up to a thousand
  // recent texts, a few hundred bytes each.
  Left Measure(Gamer& gamer) {
    // What the test's own link records of each request is no part of the game.
    gamer.web.sent.clear();
    gamer.world.Use<Typesetter>().ForgetRecent();
    rooms::Service& rooms = party.RoomService();
    return {.objects = ObjectsOutsideTheSheet(gamer),
            .routines = gamer.world.RoutineCount(),
            .requests = gamer.world.Use<WebClient>().PendingCount(),
            .heap = static_cast<int64_t>(HeapInUse()) -
                    static_cast<int64_t>(server::Database::MemoryInUse()),
            .server = party.Server().Held(),
            .peers = rooms.PeerCount(),
            .rooms = rooms.RoomCount(),
            .tickets = rooms.TicketCount(),
            .remembered = rooms.RememberedCount()};
  }

  static Left Most(std::span<const Left> games) {
    Left most = games.front();
    for (const Left& left : games) {
      most.objects = std::max(most.objects, left.objects);
      most.routines = std::max(most.routines, left.routines);
      most.heap = std::max(most.heap, left.heap);
      most.server.statements = std::max(most.server.statements, left.server.statements);
      most.remembered = std::max(most.remembered, left.remembered);
    }
    return most;
  }

  // `games` since the mark.
  static void ExpectNoMore(const Left& left, const Left& mark, int64_t games) {
    EXPECT_LE(left.objects, mark.objects);
    EXPECT_LE(left.routines, mark.routines);
    EXPECT_EQ(left.requests, 0);
    EXPECT_LE(left.heap, mark.heap + kHeapSlack + games * kHeapPerGame);
    EXPECT_EQ(left.server.players, mark.server.players);
    EXPECT_EQ(left.server.matches, 0u);
    EXPECT_EQ(left.server.verifiedLogins, mark.server.verifiedLogins);
    EXPECT_EQ(left.server.throttledGuessers, 0u);
    EXPECT_LE(left.server.statements, mark.server.statements + kNewStatements);
    // One connection, in the room of its menu.
    EXPECT_EQ(left.peers, 1u);
    EXPECT_EQ(left.rooms, 1u);
    EXPECT_EQ(left.tickets, 0u);
    EXPECT_LE(left.remembered, mark.remembered);
  }
};

TEST_F(GamesInARow, LeaveNothingBehind) {
  const char* asked = std::getenv("THARN_GAMES_IN_A_ROW");
  const size_t games = asked ? std::stoul(asked) : 3 * kRound.size();
  ASSERT_GT(games, kRound.size());
  Gamer& hero = Hero();
  std::vector<Left> left;
  left.reserve(games);
  std::optional<Left> mark;
  for (size_t game = 0; game < games; ++game) {
    const Game& played = kRound[game % kRound.size()];
    SCOPED_TRACE(fmt::format("game {}: {} as {}", game + 1, played.mode, played.hero));
    Play(hero, played);
    hero.Wait(2);
    left.push_back(Measure(hero));
    if (asked) fmt::print("after game {}: {}\n", game + 1, left.back().Describe());
    if (mark) ExpectNoMore(left.back(), *mark, std::ssize(left) - std::ssize(kRound));
    if (left.size() == kRound.size()) mark = Most(left);
  }
  ExpectNoTrouble(hero);
}

}  // namespace
}  // namespace tharn
