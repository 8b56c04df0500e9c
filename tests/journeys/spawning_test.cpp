// Who comes to a fight: the waves of a level, the arena's bots, and the loot that a game may drop.
#include "base/lists.h"
#include "base/strings.h"
#include "game/stage/game_timer.h"
#include "journeys/stage_journey.h"
#include "support/seeding.h"

namespace tharn {
namespace {

class Spawning : public StageJourney {};

// In a shared game the demons of a wave join the fight a round trip after the master made them.
// The first wave counts only once more than a fifth of it stands, endless level or not, and the
// clock to the next starts from then.
TEST_F(Spawning, AnEndlessLevelCountsItsFirstWaveOnceAFifthOfItStands) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  host.roomLink->quality = {.delay = 0.15};
  party.Join(host, guest);
  host.Do([] { GameModes::Instance()->StartGame("survival"); });
  int standing = 0;
  int fifth = 0;
  party.RunUntil(
      [&] {
        const Ref<StageManager> stage = StageOf(host);
        if (!stage || stage->num_demon_waves_spawned == 0) return false;
        standing = Count(stage->game->demons);
        fifth = stage->tharn.howManyDemons / 5;
        return true;
      },
      60);
  ASSERT_GT(fifth, 0);
  EXPECT_GT(standing, fifth);
}

// Level 39 sends three groups 35 s apart. The clock to the second allows 3 s more for the loading,
// and none runs to the last, after which nothing comes.
TEST_F(Spawning, TheClockCountsDownToEachGroupButTheFirst) {
  Gamer& ada = party.NewPlayer("Ada", {.endow = [this](int id) {
                                 seed::Tharns(party.Storage(), id, 38);
                                 party.Storage().Run(
                                     "UPDATE characters SET maxHealth = 100000 WHERE id = ?", id);
                               }});
  ada.Do([] { GameModes::Instance()->StartGame("tharn"); });
  std::vector<float> clocks;
  float last = 0;
  party.RunUntil(
      [&] {
        const Ref<StageManager> stage = StageOf(ada);
        if (!stage || !stage->ui->gameTimer->started) return false;
        const float now = stage->ui->gameTimer->timeRemaining;
        if (now > last) clocks.push_back(now);
        last = now;
        return stage->num_guardians_spawned == 3;
      },
      120);
  ASSERT_EQ(clocks.size(), 2u);
  EXPECT_NEAR(clocks[0], 38, 0.1);
  EXPECT_NEAR(clocks[1], 35, 0.1);
}

// Fewer bots than asked for, or an id that is no number, leaves the arena as it stands.
TEST_F(Spawning, TheArenaTakesTheBotsThatTheServerGives) {
  struct Case {
    const char* name;
    std::function<std::string(const std::vector<std::string>&)> answer;
    size_t fighters;
  };
  const std::vector<Case> cases{
      {"two of three", [](const auto& ids) { return ids[0] + "," + ids[1]; }, 3},
      {"a word between", [](const auto& ids) { return ids[0] + ",bot," + ids[1]; }, 2},
  };
  int round = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Gamer& ada = Champion(Fill("Ada{0}", ++round));
    ada.web.tamper["arena_get_bots"] = [&](Answer& answer) {
      answer.text = each.answer(Split(answer.text, ','));
    };
    const StageManager& stage = TapIntoBattle(ada, "arena");
    EXPECT_EQ(stage.game->players.size(), each.fighters);
    EXPECT_EQ(ada.web.SentTo("arena_get_bots").size(), 1u);
    party.Quit(ada);
  }
}

// The loot that the server allows grows with each further grant, and only a new game's list
// replaces it. An answer that is no list changes nothing.
TEST_F(Spawning, TheLootOfAGameGrowsWithEachGrant) {
  Gamer& ada = Champion("Ada", 4);
  StageManager& stage = StartBattle(ada, "tharn");
  const std::vector<LootData> granted = stage.potentialLoots.list;
  ASSERT_FALSE(granted.empty());

  ada.Do([&] { stage.StartRoutine(stage.CreateDemonLoots()); });
  ada.WaitUntil([&] { return stage.potentialLoots.list.size() > granted.size(); });
  const std::vector<LootData> grown = stage.potentialLoots.list;
  for (size_t i = 0; i < granted.size(); ++i) EXPECT_EQ(grown[i].id, granted[i].id) << i;
  const WebLink::Sent asked = ada.web.SentTo("create_demon_loots").at(0);
  EXPECT_EQ(asked.Field("game_mode"), "tharn");
  EXPECT_EQ(asked.Field("game_id"), ToText(stage.gameid));

  // The server has no more to give in this game.
  ada.Do([&] { stage.StartRoutine(stage.CreateDemonLoots()); });
  ada.WaitUntil([&] { return ada.web.SentTo("create_demon_loots").size() == 2; }).Wait(1);
  EXPECT_EQ(stage.potentialLoots.list.size(), grown.size());

  ada.Do([&] { stage.PotentialLoots("not a list", true); });
  EXPECT_EQ(stage.potentialLoots.list.size(), grown.size());
  ada.Do([&] { stage.PotentialLoots(ToJson(Loots{{grown[0]}}), true); });
  ASSERT_EQ(stage.potentialLoots.list.size(), 1u);
  EXPECT_EQ(stage.potentialLoots.list[0].id, grown[0].id);
}

}  // namespace
}  // namespace tharn
