// Each mode played alone, from its start to the changed account.
#include "base/lists.h"
#include "engine/audio/sound_source.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/mode_pages.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play_survivor.h"
#include "game/menu/pages.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/effect_steps.h"
#include "game/skills/skill.h"
#include "game/stage/game_timer.h"
#include "game/units/map.h"
#include "journeys/stage_journey.h"
#include "support/game/results_walk.h"

namespace tharn {
namespace {

using testing::ElementsAre;

// Adds nothing to StageJourney but a name for the suite; each test still gets its own party.
class Modes : public StageJourney {};

TEST_F(Modes, AFirstRunBeginsUnderTheTutorialAndPausesForALevelUp) {
  Gamer& ada = party.NewPlayer("Ada");
  // Both habits are off so that the tutorial and the first level-up choice stay open until the
  // test has looked at them.
  Autopilot pilot(ada, {.picksCards = false, .startsTutorial = false});
  GameModes::Instance()->StartGame("survivor");
  // StageOf() gives nothing until the battle scene is there, so each poll tests it before reaching
  // into the stage.
  party.RunUntil([&] { return StageOf(ada) && StageOf(ada)->ui->explain->IsShown(); });
  StageManager& stage = *StageOf(ada);
  EXPECT_EQ(stage.map, stage.game->maps[stage.game->mapToIndex.At("night")]);

  // The button stays hidden at first, and after 8 in all there are still no demons: the stage
  // waits for the tap, not for time.
  party.Run(3);
  EXPECT_FALSE(stage.ui->startButton->IsShown());
  party.Run(5);
  EXPECT_TRUE(stage.game->demons.empty());
  ada.Tap(stage.ui->startButton).WaitFor("Stage 1");

  party.RunUntil([&] { return stage.chooseSkillInGame->IsShown(); }, 90);
  // Read once the choice is shown. The comparison can be exact because a paused clock does not
  // advance at all.
  const float pausedAt = stage.ui->gameTimer->timeRemaining;
  const size_t skills = stage.ui->player->skillList.size();
  party.Run(2);
  EXPECT_EQ(stage.ui->gameTimer->timeRemaining, pausedAt);
  // The menu's closing does not end the choice's pause.
  const Ref<ButtonMenuInGame> gear = ada.Find<ButtonMenuInGame>();
  ada.Tap(gear).Wait(0.2f).Tap(gear).Wait(1);
  EXPECT_EQ(stage.ui->gameTimer->timeRemaining, pausedAt);
  // Habit() hands out the pilot's live settings, so the choice left open until now gets picked,
  // and the skill list must grow by exactly one.
  pilot.Habit().picksCards = true;
  party.RunUntil([&] { return !stage.showing; });
  party.RunUntil([&] { return stage.ui->player->skillList.size() == skills + 1; });

  // With the pilot idle the run is lost, and even a lost first run must count as a game.
  pilot.Habit().fights = false;
  WaitForResults(ada);
  EXPECT_FALSE(Won(ada));
  EXPECT_EQ(ada.User().num_survivor_games, 1);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, TheGearHoldsAGameOfOneUntilItIsClosed) {
  Gamer& ada = Champion("Ada");
  StageManager& stage = TapIntoBattle(ada, "survivor");
  const Ref<ButtonMenuInGame> gear = ada.Find<ButtonMenuInGame>();
  const auto clock = [&] { return stage.ui->gameTimer->timeRemaining; };
  ada.Wait(1).Tap(gear).Wait(0.2f);
  // The visible clock and the play time are separate values, so each is recorded and must stand
  // still while the gear's menu is open.
  const float heldAt = clock();
  const float playedBefore = stage.cumulativePlayTime;
  ada.Wait(2);
  EXPECT_EQ(clock(), heldAt);
  EXPECT_EQ(stage.cumulativePlayTime, playedBefore);
  ada.Tap(gear).Wait(1);
  // Inequality is enough, since this only has to show that the clock runs again after the menu
  // closes.
  EXPECT_NE(clock(), heldAt);
}

TEST_F(Modes, ASurvivorRunGoesThroughSeventeenStagesAndThreeArenas) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  const int gold = ada.User().gold;
  StageManager& stage = TapIntoBattle(ada, "survivor");

  // Stages at which the arena is checked, in rising order because a run does not go back: five is
  // still night, six is the first on ice, twelve the first in fire.
  for (const auto& [number, map] : {std::pair{5, "night"}, {6, "ice"}, {12, "fire"}}) {
    party.RunUntil([&] { return stage.survivor_stage == number; }, 900);
    EXPECT_EQ(stage.map, stage.game->maps[stage.game->mapToIndex.At(map)]);
    // Read as the stage begins, before its own waves: five for each stage behind it, so 25 on
    // reaching the sixth and 55 on reaching the twelfth.
    EXPECT_EQ(stage.num_demon_waves_spawned, 5 * (number - 1));
  }
  // The limit starts afresh here, as it did for each stage awaited above, so the whole run may
  // take far longer than 900.
  WaitForResults(ada, 900);
  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(stage.stageResults.size(), 17u);
  EXPECT_THAT(stage.stageGuardians.At(17), ElementsAre("Luci"));
  EXPECT_EQ(Upload(ada).Field("guardian_kills"), "25");
  EXPECT_THAT(WalkToMenu(ada), testing::Contains("Loot"));
  EXPECT_EQ(ada.User().heat_completed, 1);
  EXPECT_GT(ada.User().gold, gold);
  EXPECT_FALSE(ada.User().inventoryItems.empty());
  ExpectNoTrouble(ada);
}

TEST_F(Modes, ARunLostInItsThirdStageShowsTheTwoBehindIt) {
  Gamer& ada = Champion("Ada");
  StageManager& stage = TapIntoBattle(ada, "survivor");
  {
    // The inner block ends the pilot's life once the third stage is reached, so it no longer plays
    // when the test decides the battle.
    Autopilot pilot(ada);
    party.RunUntil([&] { return stage.survivor_stage == 3; }, 300);
  }
  DecideBattle(ada, false);
  // The run's length is that of the stages it closed, not of the one it was lost in.
  const WebLink::Sent upload = Upload(ada);
  EXPECT_EQ(upload.form.front().name, "stage_results");
  EXPECT_THAT(upload.Field("stage_results"), testing::StartsWith(R"([{"stage":1,"totalTime":)"));
  EXPECT_EQ(upload.Field("game_length"), ToText(RoundToInt(stage.stageResults.back().totalTime)));
  // The gap of more than one keeps the two times apart after rounding; otherwise a length taken
  // from the whole play time might pass the check above.
  EXPECT_LT(stage.stageResults.back().totalTime, stage.cumulativePlayTime - 1);
  const EndStageScreen& screen = *stage.endStageScreen;
  // The checks below run inside a callback, and would be skipped without a sound if the map panel
  // did not come. The flag turns that into a failure.
  bool seen = false;
  WalkToMenu(ada, [&](const std::string& panel) {
    if (panel != "Map") return;
    seen = true;
    ada.WaitFor("Finished stage 2 out of 17!");
    // There is a cell for each of the 17 stages, but only the two that were finished carry a time.
    std::vector<std::string> times;
    for (const Ref<StageOutput>& cell : screen.stageOutputs)
      times.push_back(cell->result->PlainText());
    EXPECT_EQ(std::ranges::count_if(times, [](const std::string& time) { return !time.empty(); }),
              2);
    EXPECT_EQ(screen.stageOutputs.size(), 17u);
  });
  EXPECT_TRUE(seen);
  // Lost in the third, so the account keeps the second as the furthest stage finished.
  EXPECT_EQ(ada.User().survivor_stage, 2);
}

TEST_F(Modes, WinningATharnLevelLeadsToTheNext) {
  // The number is how many levels are already cleared, so the battle is for level one and a win
  // raises the account from 0 to 1.
  Gamer& ada = Champion("Ada", 0);
  Autopilot pilot(ada);
  // Kept to show that the way through battle and results leads back to the same room.
  const std::string room = ada.RoomName();
  StageManager& stage = TapIntoBattle(ada, "tharn");
  WaitForResults(ada);

  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(stage.num_demon_waves_spawned, 2);
  // The field's name is built from the player's id, as the upload carries damage for each player
  // apart.
  EXPECT_NE(Upload(ada).Field(Fill("player_damage_{0}", ada.User().id)), "0");
  EXPECT_EQ(stage.map, stage.game->maps[stage.game->mapToIndex.At("fire")]);
  const EndStageScreen& screen = *stage.endStageScreen;
  const std::vector<std::string> panels = WalkToMenu(ada, [&](const std::string& panel) {
    if (panel != "Map") return;
    // The act so far, up to the guardian at its end.
    EXPECT_EQ(std::ranges::count_if(screen.stageOutputs,
                                    [](const auto& cell) { return cell->IsActive(); }),
              5);
    EXPECT_TRUE(ada.Sees("Cerberus"));
  });
  EXPECT_EQ(panels.front(), "Map");
  EXPECT_EQ(ada.User().tharn, 1);
  EXPECT_EQ(ada.RoomName(), room);

  // Starting again without choosing a level must lead to the second, which shows that the menu
  // took over the new progress.
  EXPECT_EQ(TapIntoBattle(ada, "tharn").tier, 2);
  ExpectNoTrouble(ada);
}

// The seventh level is the second of an act of five: the one won before it, itself just now, the
// next, and a guardian still unseen at the end.
TEST_F(Modes, TheMapAfterAWinShowsTheWholeAct) {
  // Six levels are cleared, so this is the seventh. Its act runs from six to ten, and cells 0 to 4
  // stand for those levels in order.
  Gamer& ada = Champion("Ada", 6);
  Autopilot pilot(ada);
  StageManager& stage = TapIntoBattle(ada, "tharn");
  WaitForResults(ada);
  ASSERT_TRUE(Won(ada));
  // Level ten closes the act. Its guardian is taken from the loaded level data, so the test
  // follows a change there.
  const std::string boss =
      SkinLoader::Instance().tharns.Level(10)->guardians.front().begin()->first;
  bool seen = false;
  WalkToMenu(ada, [&](const std::string& panel) {
    if (panel != "Map") return;
    seen = true;
    const auto& cells = stage.endStageScreen->stageOutputs;
    EXPECT_EQ(std::ranges::count_if(cells, [](const auto& cell) { return cell->IsActive(); }), 5);
    const auto shown = [](const Ref<Object>& mark) { return mark->IsActive(); };
    // Cell 0 is level six, won earlier: it is marked as cleared but is not revealed again, unlike
    // cell 1, the level just won.
    EXPECT_TRUE(shown(cells[0]->cleared));
    EXPECT_FALSE(shown(cells[0]->reveal));
    EXPECT_TRUE(shown(cells[1]->cleared));
    EXPECT_TRUE(shown(cells[1]->reveal));
    // Level eight is next and level nine is neither next nor unknown, so the marks must not spill
    // over to the cell between the next level and the guardian.
    EXPECT_TRUE(shown(cells[2]->nextMark));
    EXPECT_FALSE(shown(cells[3]->nextMark));
    EXPECT_FALSE(shown(cells[3]->unknownMark));
    EXPECT_TRUE(shown(cells[4]->unknownMark));
    // The last cell names its guardian but withholds the level number, and is drawn larger than
    // the cell beside it.
    EXPECT_EQ(cells[4]->tier->text, "");
    EXPECT_EQ(cells[4]->nameText->text, boss);
    EXPECT_GT(cells[4]->Self().LocalScale().x, cells[3]->Self().LocalScale().x);
  });
  EXPECT_TRUE(seen);
}

TEST_F(Modes, EveryKindOfTharnLevelCanBeWon) {
  // Timed waves, several guardians, an escort, guardians called by another's wounds, the last.
  for (const int level : {6, 15, 21, 28, 44, 54, 65}) {
    // One level short of the tested one, so that this is the next to play: for 44 the account has
    // 43 cleared and must have 44 afterwards.
    Gamer& gamer = Champion(Fill("Level{0}", level), level - 1);
    Autopilot pilot(gamer);
    StageManager& stage = StartBattle(gamer, "tharn");
    WaitForResults(gamer);
    EXPECT_EQ(gamer.User().tharn, level);
    // Compares what appeared with what the level's data lists, so guardians that come late or are
    // called by others are counted too.
    EXPECT_EQ(stage.num_guardians_spawned, Count(stage.tharn.guardians)) << level;
    ExpectNoTrouble(gamer);
    // Each level has its own player, who leaves before the next one joins the party.
    party.Quit(gamer);
  }
}

// A stage that opens against a great guardian has that fight's own music; the others play the
// chain of guardian tracks.
TEST_F(Modes, AStageAgainstAGreatGuardianOpensWithItsMusic) {
  const struct {
    const char* mode;
    // Levels already won; the battle is for the one after, so 53 here means level 54.
    int cleared;
    bool boss;
  } cases[] = {{"tharn", 0, false},
               {"tharn", 53, true},
               {"worldboss", kSurvivor, true},
               {"world", Cst::LAST_THARN, false}};
  // The round only numbers the accounts, Music0 to Music3, because each case needs a player with
  // other progress.
  for (int round = 0; const auto& test : cases) {
    SCOPED_TRACE(Fill("{0} {1}", test.mode, test.cleared + 1));
    Gamer& gamer = Champion(Fill("Music{0}", round++), test.cleared);
    StartBattle(gamer, test.mode);
    // The clip's name is copied out while the player's own sound manager is at hand. Nothing may
    // be playing, which gives an empty name instead of a null access.
    const auto [chain, clip] = gamer.Do([] {
      const Sound_MusicManager& music = *SoundManager::Instance().music;
      const SoundClip* playing = music.audioSource->clip;
      return std::pair{music.isRandomMusic, playing ? playing->name : ""};
    });
    EXPECT_EQ(chain, !test.boss);
    // The clip is only named for a great guardian; in the chain no particular track can be
    // expected.
    if (test.boss) EXPECT_EQ(clip, "IGM_Boss");
    party.Quit(gamer);
  }
}

TEST_F(Modes, DyingLosesATharnLevel) {
  // Four levels cleared, so the loss is in the fifth. No pilot is made: she neither fights nor
  // evades, and the account must still say four.
  Gamer& ada = Weakling("Ada", 4);
  TapIntoBattle(ada, "tharn");
  WaitForResults(ada);
  EXPECT_FALSE(Won(ada));
  EXPECT_NE(Upload(ada).Field("guardians_health_left"), "");
  WalkToMenu(ada);
  EXPECT_EQ(ada.User().tharn, 4);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, SurvivalPassesCheckpointsAndIsPlayedOnceADay) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  StageManager& stage = TapIntoBattle(ada, "survival");
  // Checkpoint and tier are separate counters and are awaited one after the other: the first
  // checkpoint, then the climb to the second tier.
  party.RunUntil([&] { return stage.survival_checkpoint == 1; }, 900);
  party.RunUntil([&] { return stage.survival_tier == 2; }, 120);
  // Assigning the whole value puts the habits not named here back to their defaults, so cards are
  // still picked. The next line needs that, for an open choice must close before the menu is used.
  pilot.Habit() = {.fights = false};
  party.RunUntil([&] { return !stage.showing; });
  LeaveByMenu(ada);
  WaitForResults(ada);
  // Leaving after a checkpoint counts as a success, not as a defeat.
  EXPECT_TRUE(Won(ada));
  WalkToMenu(ada);
  EXPECT_GT(ada.User().survival_best_time, 60);
  EXPECT_EQ(ada.User().can_play_survival, 0);
  ExpectNoTrouble(ada);

  // The start is not blocked on the spot: the refusal comes back through the return to the menu,
  // where the message is shown.
  GameModes::Instance()->StartGame("survival");
  party.RunUntil([&] { return ada.Scene() == "menu"; }, 30);
  ada.WaitFor("You can only play this mode once per day.");
}

// The checkpoint line keeps its tags as they stand, the crossed closing ones too.
TEST_F(Modes, TheDailySurvivalPageNamesTheCheckpointReached) {
  Gamer& ada = Champion("Ada");
  // Set on the client's copy of the account, after login and without a refresh, which would
  // replace it by the server's value.
  ada.User().survival_tier = 3;
  TapMode(ada, "survival");
  const Ref<Page_Survival> page = ada.Find<Page_Survival>();
  ada.WaitUntil([&] { return page->IsShown(); });
  EXPECT_THAT(page->description->text,
              testing::EndsWith("\n\n<size=4><b><color=purple>Checkpoint 3</size></b></color>"));
}

// One row a run, the best fourteen of the difficulty at most.
TEST_F(Modes, TheSurvivorPageListsTheBestRunsAsAList) {
  Gamer& ada = Champion("Ada");
  std::string runs;
  // Stages 17 down to 3 make fifteen runs, one more than the list may show, so the stage 3 run
  // must be dropped.
  for (int stage = 17; stage >= 3; --stage) {
    runs += (runs.empty() ? "" : ",") + fmt::format(R"({{"stage":{},"total_time":200}})", stage);
  }
  // The reply has to be in place before the page is opened, since opening it is what asks for the
  // runs.
  ada.web.Reply("get_survivor_runs", R"({"list":[)" + runs + "]}");
  TapMode(ada, "survivor");
  const Ref<Page_Play_Survivor> page = ada.Find<Page_Play_Survivor>();
  // The page can be on screen before its answer has come, so the rows are awaited as well.
  ada.WaitUntil([&] { return page->IsShown() && page->runList->Children().size() > 1; });
  const auto rows = page->runList->FindAllInChildren<Label>();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows.front()->text,
            "  -  <b>Stage [<color=yellow>17</color>]</b> : " + Tools::SecondsToMinutes(200));
}

TEST_F(Modes, TheWorldBossRisesAgainUntilTheClockRunsOut) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  StageManager& stage = TapIntoBattle(ada, "worldboss");
  EXPECT_NEAR(stage.ui->gameTimer->timeRemaining, 60, 0.1);
  // A tier above two means that the boss has fallen and come back stronger. The limit of 50 lies
  // within the clock's 60, so this must happen during the fight.
  party.RunUntil(
      [&] { return !stage.game->guardians.empty() && stage.game->guardians[0]->tier > 2; }, 50);
  WaitForResults(ada);

  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(Upload(ada).Field("game_length"), "61");
  WalkToMenu(ada);
  EXPECT_GT(ada.User().worldboss_latest_result, 0);
  EXPECT_EQ(ada.User().can_play_worldboss, 0);
  // The word for done is read in the player's own context, so the wait follows the language of
  // that client.
  ada.Tap(Target("Game Modes").In("MainMenu")).WaitFor(ada.Do([] {
    return Texts::Instance().done;
  }));
  TapMode(ada, "worldboss");
  ada.WaitFor("Try again tomorrow");
  // Checked on the page itself: the day's try is used up, so there must be no start to tap.
  EXPECT_FALSE(ada.CanTap("Start mode"));
  ExpectNoTrouble(ada);
}

TEST_F(Modes, ADraftGoesThroughTenLevels) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  PickDraftCards(ada);
  // A draft begins weak, and this one is to reach its end.
  const int draftId = GameModes::Instance()->draft_id;
  // The cards are written into the server's storage as already chosen, which gives the strength
  // without the draft having offered them.
  for (const auto& [stat, amount] : {std::pair{"power", 5000}, {"health", 100000}}) {
    party.Storage().Insert("draft_cards", DraftChoice{},
                           {{"draft_id", draftId},
                            {"type", "stats"},
                            {"name", stat},
                            {"amount", amount},
                            {"chosen", 1}});
  }
  // There is a single draft in this party, so the statement needs no condition.
  party.Storage().Run("UPDATE drafts SET health = 100000");
  // The client still holds the draft as it was before these changes; without loading it again the
  // battle would be fought with the weak character.
  ada.Await(ada.Session().LoadDraft(draftId, false));

  std::vector<std::string> panels;
  // Draft levels count from zero, so the tenth is tier 9.
  for (int level = 0; level < 10; ++level) {
    ada.Tap(ada.Find<ShowPlayer>()->startTharnButton);
    StageManager& stage = WaitForBattle(ada);
    EXPECT_EQ(stage.tier, level);
    // A draft level offers no way to leave the game halfway.
    EXPECT_FALSE(stage.ui->menu->buttonLeaveGame->IsActive());
    WaitForResults(ada, 600);
    ASSERT_TRUE(Won(ada)) << level;
    panels = WalkResults(ada);
    // The last level is followed by no cards, so the loop ends before they are demanded. The
    // panels are declared outside to be read after it.
    if (level == 9) break;
    // The next level's cards come before the summary.
    ASSERT_THAT(panels, testing::Contains("Draft choice")) << level;
    ASSERT_EQ(panels.back(), "Summary") << level;
  }
  EXPECT_EQ(panels.back(), "Draft end");
  ada.Tap(Target(Texts::Instance().backToMenu));
  ada.WaitForMenu();
  // The score is the server's work, hence the refresh before it is read.
  EXPECT_GT(ada.Refresh().User().highest_draft_score, 0);
  ExpectNoTrouble(ada);
}

// Cards that do not come are no window at all, and the next level can be started from the sheet.
TEST_F(Modes, ADraftLevelWithoutNextCardsGoesStraightToTheCharacter) {
  Gamer& ada = Champion("Ada");
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  PickDraftCards(ada);
  // The draft character shows only his skills: there is no tab to choose.
  EXPECT_FALSE(ada.Find<ShowPlayer>()->skillsTab->isEnabled);
  // Changes the answer to the coming battle's end, so it has to be set before that battle is
  // decided.
  ChangeRewards(ada, [](UserRewards& rewards) { rewards.draftChoices = {}; });
  ada.Tap(ada.Find<ShowPlayer>()->startTharnButton);
  WaitForBattle(ada);
  DecideBattle(ada, true);
  EXPECT_THAT(WalkResults(ada), testing::Not(testing::Contains("Draft choice")));
  // The character stands on the end screen, in the battle scene, and its button must become usable
  // without a return to the menu.
  EXPECT_TRUE(StageOf(ada)->endStageScreen->showDraftPlayer->IsShown());
  ada.WaitToTap(ada.Find<ShowPlayer>()->startTharnButton);
}

// The sheet of a draft names its stage in the player's language, as every other text.
TEST(DraftSheet, NamesItsStageInTheDevicesLanguage) {
  // A plain TEST, because the language must be set before the world starts, and the fixture's
  // party would have been built with the default one.
  Party party({.prepare = [](World& world) { world.Use<Device>().language = "Arabic"; }});
  Gamer& ada =
      party.NewPlayer("Ada", {.endow = [&](int id) { seed::Veteran(party.Storage(), id); }});
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  PickDraftCards(ada);
  EXPECT_EQ(ada.Find<ShowPlayer>()->tharn->PlainText(), "مرحلة الانتقاء 1");
}

// The field stays in view after the end, but a blow that lands then counts for nothing: the run
// would otherwise carry that wound into its next level.
TEST_F(Modes, ABlowThatLandsAfterADraftLevelHasEndedCostsTheRunNothing) {
  Gamer& ada = Champion("Ada");
  // Without fighting the guardian stays alive to strike later, while the pilot's other habits
  // still work. It is const as those habits do not change here.
  const Autopilot pilot(ada, {.fights = false});
  TapMode(ada, "draft");
  ada.WaitToTap("Start mode").Tap("Start mode");
  PickDraftCards(ada);
  // The second level is a guardian's, who is still there when the results come.
  party.Storage().Run("UPDATE drafts SET tier = 1");
  ada.Await(ada.Session().LoadDraft(GameModes::Instance()->draft_id, false));
  ada.Tap(ada.Find<ShowPlayer>()->startTharnButton);
  StageManager& stage = WaitForBattle(ada);
  party.RunUntil([&] { return !stage.game->guardians.empty(); });
  const Ref<Guardian> foe = stage.game->guardians[0];
  // The battle is ended by hand with the guardian alive, the one way to have both a finished level
  // and a foe that can still hit.
  ada.Do([&] { stage.GameSuccess(false); });
  party.RunUntil([&] { return !stage.endStageScreen->rewardsResult.empty(); });
  ASSERT_FALSE(stage.showing) << "the field is to be still in view";

  Player& player = *stage.ui->player;
  const int health = player.health;
  ada.Do([&] {
    // The guardian's attacks are dealt directly, not awaited, so the blow is certain to fall after
    // the end.
    for (const Ref<Skill>& skill : foe->skillList) {
      if (skill->HasType("attack")) Strike(*skill, player, player.Position(), false, 0, 1);
    }
  });
  party.Run(0.5);
  // Two traces are ruled out: the health on the field and the stored draft health, from which the
  // next level could take the wound.
  EXPECT_EQ(player.health, health);
  EXPECT_EQ(ada.Do([] { return Use<Preferences>().GetString("draftHealth"); }), "");
  WaitForResults(ada);
}

// A draft for two that the server does not begin leaves the host free to play.
TEST_F(Modes, ADraftThatDoesNotBeginReleasesThePlayButtons) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapMode(host, "draft");
  // Set once the draft page is open and before the start, so this is the request that fails.
  host.web.Fail("draft_new");
  host.WaitToTap("Start mode").Tap("Start mode");
  // Waits for the failed request itself, then a little longer for its answer to be handled; read
  // too early, the reasons might not have been set yet.
  host.WaitUntil([&] { return !host.web.SentTo("draft_new").empty(); }).Wait(0.5f);
  EXPECT_THAT(host.Session().pages->playButtonsDisabledReasons, testing::IsEmpty());
  // Removes this one answer only. The second try then has to get as far as showing the guest his
  // cards, which proves that the buttons really work again.
  host.web.canned.erase("draft_new");
  host.WaitToTap("Start mode").Tap("Start mode");
  guest.WaitUntil([&] { return static_cast<bool>(guest.Find<ShowDraftChoices>()); });
}

// The partner's departure unloads the draft, but not the character that the results show.
TEST_F(Modes, ADraftPartnerWhoLeavesDuringTheResultsTakesNothingFromThem) {
  Gamer& host = Champion("Host");
  Gamer& guest = Champion("Guest");
  party.Join(host, guest);
  TapMode(host, "draft");
  host.WaitToTap("Start mode").Tap("Start mode");
  // Each player has his own cards to choose, and the sheet with the start button is reached after
  // both have done so.
  PickDraftCards(guest);
  PickDraftCards(host);
  // No new cards, which would bring the character back.
  ChangeRewards(host, [](UserRewards& rewards) { rewards.draftChoices = {}; });
  host.Tap(host.Find<ShowPlayer>()->startTharnButton);
  WaitForBattle(host);
  WaitForBattle(guest);
  DecideBattle(host, true);
  bool left = false;
  const std::vector<std::string> panels = WalkResults(host, [&](const std::string&) {
    // The callback runs for each panel, but the guest can quit once. The exchange lets the first
    // call through, and no later code touches the guest.
    if (!std::exchange(left, true)) party.Quit(guest);
  });
  EXPECT_EQ(panels.back(), "Summary");
  // The draft's user must be gone while the sheet still shows its character: the end screen may
  // not depend on that user staying loaded.
  EXPECT_FALSE(host.Do([] { return GameModes::Instance()->draftUser != nullptr; }));
  EXPECT_TRUE(StageOf(host)->endStageScreen->showDraftPlayer->IsShown());
}

TEST_F(Modes, ACompetitiveGameCountsDownToItsGuardians) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  const int rating = ada.User().pve_elo;
  TapMode(ada, "competitive");
  ada.Tap("Start mode").WaitFor("Spawning in 3''");
  // Looked at during the countdown, when no guardian may be on the field yet.
  EXPECT_TRUE(StageOf(ada)->game->guardians.empty());
  WaitForResults(ada);

  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(Upload(ada).Field("guardian_kills"), "2");
  WalkToMenu(ada);
  EXPECT_GT(ada.User().pve_elo, rating);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, BotsFillTheArenaAndTheLastOneStandingWins) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  const int rating = ada.User().pvp_elo;
  StageManager& stage = TapIntoBattle(ada, "arena");
  // Ada searched alone, so three of the four are bots.
  EXPECT_EQ(stage.game->players.size(), 4u);
  WaitForResults(ada, 600);

  EXPECT_TRUE(Won(ada));
  WalkToMenu(ada);
  // The rating saved before the battle is compared after the walk to the menu, when the client has
  // the changed account.
  EXPECT_GT(ada.User().pvp_elo, rating);
  // The search that led here is over, and holds back no other start.
  EXPECT_FALSE(LadderQueueManager::Instance()->HasSearch());
  EXPECT_THAT(ada.Session().pages->playButtonsDisabledReasons, testing::IsEmpty());
  // And the win has put the player on the board.
  TapMode(ada, "arena");
  const Ref<Page_Arena> page = ada.Find<Page_Arena>();
  // The ranks come from the server after the page opens, so the notice that there are none is
  // judged only once a row has arrived.
  ada.WaitUntil([&] { return !page->playerRankList->Children().empty(); });
  EXPECT_FALSE(page->noRanks->IsShown());
  ExpectNoTrouble(ada);
}

TEST_F(Modes, ASearchStartedAgainIsStillStoppedByOneCancel) {
  Gamer& ada = Champion("Ada");
  TapMode(ada, "arena");
  ada.WaitFor("None yet");
  ada.WaitToTap("Start mode").Tap("Start mode").Wait(1);
  // Starts a second search on top of the running one. If the first kept its own repetition, one
  // cancel would stop only one of them.
  ada.Do([] { LadderQueueManager::Instance()->StartSearch(); });
  ada.Wait(9).Tap("Cancel").Wait(1);
  // Cancelling uses the same address as searching, so the requests are told apart by their action
  // and only searches are counted.
  const auto searches = [&] {
    return std::ranges::count(ada.web.SentTo("ladder_queue"), "search",
                              [](const WebLink::Sent& sent) { return sent.Field("action"); });
  };
  const auto before = searches();
  // Long enough for a forgotten repetition to show itself as a further search.
  ada.Wait(30);
  EXPECT_EQ(searches(), before);
  EXPECT_FALSE(LadderQueueManager::Instance()->HasSearch());
}

// Only the arena's search waits for a whole group, and only it keeps the invitations away: a
// competitive search that got no room still hears of groups that wait.
TEST_F(Modes, OnlyAGroupSearchHoldsBackTheInvitations) {
  Gamer& ada = Champion("Ada");
  // The failed request leaves the search running without a room, which is the state under test.
  ada.web.Fail("competitive_queue");
  TapQueue(ada, "competitive");
  ada.WaitUntil([&] { return !ada.web.SentTo("competitive_queue").empty(); });
  ASSERT_TRUE(ada.Do([] { return LadderQueueManager::Instance()->HasSearch(); }));
  const size_t polls = ada.web.SentTo("ladder_check").size();
  ada.Wait(31);
  // Two more checks within 31 show that polling for waiting groups goes on, and the next line that
  // the search was not given up for it.
  EXPECT_GE(ada.web.SentTo("ladder_check").size(), polls + 2);
  EXPECT_TRUE(ada.Do([] { return LadderQueueManager::Instance()->HasSearch(); }));

  ada.Tap(Target("Cancel").In("Searching"));
  ada.WaitUntil([] { return !LadderQueueManager::Instance()->HasSearch(); });
  TapQueue(ada, "arena");
  ada.WaitUntil([&] { return !ada.web.SentTo("ladder_queue").empty(); });
  // Counted once the arena's search has begun, over the same wait as before: what gave at least
  // two checks there must give none here.
  const size_t pollsWhileSearching = ada.web.SentTo("ladder_check").size();
  ada.Wait(31);
  // Confirms that the group search was still on at the end; had it stopped, the count below would
  // say nothing about searching.
  ASSERT_TRUE(ada.Do([] { return LadderQueueManager::Instance()->isSearching; }));
  EXPECT_EQ(ada.web.SentTo("ladder_check").size(), pollsWhileSearching);
}

TEST_F(Modes, BotsFightEachOtherToTheEndOnceThePlayerIsDead) {
  Gamer& ada = Weakling("Ada");
  // Gives her a rating that can fall, changed in the storage and then fetched, as the client would
  // otherwise keep the old one.
  party.Storage().Run("UPDATE characters SET pvp_elo = 1000 WHERE id = ?", ada.User().id);
  const int rating = ada.Refresh().User().pvp_elo;
  TapIntoBattle(ada, "arena");
  // She is soon out of the fight, so the long limit is for the bots, who have to finish among
  // themselves before there is a result.
  WaitForResults(ada, 600);
  EXPECT_FALSE(Won(ada));
  WalkToMenu(ada);
  EXPECT_LT(ada.User().pvp_elo, rating);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, TrainingEndsByItsButtonAndEarnsNothing) {
  Gamer& ada = Champion("Ada", 10);
  Autopilot pilot(ada);
  const int gold = ada.User().gold;
  StageManager& stage = TapIntoBattle(ada, "training");
  // Damage is awaited first, so that the unchanged gold at the end is that of a training really
  // fought.
  party.RunUntil([&] { return stage.ui->player->damageDone > 0; }, 30);
  EXPECT_EQ(stage.game->guardians.size(), 1u);
  EXPECT_EQ(stage.game->demons.size(), 8u);
  pilot.Habit().fights = false;
  party.Run(0.5);

  ada.Tap(stage.ui->readyToChooseButton);
  WaitForResults(ada);
  // Ending by the button is sent as no success, and the results consist of the summary alone.
  EXPECT_EQ(Upload(ada).Field("success"), "0");
  EXPECT_THAT(WalkToMenu(ada), ElementsAre("Summary"));
  EXPECT_EQ(ada.User().gold, gold);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, ATrainingEndedBeforeTheServerHasRegisteredItIsStillCounted) {
  Gamer& ada = Champion("Ada", 10);
  // Slows the server's answers, so that the battle can be entered and ended while the creation of
  // the game is still under way.
  ada.web.delay = 1.5;
  TapMode(ada, "training");
  ada.WaitUntil([&] { return StageOf(ada) && StageOf(ada)->ui->readyToChooseButton->IsShown(); });
  StageManager& stage = *StageOf(ada);
  // A negative id stands in until the server has given one. The assertion makes sure that the
  // button is pressed in that state; otherwise the test would pass without trying it.
  ASSERT_LT(stage.gameid, 0);

  ada.Tap(stage.ui->readyToChooseButton);
  ada.WaitUntil([&] { return !ada.web.SentTo("end_game").empty(); });
  EXPECT_EQ(Upload(ada).Field("gameid"), std::to_string(stage.gameid));
  EXPECT_THAT(WalkToMenu(ada), ElementsAre("Summary"));
  ExpectNoTrouble(ada);
}

TEST_F(Modes, TheTestGroundsLendTheOfferedSkillsAndLeaveNoResult) {
  Gamer& ada = Champion("Ada");
  Autopilot pilot(ada);
  // The offer is put into the server's storage, so the client only knows of it after the refresh
  // below.
  seed::Offer(party.Storage(), ada.User().id);
  const ShowPlayer& sheet = *ada.Refresh().Find<ShowPlayer>();
  ada.Tap(*sheet.itemSlotsGrid->FindInChildren<SkillIcon>());
  ada.WaitUntil([&] { return static_cast<bool>(ada.Find<ChooseSkill>()); });
  const Ref<ChooseSkill> choice = ada.Find<ChooseSkill>();
  ada.WaitToTap(choice->testSkills);
  // The names are copied before the tap, because the cards belong to the menu scene that the test
  // grounds replace.
  std::vector<std::string> offered;
  for (const Ref<ShowSkillDetails>& card : choice->tooltips) offered.push_back(card->skill->Name());
  ada.Tap(choice->testSkills);

  StageManager& stage = WaitForBattle(ada);
  std::vector<std::string> lent;
  for (const Ref<Skill>& skill : stage.ui->player->skillList) lent.push_back(skill->Name());
  // Same skills in the same order: the battle's character carries the offer, not the player's own
  // skills.
  EXPECT_EQ(lent, offered);
  // One use shows that the lent skills work and are not merely listed.
  party.RunUntil([&] { return stage.ui->player->skillList[0]->numberOfUses > 0; }, 30);
  pilot.Habit().fights = false;

  ada.Wait(0.5f).Tap(stage.ui->readyToChooseButton);
  party.RunUntil([&] { return ada.Scene() == "menu"; });
  // No result may be sent for the test grounds, not even one without success.
  EXPECT_TRUE(ada.web.SentTo("end_game").empty());
  // Back to the same offer, which is then taken.
  ada.WaitUntil([&] { return static_cast<bool>(ada.Find<ChooseSkill>()); });
  // Looked up again, as the first window went away with its scene.
  const Ref<ChooseSkill> again = ada.Find<ChooseSkill>();
  ada.WaitToTap(again->tooltips.front()).Tap(again->tooltips.front());
  ada.WaitUntil([&] { return !ada.Find<ChooseSkill>(); });
  // Exactly one choice is sent: trying the skills must not have taken one already.
  EXPECT_EQ(ada.web.SentTo("skill_choose").size(), 1u);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, InTheWorldTheCameraFollowsAndGuardiansKeepComing) {
  // The world is entered here with the last level cleared.
  Gamer& ada = Champion("Ada", Cst::LAST_THARN);
  Autopilot pilot(ada);
  StageManager& stage = TapIntoBattle(ada, "world");
  party.RunUntil(
      [&] {
        // The expectation sits inside the polled condition, so the limit of three is checked at
        // each step of the fight and not just at its end.
        EXPECT_LE(stage.game->guardians.size(), 3u);
        return stage.guardian_kills >= 2;
      },
      600);
  // Depth is left out: the camera follows the player across the field but keeps its own distance
  // from it.
  EXPECT_EQ(stage.mainCamera->Position().XY(), stage.ui->player->Position().XY());

  pilot.Habit().fights = false;
  LeaveByMenu(ada);
  WaitForResults(ada);
  // The world has no end of its own here; leaving it by the menu counts as a success.
  EXPECT_TRUE(Won(ada));
  WalkToMenu(ada);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, ANormalGameIsOneFightWithCerberus) {
  Gamer& ada = Champion("Ada", 5);
  Autopilot pilot(ada);
  StartBattle(ada, "normal");
  WaitForResults(ada);
  EXPECT_TRUE(Won(ada));
  EXPECT_EQ(Upload(ada).Field("guardians_killed"), "Cerberus");
  WalkToMenu(ada);
  ExpectNoTrouble(ada);
}

TEST_F(Modes, EnemiesAndDraftsOfAnEarlierGameDoNotCarryOver) {
  Gamer& ada = Champion("Ada");
  // Leftovers as an earlier level and draft would have made them. They are set directly, because
  // starting another mode is what must clear them.
  GameModes::Instance()->tier = 65;
  GameModes::Instance()->draft_id = 7;
  StageManager& stage = StartBattle(ada, "survivor");
  party.RunUntil([&] { return !stage.game->demons.empty(); });
  // The fallback is -1, so a demon created without this value fails as surely as one that carries
  // the old 65.
  EXPECT_EQ(stage.game->demons[0]->view->CreationValue<int>(1, -1), 0);
  EXPECT_EQ(stage.draft_id, 0);
}

// Each case gives the server's answer, the message shown to the player and the start of the
// report's title, so the causes can be told apart in the log.
TEST_F(Modes, AGameThatTheServerDoesNotGrantReturnsToTheMenu) {
  const struct {
    Answer answer;
    std::string message, report;
  } cases[] = {
      {{.error = "Connection refused"}, "Timeout on Game creation. Please try again", "Error 3"},
      {{.text = "You need to unlock this act first."},
       "You need to unlock this act first.",
       "Error 1"},
      {{.text = "1234"}, "Error with this game.", "Error 1"},
      // The form is right, but no such game can be held.
      {{.text = "99999999999{}"}, "Timeout on Game creation, please try again.", "Error 2"},
      {{.text = "12{\n}"}, "Error with this game.", "Error 1"},
  };
  Gamer& ada = Champion("Ada", 0);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    ada.web.canned["create_game"] = test.answer;
    const size_t reports = ada.web.SentTo("error_log").size();
    GameModes::Instance()->StartGame("tharn");
    // The battle scene is awaited first; the player is in the menu when the game is started, so
    // waiting for the menu alone would succeed at once.
    party.RunUntil([&] { return ada.Scene() == "game"; });
    party.RunUntil([&] { return ada.Scene() == "menu"; });
    ada.WaitFor(test.message);
    ada.WaitForMenu();
    const std::vector<WebLink::Sent> sent = ada.web.SentTo("error_log");
    // Exactly one report for each refusal, which also makes sure that the last entry belongs to
    // this case.
    ASSERT_EQ(sent.size(), reports + 1);
    EXPECT_EQ(sent.back().Field("title"), test.report + " in create game db query.");
  }
}

TEST_F(Modes, WithoutRewardsTheGameEndsInTheMenuWithAnApology) {
  Gamer& ada = Champion("Ada", 0);
  Autopilot pilot(ada);
  const Ref<StageManager> stage = StartBattle(ada, "tharn");
  ada.web.Fail("end_game");
  party.RunUntil([&] { return stage->gameOver; }, 90);
  // Brackets the time allowed for the rewards: still in the battle after 11.5, and in the menu
  // with the message no more than 1.5 later.
  party.Run(11.5);
  EXPECT_EQ(ada.Scene(), "game");
  ada.WaitFor("Network error, the game might not have counted", 1.5f);
  EXPECT_EQ(ada.Scene(), "menu");

  // A report may tell about the failed request, but the account's password must not appear in it.
  for (const auto& report : ada.web.SentTo("error_log")) {
    EXPECT_FALSE(HasText(report.Field("description"), ada.User().password));
  }
}

TEST_F(Modes, AfterThreeLossesALevelCanOnlyBeSkipped) {
  Gamer& ada = Weakling("Ada", 0);
  // One text for each loss in a row, spelt just as the game shows it. The same level is played
  // each time, since nothing but the skip moves the account on.
  for (const char* counsel : {"2 more attemps", "1 more attemps", "Well, you tried your best..."}) {
    SCOPED_TRACE(counsel);
    TapIntoBattle(ada, "tharn");
    WaitForResults(ada);
    const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
    bool offered = false;
    WalkToMenu(ada, [&](const std::string& panel) {
      // The checks are made once for each loss, even if the walk names this panel again.
      if (panel != "Skip offer" || offered) return;
      offered = true;
      ada.WaitFor(counsel);
      // Inequality of the two means that exactly one is shown: trying again after the first
      // losses, skipping once the tries are used up.
      EXPECT_NE(screen.keepTrying->IsShown(), screen.skipTharn->IsShown());
    });
    EXPECT_TRUE(offered);
  }
  // The skip counts as progress, so the account stands at one and the next battle is level two.
  EXPECT_EQ(ada.User().tharn, 1);
  EXPECT_EQ(TapIntoBattle(ada, "tharn").tier, 2);
}

// On a higher difficulty no loss earns a skip, however many there were.
TEST_F(Modes, AtAHigherDifficultyALostLevelOffersNoSkip) {
  Gamer& ada = Weakling("Ada", 0);
  party.Storage().Run("UPDATE characters SET difficulty = 2 WHERE id = ?", ada.User().id);
  // Five failures would be more than enough at the normal difficulty, so only the difficulty can
  // be what withholds the skip.
  ChangeRewards(ada, [](UserRewards& rewards) { rewards.tharnDetails.num_fails = 5; });
  // Brings the difficulty written above into the client before the battle is started.
  ada.Refresh();
  TapIntoBattle(ada, "tharn");
  WaitForResults(ada);
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  bool offered = false;
  WalkToMenu(ada, [&](const std::string& panel) {
    if (panel != "Skip offer" || offered) return;
    offered = true;
    EXPECT_EQ(screen.skipTharnDialog->text, "No more freebies.");
    EXPECT_EQ(screen.skipTharnDialog2->text, Texts::Instance().skipTharnDialog);
    EXPECT_TRUE(screen.keepTrying->IsShown());
    EXPECT_FALSE(screen.skipTharn->IsShown());
  });
  EXPECT_TRUE(offered);
}

// The last try of a level leaves only its skip; should that fail, the player is not stuck.
TEST_F(Modes, AFailedForcedSkipLeavesAWayOn) {
  Gamer& ada = Champion("Ada", 0);
  // Two failures reported with this loss make it the last try, without playing the level three
  // times.
  ChangeRewards(ada, [](UserRewards& rewards) { rewards.tharnDetails.num_fails = 2; });
  TapIntoBattle(ada, "tharn");
  DecideBattle(ada, false);
  ada.web.Fail("tharn_skip");
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  bool offered = false;
  const std::vector<std::string> panels = WalkResults(ada, [&](const std::string& panel) {
    if (panel != "Skip offer" || offered) return;
    offered = true;
    EXPECT_FALSE(screen.keepTrying->IsShown());
    // Before the tap there is only the skip. Its failure must bring up the button to keep trying,
    // and the skip must stay usable for a second attempt.
    ada.Tap(screen.skipTharn).WaitUntil([&] { return screen.keepTrying->IsShown(); });
    EXPECT_TRUE(screen.skipTharn->isEnabled);
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(panels.back(), "Summary");
  WalkToMenu(ada);
  // The failed skip moved nothing: the level is still to be won.
  EXPECT_EQ(ada.User().tharn, 0);
}

// Whatever the rewards' answer is, the results end on a way back to the menu.
TEST_F(Modes, ARewardAnswerThatCannotServeStillLeadsBackToTheMenu) {
  struct Case {
    std::string name;
    // Works on the server's real answer, so a case alters just what it is about and the rest stays
    // as sent.
    std::function<void(Answer&)> change;
    std::string message;  // empty: the statistics are shown
  };
  const std::string networkError = "Network error, the game might not have counted";
  const std::vector<Case> cases{
      {"unreadable", [](Answer& answer) { answer.text = "<html>busy</html>"; },
       "Error with this game, sorry."},
      {"without this player",
       [](Answer& answer) {
         ListUserRewards list = FromJson<ListUserRewards>(answer.text).value();
         // The list remains well formed, but with the ids negated no entry matches the player.
         for (UserRewards& rewards : list.rewards) rewards.id = -rewards.id;
         answer.text = ToJson(list);
       },
       ""},
      {"empty", [](Answer& answer) { answer.text.clear(); }, networkError},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The position in the list numbers the accounts, Player0 to Player2. This relies on the loop
    // variable being a reference into the vector.
    Gamer& ada = Champion(Fill("Player{0}", &test - cases.data()), 0);
    ada.web.tamper["end_game"] = test.change;
    TapIntoBattle(ada, "tharn");
    ada.Do([&] { StageOf(ada)->GameSuccess(false); });
    // Two ways back: an answer that has content but cannot be used still shows the results with
    // the summary alone, while an empty one is treated like a lost connection and goes straight to
    // the menu.
    if (test.message != networkError) {
      WaitForResults(ada);
      EXPECT_THAT(WalkToMenu(ada), ElementsAre("Summary"));
      if (!test.message.empty())
        EXPECT_TRUE(HasText(ada.web.SentTo("error_log").at(0).Field("description"), "busy"));
    } else {
      ada.WaitFor(test.message, 20);
      ada.WaitForMenu();
    }
    party.Quit(ada);
  }
}

// An answer that comes too late is not waited for.
TEST_F(Modes, RewardsThatComeTooLateLeaveForTheMenu) {
  Gamer& ada = Champion("Ada", 0);
  TapIntoBattle(ada, "tharn");
  // Set after the battle has begun, so that the creation of the game is not slowed too. Thirteen
  // is longer than the game waits for its rewards.
  ada.web.delay = 13;
  ada.Do([&] { StageOf(ada)->GameSuccess(false); });
  ada.WaitFor("Network error, the game might not have counted", 20);
  // The menu makes requests of its own, which should not be held up by the delay.
  ada.web.delay = 0;
  ada.WaitForMenu();
  EXPECT_EQ(ada.Scene(), "menu");
}

}  // namespace
}  // namespace tharn
