// Stages with several clients: what they agree on, and what happens when one of them goes.
#include "engine/audio/sound_source.h"
#include "engine/platform/preferences.h"
#include "game/assets/sound_channels.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/new_skill_option.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/online/room_controller.h"
#include "game/stage/game_timer.h"
#include "game/units/level_offer.h"
#include "journeys/stage_journey.h"
#include "support/game/community.h"

namespace tharn {
namespace {

class SharedStage : public StageJourney {
 protected:
  void PlayTogether(Gamer& host, Gamer& guest, const std::string& mode) {
    party.Join(host, guest);
    TapIntoBattle(host, mode);
    WaitForBattle(guest);
  }
  // As when the program is closed: the room hears of it at once.
  void Vanish(Gamer& gamer) {
    gamer.Rooms().Leave();
    party.Step();
    party.Quit(gamer);
  }
  static bool IsChoosing(Gamer& gamer) { return StageOf(gamer)->chooseSkillInGame->IsShown(); }
};

// Two friends new to the game: each reads how to play, and the run begins for both once each
// has pressed Start.
TEST_F(SharedStage, NewFriendsBothGetPastTheFirstRunsTutorial) {
  Gamer& host = party.NewPlayer("Ada");
  Gamer& guest = party.NewPlayer("Bran");
  party.Join(host, guest);
  TapMode(host, "survivor");
  host.WaitToTap("Start mode").Tap("Start mode");
  for (Gamer* gamer : {&host, &guest}) {
    gamer->WaitUntil([&] { return StageOf(*gamer) && StageOf(*gamer)->ui->startButton->IsShown(); },
                     30);
  }
  for (Gamer* gamer : {&host, &guest}) gamer->Tap(StageOf(*gamer)->ui->startButton);
  for (Gamer* gamer : {&host, &guest}) {
    gamer->WaitUntil([&] { return !StageOf(*gamer)->game->demons.empty(); }, 30);
  }
  // The run's clock goes on for both.
  party.Run(5);
  for (Gamer* gamer : {&host, &guest})
    EXPECT_GT(StageOf(*gamer)->ui->gameTimer->timeRemaining, 2) << gamer->User().username;
  ExpectNoTrouble(host);
  ExpectNoTrouble(guest);
}

TEST_F(SharedStage, FriendsWinTwoLevelsInARowOverABadLink) {
  Gamer& host = Champion("Host", 3);
  Gamer& guest = Champion("Guest", 3);
  const Autopilot hostPilot(host), guestPilot(guest);
  party.Join(host, guest);
  for (Gamer* gamer : {&host, &guest}) {
    gamer->roomLink->quality = {.delay = 0.15, .jitter = 0.05, .loss = 0.05};
  }
  TapMode(guest, "tharn");
  EXPECT_FALSE(guest.CanTap("Start mode"));

  for (const int level : {4, 5}) {
    if (level == 4) {
      TapIntoBattle(host, "tharn");
    } else {
      for (Gamer* gamer : {&host, &guest}) WalkResults(*gamer);
      guest.Tap("Start").WaitFor("Only the host can start the game.");
      host.Tap("Start");
    }
    const int gameId = WaitForBattle(host).gameid;
    EXPECT_EQ(WaitForBattle(guest).gameid, gameId);
    for (Gamer* gamer : {&host, &guest}) {
      WaitForResults(*gamer);
      EXPECT_TRUE(Won(*gamer));
      EXPECT_EQ(gamer->User().tharn, level);
      ExpectNoTrouble(*gamer);
    }
    EXPECT_EQ(StageOf(guest)->num_demon_waves_spawned, StageOf(host)->num_demon_waves_spawned);
  }
  EXPECT_TRUE(guest.web.SentTo("end_game").empty());
}

TEST_F(SharedStage, FriendsAreCountedInTogether) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  const Autopilot hostPilot(host), guestPilot(guest);
  party.Join(host, guest);
  TapQueue(host, "survivor");
  party.RunUntil([&] { return host.Sees("Starting in 1..") && guest.Sees("Starting in 1.."); }, 30);
  EXPECT_FALSE(StageOf(guest)->aiStarted);
  party.RunUntil([&] { return host.Sees("Start !") && guest.Sees("Start !"); }, 3);
  EXPECT_TRUE(StageOf(guest)->aiStarted);
}

TEST_F(SharedStage, ALevelUpWaitsForTheGuestEvenWhenTheHostPicksAtOnce) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  host.world.Use<Preferences>().SetString("AutoPick", "true");
  Autopilot hostPilot(host), guestPilot(guest, {.picksCards = false});
  guest.roomLink->quality = {.delay = 0.15};
  PlayTogether(host, guest, "survivor");

  party.RunUntil([&] { return IsChoosing(guest); }, 90);
  party.Run(15);
  EXPECT_TRUE(IsChoosing(guest));
  EXPECT_TRUE(StageOf(host)->showing);
  EXPECT_TRUE(host.Sees("Waiting.."));

  guestPilot.Habit().picksCards = true;
  party.RunUntil([&] { return !StageOf(host)->showing && !StageOf(guest)->showing; }, 2);
}

TEST_F(SharedStage, APauseTakenAloneEndsAloneThoughAPartnerCameMeanwhile) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  Autopilot hostPilot(host, {.picksCards = false}), guestPilot(guest);
  TapCoopQueue(host);
  StageManager& stage = WaitForBattle(host);
  party.RunUntil([&] { return IsChoosing(host); }, 90);
  TapCoopQueue(guest);
  WaitForBattle(guest);
  ASSERT_EQ(stage.game->players.size(), 2u);
  EXPECT_TRUE(stage.showing);

  hostPilot.Habit().picksCards = true;
  party.RunUntil([&] { return !stage.showing; }, 5);
  // And the run goes on for both.
  party.RunUntil([&] { return StageOf(guest)->survivor_stage == 2; }, 300);
}

// The one who goes leaves a choice unmade. The pause ends with the last choice of those who stay.
TEST_F(SharedStage, APauseEndsWhenThePlayerWhoHeldItLeaves) {
  enum class How { Closed, Cut, Killed };
  struct Case {
    bool hostLeaves;
    bool stayerChooses;  // the one who stays has yet to choose as well
    How how;
  };
  const Case cases[] = {{false, false, How::Closed},
                        {true, false, How::Closed},
                        {true, true, How::Closed},
                        {true, false, How::Cut},
                        {true, false, How::Killed}};
  int round = 0;
  for (const auto& [hostLeaves, stayerChooses, how] : cases) {
    SCOPED_TRACE(Fill("host leaves {0}, stayer chooses {1}, how {2}", hostLeaves, stayerChooses,
                      static_cast<int>(how)));
    Gamer& host = Champion(Fill("Host{0}", ++round));
    Gamer& guest = Champion(Fill("Guest{0}", round));
    Gamer& leaver = hostLeaves ? host : guest;
    Gamer& stayer = hostLeaves ? guest : host;
    Autopilot slow(leaver, {.picksCards = false}), other(stayer, {.picksCards = !stayerChooses});
    PlayTogether(host, guest, "survivor");
    party.RunUntil([&] { return IsChoosing(leaver) && IsChoosing(stayer) == stayerChooses; }, 90);
    party.Run(5);

    switch (how) {
      case How::Closed:
        Vanish(leaver);
        break;
      case How::Cut:
        leaver.roomLink->quality.cut = true;
        break;
      case How::Killed:
        party.Quit(leaver);
        break;
    }
    if (stayerChooses) {
      party.Run(2);
      EXPECT_TRUE(StageOf(stayer)->showing) << "the choice is still to be made";
      other.Habit().picksCards = true;
    }
    // Without a word, the room first has to notice that the line is dead.
    party.RunUntil([&] { return !StageOf(stayer)->showing; }, how == How::Closed ? 2 : 90);
    party.RunUntil([&] { return StageOf(stayer)->survivor_stage == 3; }, 300);
    party.Quit(stayer);
    if (how == How::Cut) party.Quit(leaver);
  }
}

TEST_F(SharedStage, TheGuestFinishesALevelWheneverTheHostLeaves) {
  using Moment = std::function<bool(const StageManager&)>;
  const std::vector<std::pair<int, Moment>> cases{
      {4, [](const StageManager& stage) { return stage.game->players.size() == 2; }},
      {4, [](const StageManager& stage) { return stage.gameid >= 0; }},
      {4, [](const StageManager& stage) { return stage.num_demon_waves_spawned == 1; }},
      {5, [](const StageManager& stage) { return stage.gameid >= 0; }},
      {15, [](const StageManager& stage) { return stage.num_guardians_spawned == 1; }},
  };
  int round = 0;
  for (const auto& [level, moment] : cases) {
    SCOPED_TRACE(++round);
    Gamer& host = Champion(Fill("Host{0}", round), level - 1);
    Gamer& guest = Champion(Fill("Guest{0}", round), level - 1);
    const Autopilot pilot(guest);
    party.Join(host, guest);
    TapQueue(host, "tharn");
    party.RunUntil([&] { return StageOf(guest) && moment(*StageOf(guest)); }, 30);

    Vanish(host);
    WaitForResults(guest);
    EXPECT_EQ(guest.User().tharn, level);
    ExpectNoTrouble(guest);
    party.Quit(guest);
  }
}

// What the guest picked up while the host was master is the guest's to report once the host goes.
TEST_F(SharedStage, ANewMasterReportsWhatItsPlayerPickedUpBefore) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  Autopilot hostPilot(host, {.loots = false}), guestPilot(guest);
  PlayTogether(host, guest, "survivor");
  const StageManager& stage = *StageOf(guest);
  std::vector<int> picked;
  party.RunUntil(
      [&] {
        for (const LootData& loot : stage.potentialLoots.list) {
          if (loot.looted_by == guest.User().id) picked.push_back(loot.id);
        }
        return !picked.empty();
      },
      120);

  Vanish(host);
  guestPilot.Habit().loots = false;
  guestPilot.Habit().fights = false;
  party.RunUntil([&] { return !stage.showing; }, 30);
  LeaveByMenu(guest);
  WaitForResults(guest);
  const std::string loots = Upload(guest).Field(Fill("player_loots_{0}", guest.User().id));
  for (const int id : picked) EXPECT_THAT(loots, testing::HasSubstr(Fill("\"id\":{0}", id)));
  ExpectNoTrouble(guest);
}

// Level 17 brings its second guardian 40 s after the first, whoever is the master by then.
TEST_F(SharedStage, TheNextGuardianKeepsToTheLevelsClockWhenTheHostLeaves) {
  const auto sturdy = [this](int id) {
    seed::Tharns(party.Storage(), id, 16);
    party.Storage().Run("UPDATE characters SET maxHealth = 100000 WHERE id = ?", id);
  };
  Gamer& host = party.NewPlayer("Host", {.endow = sturdy});
  Gamer& guest = party.NewPlayer("Guest", {.endow = sturdy});
  party.Join(host, guest);
  TapQueue(host, "tharn");
  party.RunUntil([&] { return StageOf(guest) && StageOf(guest)->num_guardians_spawned == 1; }, 30);

  party.Run(30);
  ASSERT_FALSE(StageOf(guest)->game->guardians.empty()) << "the first is to fall to no one";
  Vanish(host);
  party.RunUntil([&] { return StageOf(guest)->num_guardians_spawned == 2; }, 20);
}

// The world's guardians keep to the same clock, which the guest keeps and carries on.
TEST_F(SharedStage, TheWorldsGuardianClockGoesOnWhenTheHostLeaves) {
  Gamer& host = Champion("Host", Cst::LAST_THARN);
  Gamer& guest = Champion("Guest", Cst::LAST_THARN);
  PlayTogether(host, guest, "world");
  StageManager& stage = *StageOf(guest);
  party.RunUntil([&] { return stage.game->guardians.size() == 3; }, 60);
  party.RunUntil([&] { return stage.timeThisGuardian >= 5; }, 10);

  Vanish(host);
  const float mirrored = stage.timeThisGuardian;
  party.RunUntil([&] { return stage.timeThisGuardian > mirrored; }, 2);
}

// The host chooses a stage's guardian and goes before it comes: the guest brings that one.
TEST_F(SharedStage, AStagesGuardianComesOnceWhenTheHostLeavesAsItIsChosen) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  const Autopilot hostPilot(host), guestPilot(guest);
  PlayTogether(host, guest, "survivor");
  StageManager& stage = *StageOf(guest);
  party.RunUntil([&] { return stage.stageGuardians.Contains(1); }, 180);
  ASSERT_TRUE(stage.game->guardians.empty());

  Vanish(host);
  party.RunUntil([&] { return !stage.game->guardians.empty(); }, 10);
  EXPECT_THAT(stage.stageGuardians.At(1), testing::ElementsAre(stage.game->guardians[0]->type));
}

// The guardians of the stages before a watcher came are heard of again, but not their music: the
// watcher hears the run as it opens, and the fighter still hears each boss in its own stage.
TEST_F(SharedStage, AWatcherWhoComesAfterABossDoesNotHearIt) {
  Gamer& host = Champion("Host");
  Gamer& watcher = Champion("Watcher");
  Autopilot pilot(host);
  StageManager& stage = StartBattle(host, "survivor");
  const auto boss = [](Gamer& gamer) {
    return gamer.Do([] {
      const SoundClip* clip = SoundManager::Instance().music->audioSource->clip;
      return clip && clip->name == "IGM_Boss";
    });
  };
  bool bossHeard = false;
  party.RunUntil(
      [&] {
        stage.num_demon_waves_spawned = std::max(stage.num_demon_waves_spawned, 100);
        bossHeard = bossHeard || boss(host);
        return stage.survivor_stage == 6;
      },
      600);
  EXPECT_TRUE(bossHeard);
  pilot.Habit().fights = false;

  party.Befriend(host, watcher);
  OpenPage(watcher, "Friends").WaitToTap("Spectate", 12).Tap("Spectate");
  bossHeard = false;
  party.RunUntil([&] {
    bossHeard = bossHeard || boss(watcher);
    const Ref<StageManager> watched = StageOf(watcher);
    return watched && watched->stageStarted;
  });
  party.Run(1);
  EXPECT_EQ(StageOf(watcher)->stageGuardians.size(), 5u);
  EXPECT_FALSE(bossHeard || boss(watcher));
}

// Without a word to the room: the program is killed, or the line goes dead.
TEST_F(SharedStage, APartnerWhoIsCutOffOrKilledLeavesTheOtherPlaying) {
  int round = 0;
  for (const bool hostGoes : {false, true}) {
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(Fill("host {0}, killed {1}", hostGoes, killed));
      Gamer& host = Champion(Fill("Host{0}", ++round), 3);
      Gamer& guest = Champion(Fill("Guest{0}", round), 3);
      Gamer& goer = hostGoes ? host : guest;
      Gamer& stayer = hostGoes ? guest : host;
      const Autopilot hostPilot(host), guestPilot(guest);
      PlayTogether(host, guest, "tharn");
      party.RunUntil([&] { return StageOf(stayer)->num_demon_waves_spawned == 1; }, 60);

      if (killed) {
        party.Quit(goer);
      } else {
        goer.roomLink->quality.cut = true;
      }
      WaitForResults(stayer, 120);
      EXPECT_TRUE(Won(stayer));
      EXPECT_EQ(stayer.User().tharn, 4);
      ExpectNoTrouble(stayer);
      if (!killed) {
        // Long enough for both ends to give up on the line, which then comes back.
        party.Run(90);
        goer.roomLink->quality.cut = false;
        WaitForResults(goer);
        const std::vector<WebLink::Sent> reports = goer.web.SentTo("error_log");
        const auto lost = std::ranges::find_if(reports, [](const WebLink::Sent& report) {
          return report.Field("title") == "Connexion lost from lonely player, game is wasted.";
        });
        ASSERT_NE(lost, reports.end());
        EXPECT_EQ(lost->Field("description"),
                  Fill("Game id : {0}, is master : False, success : 0", StageOf(goer)->gameid));
        EXPECT_TRUE(goer.web.SentTo("end_game").empty());
        EXPECT_EQ(goer.Refresh().User().tharn, 4) << "as the partner's result says";
        party.Quit(goer);
      }
      party.Quit(stayer);
    }
  }
}

// The guest goes while the stage loads, while a level-up holds the game, or from the results.
TEST_F(SharedStage, TheHostIsNeverStuckByAGuestWhoGoes) {
  enum class When { Loading, Paused, Results };
  struct Case {
    When when;
    bool cut;        // the line goes dead, or else the program is closed
    int guestGames;  // one more than before when the run counts for the guest
  };
  // Once in the stage, the guest's unit stays in the host's result.
  const std::vector<Case> cases{{When::Loading, false, 10}, {When::Loading, true, 10},
                                {When::Paused, false, 11},  {When::Paused, true, 11},
                                {When::Results, false, 11}, {When::Results, true, 11}};
  int round = 0;
  for (const auto& [when, cut, guestGames] : cases) {
    SCOPED_TRACE(Fill("case {0}, cut {1}", static_cast<int>(when), cut));
    Gamer& host = Champion(Fill("Host{0}", ++round));
    Gamer& guest = Champion(Fill("Guest{0}", round));
    const int guestId = guest.User().id;
    host.world.Use<Preferences>().SetString("AutoPick", "true");
    Autopilot hostPilot(host), guestPilot(guest, {.picksCards = false});
    party.Join(host, guest);
    TapQueue(host, "survivor");
    switch (when) {
      case When::Loading:
        party.RunUntil([&] { return StageOf(guest) && !StageOf(guest)->stageStarted; }, 30);
        break;
      case When::Paused:
        WaitForBattle(guest);
        party.RunUntil([&] { return IsChoosing(guest); }, 90);
        party.Run(2);
        ASSERT_TRUE(StageOf(host)->showing);
        break;
      case When::Results:
        WaitForBattle(guest);
        party.Run(5);
        hostPilot.Habit().fights = false;  // hands off the mouse
        LeaveByMenu(host);
        WaitForResults(guest);
        break;
    }

    if (cut) {
      guest.roomLink->quality.cut = true;
    } else {
      Vanish(guest);
    }
    if (when == When::Loading && cut) {
      // The room still counts the silent guest, so the host's loading runs out of time: back to
      // the menu, with nothing played and nothing paid.
      party.RunUntil([&] { return host.Scene() == "menu"; }, 30);
      EXPECT_TRUE(host.web.SentTo("end_game").empty());
      EXPECT_EQ(host.Refresh().User().num_survivor_games, 10);
      EXPECT_EQ(party.Storage().One<int>("SELECT num_survivor_games FROM characters WHERE id = ?",
                                         guestId),
                guestGames);
      party.Quit(host);
      party.Quit(guest);
      continue;
    }
    if (when != When::Results) {
      StageManager& stage = WaitForBattle(host, 120);
      party.RunUntil([&] { return !stage.showing; }, 120);
      party.Run(3);
      EXPECT_FALSE(stage.gameOver) << "the run goes on alone";
      hostPilot.Habit().fights = false;
      LeaveByMenu(host);
    }
    WaitForResults(host);
    WalkToMenu(host);
    party.RunUntil([&] { return host.Scene() == "menu"; });
    EXPECT_THAT(Upload(host).Field("player_ids"), testing::StartsWith(ToText(host.User().id)));
    EXPECT_EQ(host.Refresh().User().num_survivor_games, 11);
    ExpectNoTrouble(host);
    EXPECT_EQ(
        party.Storage().One<int>("SELECT num_survivor_games FROM characters WHERE id = ?", guestId),
        guestGames);
    party.Quit(host);
    if (cut) party.Quit(guest);
  }
}

// Whoever is left is dead: the game ends at the departure, also when the one left becomes master.
TEST_F(SharedStage, TheDeadDoNotWaitForAPartnerWhoHasLeft) {
  for (const bool hostDies : {true, false}) {
    SCOPED_TRACE(hostDies ? "the host dies" : "the guest dies");
    const std::string round = hostDies ? "1" : "2";
    Gamer& host = hostDies ? Weakling("Host" + round, 4) : Champion("Host" + round, 4);
    Gamer& guest = hostDies ? Champion("Guest" + round, 4) : Weakling("Guest" + round, 4);
    Gamer& dead = hostDies ? host : guest;
    Gamer& goer = hostDies ? guest : host;
    Autopilot pilot(dead, {.loots = false});
    PlayTogether(host, guest, "tharn");
    party.RunUntil([&] { return StageOf(dead)->ui->player->isShade; }, 120);
    pilot.Habit().fights = false;
    party.Run(1);
    EXPECT_FALSE(StageOf(dead)->gameOver);

    Vanish(goer);
    WaitForResults(dead, 10);
    EXPECT_FALSE(Won(dead));
    EXPECT_EQ(Upload(dead).Field("success"), "0");
    ExpectNoTrouble(dead);
    party.Quit(dead);
  }
}

TEST_F(SharedStage, TheHostsStopEndsTheRunForBoth) {
  int round = 0;
  for (const auto& [link, quality] : kLinks) {
    SCOPED_TRACE(link);
    auto [host, guest] = Champions(++round, quality);
    Autopilot hostPilot(host, {.fights = false}), guestPilot(guest);
    PlayTogether(host, guest, "survivor");
    party.RunUntil([&] { return StageOf(guest)->survivor_stage == 2; }, 300);
    guestPilot.Habit().fights = false;
    party.Run(3);
    // Only the master's button ends the run for both, and says so.
    for (Gamer* gamer : {&host, &guest}) {
      const auto [title, expected] = gamer->Do([&] {
        const Texts& texts = Texts::Instance();
        return std::pair{StageOf(*gamer)->ui->menu->buttonLeaveGame->title->text,
                         gamer == &host ? texts.stop : texts.abandon};
      });
      EXPECT_EQ(title, expected);
    }
    // The upload names the master first, wherever its unit stands in the list.
    host.Do([&] {
      const StageManager& stage = *StageOf(host);
      std::ranges::stable_partition(stage.game->players, [&](const Ref<Player>& player) {
        return player != stage.ui->player;
      });
    });
    LeaveByMenu(host);
    for (Gamer* gamer : {&host, &guest}) {
      WaitForResults(*gamer);
      EXPECT_EQ(gamer->User().num_survivor_games, 11);
      EXPECT_FALSE(StageOf(*gamer)->endStageScreen->skillList.empty());
      ExpectNoTrouble(*gamer);
    }
    EXPECT_EQ(Upload(host).Field("player_ids"), Fill("{0},{1}", host.User().id, guest.User().id));
    // What the guest picked up is reported as the guest's.
    EXPECT_NE(Upload(host).Field(Fill("player_loots_{0}", guest.User().id)), "[]");
    party.Quit(host);
    party.Quit(guest);
  }
}

TEST_F(SharedStage, ALateJoinerWhoLeavesACoopRunTakesOnlyTheirOwnRewards) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  Autopilot hostPilot(host), guestPilot(guest);
  TapCoopQueue(host);
  StageManager& stage = WaitForBattle(host);
  party.RunUntil([&] { return stage.num_demon_waves_spawned == 2; }, 60);
  TapCoopQueue(guest);
  StageManager& guestStage = WaitForBattle(guest);
  EXPECT_FALSE(guestStage.isSpectator);
  party.RunUntil([&] { return guestStage.survivor_stage == 2; }, 300);
  EXPECT_EQ(guestStage.num_demon_waves_spawned, 5);
  EXPECT_NEAR(guestStage.stageResults[0].totalTime, stage.stageResults[0].totalTime, 0.5);

  guestPilot.Habit().fights = false;
  party.Run(3);
  party.RunUntil([&] { return !guestStage.showing; });
  LeaveByMenu(guest);
  WaitForResults(guest);
  EXPECT_EQ(Upload(guest).Field("player_ids"), ToText(guest.User().id));
  // The guest's client knows what the guest picked up, though it is not the master.
  EXPECT_NE(Upload(guest).Field(Fill("player_loots_{0}", guest.User().id)), "[]");
  EXPECT_EQ(guest.User().num_survivor_games, 11);
  EXPECT_EQ(stage.endStageScreen->rewardsResult, "");
  party.RunUntil([&] { return stage.survivor_stage == 3; }, 300);
  ExpectNoTrouble(host);
  ExpectNoTrouble(guest);
}

// The fighter who searched is felled at once, and the one who answered the invitation wins.
TEST_F(SharedStage, EachArenaFighterSeesTheirOwnResult) {
  int round = 0;
  for (const auto& [link, quality] : kLinks) {
    SCOPED_TRACE(link);
    Gamer& seeker = Weakling(Fill("Seeker{0}", ++round));
    Gamer& invited = Champion(Fill("Invited{0}", round));
    for (Gamer* gamer : {&seeker, &invited}) gamer->roomLink->quality = quality;
    const Autopilot pilot(invited);
    TapQueue(seeker, "arena");
    invited.WaitFor(kArenaInvitation, 16).Tap("Join");
    EXPECT_EQ(WaitForBattle(invited, 60).game->players.size(), 4u);
    WaitForResults(seeker, 600);
    WaitForResults(invited);
    EXPECT_FALSE(Won(seeker));
    EXPECT_TRUE(Won(invited));
    // The upload is the master's own result, whichever of the two that is.
    int uploads = 0;
    for (Gamer* gamer : {&seeker, &invited}) {
      for (const WebLink::Sent& upload : gamer->web.SentTo("end_game")) {
        EXPECT_EQ(upload.Field("success"), Won(*gamer) ? "1" : "0");
        ++uploads;
      }
    }
    EXPECT_EQ(uploads, 1);
    party.Quit(seeker);
    party.Quit(invited);
  }
}

// Four from the start need no waiting for more: nobody ever sees the long countdown.
TEST_F(SharedStage, AFullCompetitiveRoomCountsDownFromTenAtOnce) {
  std::vector<Gamer*> gamers;
  for (const char* name : {"Host", "Guest", "Third", "Fourth"}) gamers.push_back(&Champion(name));
  // A matched group's room, as the queue fills it, with the first one in as its master.
  const std::string room = "424242";
  for (Gamer* gamer : gamers) {
    gamer->Do([&] { RoomController::Instance()->JoinPrivateRoom(room, true); });
    party.RunUntil([&] { return gamer->RoomName() == room; });
  }
  party.RunUntil([&] { return gamers[0]->Rooms().PlayerCount() == 4; });
  gamers[0]->Do([] { GameModes::Instance()->StartGame("competitive"); });
  float longest = 0;
  party.RunUntil(
      [&] {
        bool allStarted = true;
        for (Gamer* gamer : gamers) {
          const Ref<StageManager> stage = StageOf(*gamer);
          if (!stage || !stage->ui) {
            allStarted = false;
            continue;
          }
          const GameTimer& timer = *stage->ui->gameTimer;
          if (stage->waitingForBoss && timer.started) {
            longest = std::max(longest, timer.timeRemaining);
          }
          allStarted = allStarted && stage->stageStarted && !stage->waitingForBoss;
        }
        return allStarted;
      },
      60);
  EXPECT_GT(longest, 0);
  EXPECT_LE(longest, 11);
  for (Gamer* gamer : gamers) EXPECT_FALSE(gamer->Sees("Spawning in 40''"));
}

TEST_F(SharedStage, TheLastOneStandingGetsTheCompetitiveTreasure) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  Gamer& third = Champion("Third");
  Gamer& fourth = Champion("Fourth");
  Autopilot pilot(host, {.loots = false});
  TapQueue(host, "competitive");
  party.RunUntil([&] { return StageOf(host) && StageOf(host)->stageStarted; }, 30);
  for (Gamer* gamer : {&guest, &third, &fourth}) {
    TapQueue(*gamer, "competitive");
    party.Run(1);
  }
  // A full room cuts the countdown short.
  StageManager& stage = WaitForBattle(host, 15);
  ASSERT_EQ(stage.game->players.size(), 4u);

  party.RunUntil([&] { return stage.ladderHappeningHappened; }, 120);
  pilot.Habit().fights = false;
  guest.WaitFor("Greed..").WaitUntil([&] { return StageOf(guest)->friendlyFire; });

  // From now on a level-up holds only its own client, and the pick ends it there.
  Player& guestUnit = *StageOf(guest)->ui->player;
  guest.Do([&] { guestUnit.GainXP(XpForNextLevel(guestUnit.inGameLevel)); });
  guest.WaitUntil([&] { return IsChoosing(guest); });
  EXPECT_TRUE(StageOf(guest)->showing);
  EXPECT_FALSE(stage.showing);
  const Ref<NewSkillOption> card =
      StageOf(guest)->chooseSkillInGame->Self().FindInChildren<NewSkillOption>();
  guest.WaitToTap(card).Tap(card);
  guest.WaitUntil([&] { return !StageOf(guest)->showing; }, 3);

  for (const Ref<Player>& rival : stage.game->players) {
    if (rival == stage.ui->player) continue;
    rival->view->Call<&Character::ReceiveDamage>(rooms::Target::AllViaServer, rival->maxHealth);
  }
  for (Gamer* gamer : {&host, &guest, &third, &fourth}) WaitForResults(*gamer, 10);
  EXPECT_EQ(Upload(host).Field("brawl_winner"), ToText(host.User().id));
  EXPECT_EQ(host.User().inventoryItems.size(), guest.User().inventoryItems.size() + 1);
  ExpectNoTrouble(host);
}

// Rivals who leave in the fight for the treasure leave it to the one who stays.
TEST_F(SharedStage, TheOneWhoStaysInTheFightForTheTreasureWinsIt) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  Autopilot pilot(host, {.loots = false});
  TapQueue(host, "competitive");
  party.RunUntil([&] { return StageOf(host) && StageOf(host)->stageStarted; }, 30);
  TapQueue(guest, "competitive");
  StageManager& stage = WaitForBattle(host, 90);
  WaitForBattle(guest, 90);
  party.RunUntil([&] { return stage.ladderHappeningHappened && stage.friendlyFire; }, 300);
  pilot.Habit().fights = false;
  LeaveByMenu(guest);
  WaitForResults(host, 10);
  EXPECT_TRUE(Won(host));
  EXPECT_EQ(Upload(host).Field("brawl_winner"), ToText(host.User().id));
}

// A friend watches from the friends page, over a bad link, and does not disturb the game.
TEST_F(SharedStage, AFriendWatchesWithoutDisturbingTheGame) {
  Gamer& host = Champion("Host", 4);
  Gamer& watcher = Champion("Watcher", 4);
  watcher.roomLink->quality = kLinks[1].quality;
  Autopilot pilot(host, {.fights = false});
  StageManager& stage = TapIntoBattle(host, "tharn");
  party.RunUntil([&] { return !stage.game->guardians.empty(); });
  party.Befriend(host, watcher);
  OpenPage(watcher, "Friends").WaitToTap("Spectate", 12).Tap("Spectate");
  StageManager& watched = WaitForBattle(watcher);
  EXPECT_TRUE(watched.isSpectator);
  EXPECT_EQ(watched.game->guardians.size(), 1u);
  EXPECT_EQ(stage.game->players.size(), 1u);

  pilot.Habit().fights = true;
  WaitForResults(host);
  EXPECT_EQ(host.User().tharn, 5);
  party.Run(15);  // longer than any wait for the rewards
  // The game counted for its player alone, and the watcher has nothing lost to hear of.
  EXPECT_FALSE(
      watcher.Sees("Connexion lost, the game didn't count, let me know if this happens often"));
  LeaveByMenu(watcher);
  party.RunUntil([&] { return watcher.Scene() == "menu"; });
  EXPECT_EQ(watcher.Refresh().User().tharn, 4);
  EXPECT_TRUE(watcher.web.SentTo("end_game").empty());
  ExpectNoTrouble(watcher);
  ExpectNoTrouble(host);
}

TEST_F(SharedStage, AGuestCannotMakeTheMastersCalls) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  PlayTogether(host, guest, "survivor");
  guest.Do([&] {
    StageOf(guest)->view->Call<&StageManager::UpdateSurvivorStage>(rooms::Target::All, "1", 1.f);
    StageOf(guest)->view->Call<&StageManager::PauseGameRPC>(rooms::Target::All);
  });
  StageOf(host)->view->Call<&StageManager::SwitchMap>(rooms::Target::All, 99);
  party.Run(1);
  EXPECT_EQ(StageOf(host)->survivor_stage, 1);
  EXPECT_FALSE(StageOf(host)->showing);
  EXPECT_EQ(StageOf(guest)->map, StageOf(guest)->game->maps[2]);
}

}  // namespace
}  // namespace tharn
