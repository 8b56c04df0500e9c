// The way from the end of a fight to the results: how long each kind of end lingers, how long the
// rewards are waited for, a survivor run's stage times, and whom a skipped level concerns.
#include "engine/scene/world.h"
#include "game/data/reward_records.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_timer.h"
#include "journeys/stage_journey.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

class StageEnd : public StageJourney {
 protected:
  static float Now(Gamer& gamer) {
    return gamer.Do([] { return RealTime(); });
  }
  static size_t Refreshes(Gamer& gamer) { return gamer.web.SentTo("login").size(); }
  // A unit whose network side is missing, so that it cannot be taken off the field.
  template <class Unit>
  static Ref<Unit> Broken() {
    Object& object = World::Current().NewObject("Broken");
    object.SetActive(false);
    return object.Add<Unit>();
  }
};

// The field stays in view a while before the account is fetched again, except after a player's
// own departure from a shared run, which goes straight on.
TEST_F(StageEnd, EachKindOfEndLingersOnTheFieldForItsOwnTime) {
  Gamer& climber = Champion("Ada", 10);
  Gamer& runner = Champion("Bran");
  const struct {
    const char* name;
    Gamer& gamer;
    const char* mode;
    bool abandoned, solo;
    float lingering;
  } cases[] = {
      {"a level", climber, "tharn", false, false, 3},
      {"an abandoned level", climber, "tharn", true, false, 1},
      {"training", climber, "training", false, false, 1},
      {"a solo end", runner, "survivor", false, true, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Gamer& gamer = test.gamer;
    StageManager& stage = StartBattle(gamer, test.mode);
    const size_t before = Refreshes(gamer);
    const float endedAt = Now(gamer);
    gamer.Do([&] {
      stage.isAbandonning = test.abandoned;
      stage.GameSuccess(test.solo);
    });
    party.RunUntil([&] { return Refreshes(gamer) > before; }, 10);
    EXPECT_NEAR(Now(gamer) - endedAt, test.lingering, 0.15);
    WaitForResults(gamer);
    WalkToMenu(gamer);
  }
}

// The rewards are waited for twelve seconds from the end, and no longer.
TEST_F(StageEnd, RewardsJustInTimeLeadToTheResults) {
  Gamer& ada = Champion("Ada", 0);
  TapIntoBattle(ada, "tharn");
  ada.web.delay = 11.5;
  ada.Do([&] { StageOf(ada)->GameSuccess(false); });
  ada.WaitUntil([&] { return !ada.web.SentTo("end_game").empty(); });
  ada.web.delay = 0;
  WaitForResults(ada);
  EXPECT_TRUE(Won(ada));
  EXPECT_FALSE(
      ada.Sees("Network error, the game might not have counted, please try again, sorry."));
  EXPECT_EQ(WalkToMenu(ada).back(), "Summary");
}

// Whatever of the clearing up goes wrong is written down under its own heading, and the result
// still reaches the server and the screen.
TEST_F(StageEnd, FaultsInTheClearingUpDoNotHoldBackTheResult) {
  Gamer& ada = Champion("Ada", 0);
  StageManager& stage = TapIntoBattle(ada, "tharn");
  for (const char* heading :
       {"Error in endstage with skill results, we try to go through : ",
        "Error in endstage with demon cleaning : ", "Potential OK Error cleaning stage : "}) {
    ada.world.ExpectFault(heading);
  }
  ada.Do([&] {
    stage.game->demons.push_back(Broken<Demon>());
    stage.game->guardians.push_back(Broken<Guardian>());
    stage.game->guardians.push_back(nullptr);
    stage.GameSuccess(false);
    std::erase(stage.game->guardians, nullptr);
  });
  WaitForResults(ada);
  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(Upload(ada).Field("success"), "1");
  EXPECT_FALSE(stage.ui->player);
}

// A partner whom the master's word is the first to tell of the end stops fighting then, and gets
// over a fault in that just the same.
TEST_F(StageEnd, AGuestTakenBySurpriseStillReachesTheResults) {
  Gamer& host = Champion("Host", 0);
  Gamer& guest = Champion("Guest", 0);
  party.Join(host, guest);
  TapIntoBattle(host, "tharn");
  StageManager& stage = WaitForBattle(guest);
  guest.world.ExpectFault("Error in endstage with skill results, we try to go through : ");
  stage.ui->menu->buttonLeaveGame = nullptr;
  host.Do([&] { StageOf(host)->GameSuccess(false); });
  WaitForResults(guest);
  EXPECT_TRUE(Won(guest));
}

// The end is tested only while the stage runs, and decided once.
TEST_F(StageEnd, AStageIsDecidedOnceAndOnlyWhileItRuns) {
  Gamer& ada = Champion("Ada", 0);
  StageManager& stage = TapIntoBattle(ada, "tharn");
  ada.Do([&] {
    stage.ui->player->isShade = true;
    stage.stageStarted = false;
    stage.CheckIfStageEnd();
  });
  EXPECT_FALSE(stage.gameOver);
  ada.Do([&] {
    stage.stageStarted = true;
    stage.CheckIfStageEnd();
    stage.GameSuccess(false);
    stage.GameFail();
  });
  EXPECT_EQ(stage.success, 0);
  WaitForResults(ada);
  EXPECT_FALSE(Won(ada));
  EXPECT_EQ(Upload(ada).Field("success"), "0");
}

// A level to survive is won at the first check once its time is up, the time rounded to whole
// seconds with halves to even.
TEST_F(StageEnd, ALevelToSurviveIsWonAtTheFirstCheckAfterItsTime) {
  Gamer& ada = Champion("Ada", 0);
  StageManager& stage = TapIntoBattle(ada, "tharn");
  ada.Do([&] {
    stage.tharn.winCondition = "survive";
    stage.tharn.surviveTime = 29;
    stage.cumulativePlayTime = 28.5f;
    stage.CheckIfStageEnd();
  });
  EXPECT_FALSE(stage.gameOver);
  party.Run(1);
  EXPECT_GT(stage.cumulativePlayTime, 29);
  EXPECT_FALSE(stage.gameOver);
  ada.Do([&] { stage.CheckIfStageEnd(); });
  EXPECT_EQ(stage.success, 1);
  WaitForResults(ada);
}

// An account that cannot be fetched again does not hold back the results, which show it as it
// was.
TEST_F(StageEnd, AFailedFetchOfTheAccountStillLeadsToTheResults) {
  Gamer& ada = Champion("Ada", 0);
  TapIntoBattle(ada, "tharn");
  ada.Do([&] { StageOf(ada)->GameSuccess(false); });
  ada.WaitUntil([&] { return !ada.web.SentTo("end_game").empty(); });
  ada.web.Fail("login");
  WaitForResults(ada);
  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(ada.User().tharn, 0);
  EXPECT_EQ(WalkToMenu(ada).back(), "Summary");
}

// Rewards that never come are reported with how far the end had come.
TEST_F(StageEnd, AFailedUploadIsReportedWithTheWayTheEndWent) {
  Gamer& ada = Champion("Ada", 0);
  const int gameId = TapIntoBattle(ada, "tharn").gameid;
  ada.web.Fail("end_game");
  ada.Do([&] { StageOf(ada)->GameSuccess(false); });
  ada.WaitFor("Network error, the game might not have counted, please try again, sorry.", 20);
  ada.WaitForMenu();
  // The failed request has reports of its own.
  const std::vector<WebLink::Sent> reports = ada.web.SentTo("error_log");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().Field("title"), "Timeout on Wait for Rewards confirmation.");
  EXPECT_EQ(reports.back().Field("description"),
            Fill("Game id : {0}, is master : True, success : 1, bugCatcher : "
                 ",endstage,masterEnd,StartedEndGameDB,updatingDBwithResult,resultIs:",
                 gameId));
}

// A normal game is won by felling its guardian, and not by a check made before it has risen.
TEST_F(StageEnd, ANormalGameIsNotWonBeforeItsGuardianHasRisen) {
  Gamer& ada = Champion("Ada", 5);
  ada.Do([] { GameModes::Instance()->StartGame("normal"); });
  party.RunUntil([&] { return StageOf(ada) && StageOf(ada)->stageStarted; });
  StageManager& stage = *StageOf(ada);
  ASSERT_TRUE(stage.game->guardians.empty());
  ada.Do([&] { stage.CheckIfStageEnd(); });
  EXPECT_FALSE(stage.gameOver);
  party.RunUntil([&] { return !stage.game->guardians.empty(); }, 5);
}

// Survival is the run of whoever started it: it is over when that player falls, for everyone.
TEST_F(StageEnd, SurvivalIsWonByAllWhenItsFirstMasterFalls) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapIntoBattle(host, "survival");
  WaitForBattle(guest);
  party.Run(2);
  host.Do([&] {
    Player& unit = *StageOf(host)->ui->player;
    unit.view->Call<&Character::ReceiveDamage>(rooms::Target::AllViaServer, unit.maxHealth);
  });
  for (Gamer* gamer : {&host, &guest}) {
    WaitForResults(*gamer, 20);
    EXPECT_TRUE(Won(*gamer)) << gamer->User().username;
  }
  EXPECT_EQ(Upload(host).Field("success"), "1");
}

// An account that comes back without a result for its current level is reported, and the end
// goes on.
TEST_F(StageEnd, AResultMissingForTheCurrentLevelIsReported) {
  // Three levels cleared; the lost fourth is written down with the end.
  Gamer& ada = Weakling("Ada", 3);
  TapIntoBattle(ada, "tharn");
  const UserData& user = ada.User();
  party.Storage().Run("DELETE FROM tharn_results WHERE user_id = ? AND tier = ?", user.id,
                      user.tharn);
  DecideBattle(ada, false);
  const std::vector<WebLink::Sent> reports = ada.web.SentTo("error_log");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Field("title"),
            "Current tharn not found in tharn results, should not happen.");
  EXPECT_EQ(reports[0].Field("description"),
            Fill("T3 not found, latest found: T4, user : {0}, nickname : {1}", user.main_id,
                 user.username));
}

// A draft level that is won changes nothing in the account, which is not fetched again; a lost
// one ends the run, and is.
TEST_F(StageEnd, OnlyALostDraftLevelFetchesTheAccountAgain) {
  Gamer& ada = Champion("Ada");
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  PickDraftCards(ada);
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    ada.Tap(ada.Find<ShowPlayer>()->startTharnButton);
    WaitForBattle(ada);
    const size_t before = Refreshes(ada);
    DecideBattle(ada, won);
    EXPECT_EQ(Refreshes(ada), before + (won ? 0 : 1));
    if (won) WalkResults(ada);
  }
}

// After a level the players stay in their room, which the master makes ready for the next start.
TEST_F(StageEnd, ALevelLeavesItsRoomReadyForTheNextStart) {
  Gamer& ada = Champion("Ada", 0);
  const std::string room = ada.RoomName();
  TapIntoBattle(ada, "tharn");
  const auto properties = [&] { return ada.Do([&] { return ada.Rooms().RoomProperties(); }); };
  const int difficulty = properties().Get<int>("difficulty", -1);
  ASSERT_GT(difficulty, 0);
  DecideBattle(ada, true);

  const rooms::Properties after = properties();
  EXPECT_EQ(ada.RoomName(), room);
  EXPECT_FALSE(after.Get<bool>("GameStarted", true));
  EXPECT_FALSE(after.Get<bool>("isCoop", true));
  for (const char* key : {"mode", "map"}) EXPECT_EQ(after.Get<std::string>(key, "?"), "") << key;
  for (const auto& [key, value] : {std::pair{"tier", 0},
                                   {"survival_tier", 0},
                                   {"survivor_tier", 0},
                                   {"draft_id", -1},
                                   {"other_player_draft_id", -1},
                                   {"difficulty", difficulty}}) {
    EXPECT_EQ(after.Get<int>(key, -99), value) << key;
  }
}

// After a game of the other modes the room is left, for the one held before a matchmaking game
// when there was one, and never for the room that is being left.
TEST_F(StageEnd, AGameOfStrangersGoesBackToTheRoomHeldBeforeIt) {
  Gamer& ada = Champion("Ada");
  for (const bool earlierKnown : {true, false}) {
    SCOPED_TRACE(earlierKnown ? "another room before" : "this room before");
    StageManager& stage = StartBattle(ada, "training");
    const std::string room = ada.RoomName();
    const std::string earlier = earlierKnown ? "4242" : room;
    ada.Session().roomIdBeforeLadder = earlier;
    DecideBattle(ada, true);
    party.RunUntil([&] { return ada.RoomName() != room && !ada.RoomName().empty(); });
    EXPECT_EQ(ada.RoomName() == earlier, earlierKnown);
    if (earlierKnown) EXPECT_EQ(ada.Session().roomIdBeforeLadder, "");
    EXPECT_EQ(stage.ui->player, nullptr);
    WalkToMenu(ada);
  }
}

// Each client times a stage by its own clock, to a tenth with halves to even, and the run is won
// with its seventeenth.
TEST_F(StageEnd, ASurvivorStageIsTimedFromTheEndOfTheOneBefore) {
  Gamer& ada = Champion("Ada");
  StartEmptyBattle(party, ada);
  StageManager& stage = *StageOf(ada);
  const auto close = [&](float clock, const std::string& shown) {
    ada.Do([&] {
      stage.ui->gameTimer->timeRemaining = clock;
      stage.UpdateSurvivorStage(shown, clock);
    });
  };
  ada.Do([&] { stage.ui->player->gotHitThisStage = true; });
  close(40.25f, "0:40");
  close(95.36f, "1:35");

  ASSERT_EQ(stage.stageResults.size(), 2u);
  const StageResultData& first = stage.stageResults[0];
  const StageResultData& second = stage.stageResults[1];
  EXPECT_EQ(first.stage, 1);
  EXPECT_FLOAT_EQ(first.totalTime, 40.2f);
  EXPECT_FLOAT_EQ(first.thisTime, 40.2f);
  EXPECT_TRUE(first.gotHit);
  EXPECT_EQ(second.stage, 2);
  EXPECT_FLOAT_EQ(second.totalTime, 95.4f);
  EXPECT_FLOAT_EQ(second.thisTime, 55.2f);
  EXPECT_FALSE(second.gotHit);
  const std::string stageWord = ada.Do([] { return Texts::Instance().stage; });
  EXPECT_EQ(stage.ui->stageCount->text, stageWord + " 3\n1:35");
  EXPECT_FALSE(stage.gameOver);

  for (int closed = 2; closed < 17; ++closed) close(100.f + closed * 10, "2:00");
  EXPECT_EQ(stage.stageResults.size(), 17u);
  EXPECT_EQ(stage.ui->stageCount->text, stageWord + " 18\n2:00");
  EXPECT_TRUE(stage.gameOver);
  EXPECT_EQ(stage.success, 1);
  WaitForResults(ada);
}

// Between two survivor stages the demons hold off for a while of game time, which a pause
// lengthens, and then come in full number.
TEST_F(StageEnd, TheBreakBetweenSurvivorStagesStandsStillDuringAPause) {
  Gamer& ada = Champion("Ada");
  StartEmptyBattle(party, ada);
  StageManager& stage = *StageOf(ada);
  ada.Do([&] {
    stage.blockDemonSpawns = true;
    stage.survivor_demon_reduce = 3;
    stage.UpdateSurvivorStage("0:40", 40);
  });
  party.Run(4);
  ada.Do([&] { stage.PauseGame(); });
  party.Run(2);
  ada.Do([&] { stage.UnpauseGame(false); });
  party.Run(0.3f);
  EXPECT_TRUE(stage.blockDemonSpawns);
  EXPECT_EQ(stage.survivor_demon_reduce, 3);
  party.Run(0.4f);
  EXPECT_FALSE(stage.blockDemonSpawns);
  EXPECT_EQ(stage.survivor_demon_reduce, 1);
}

// A skip is heard by the whole room, but only those who played the skipped level see it, and no
// watcher, nor anyone still fighting.
TEST_F(StageEnd, ASkipReplaysTheResultsOnlyForThoseAtTheSkippedLevel) {
  Gamer& ada = Weakling("Ada", 3);
  StageManager& stage = TapIntoBattle(ada, "tharn");
  const std::string rewards = ToJson(UserRewards{});
  const size_t beforeFight = Refreshes(ada);
  ada.Do([&] { stage.TharnGotSkipped(ada.User().tharn, rewards); });
  party.Run(0.5f);
  EXPECT_EQ(Refreshes(ada), beforeFight);
  DecideBattle(ada, false);
  EXPECT_FALSE(stage.endStageScreen->tharnSkipped);
  const size_t before = Refreshes(ada);

  ada.Do([&] { stage.TharnGotSkipped(ada.User().tharn + 1, rewards); });
  ada.Do([&] {
    stage.isSpectator = true;
    stage.TharnGotSkipped(ada.User().tharn, rewards);
    stage.isSpectator = false;
  });
  party.Run(2);
  EXPECT_EQ(Refreshes(ada), before);
  EXPECT_FALSE(stage.endStageScreen->tharnSkipped);

  ada.Do([&] { stage.TharnGotSkipped(ada.User().tharn, rewards); });
  ada.WaitUntil([&] { return stage.endStageScreen->tharnSkipped; });
  EXPECT_EQ(Refreshes(ada), before + 1);
}

}  // namespace
}  // namespace tharn
