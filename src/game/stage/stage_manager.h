// The controller of the battle scene. Every client runs one: it starts the stage, pauses it, and
// leads to the results. The room's master also spawns the enemies and speaks to the game server,
// and when it leaves, the next master carries on from the counters that all of them keep.
//
// Each group below has a source file of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/platform/web_client.h"
#include "engine/scene/component.h"
#include "game/data/game_records.h"
#include "game/data/tharns.h"
#include "rooms/client/networked.h"
#include "rooms/protocol/room.h"

namespace tharn {

namespace rooms {
class View;
}

class AiManager;
class Character;
class ChooseSkillInGame;
class EndStageScreen;
class GameVariables;
class Guardian;
class MainCamera;
class MainText;
class Map;
class Player;
class Ui;
struct UserData;

class StageManager : public Component, public rooms::Networked {
 public:
  // The scene

  Ref<GameVariables> game;
  Ref<rooms::View> view;
  Ref<AiManager> aiManager;  // carries the spawners, so that one call stops them all
  Ref<Ui> ui;
  Ref<MainCamera> mainCamera;
  Ref<MainText> mainText;
  Ref<Map> map;
  Ref<ChooseSkillInGame> chooseSkillInGame;
  Ref<EndStageScreen> endStageScreen;
  Ref<Object> waitingScreen;  // for a spectator who arrives before the game is set up

  // The game

  std::string gameMode;
  int gameid = -1;  // until the server has given one
  Tharn tharn;      // empty in modes without levels
  int tier = 0;
  int difficulty = 1;
  int draft_id = 0;
  int other_player_draft_id = 0;
  int survival_tier = 0;
  int survivor_tier = 0;
  int isRetry = 0;
  bool isCoop = false;
  bool friendlyFire = false;
  bool isSpectator = false;
  Ref<Player> playerSpectated;
  int originalMasterId = 0;  // the character of whoever was master at the start
  int average_pve_elo = 0;
  // For what the whole room must see in one order.
  rooms::Target RPCTarget = rooms::Target::AllBuffered;

  // How far it has come

  bool stageStarted = false;
  bool aiStarted = false;
  bool waitingForBoss = false;  // the countdown before a competitive game
  bool showing = false;         // paused, or on the results screen
  bool ladderHappeningHappened = false;
  bool isAbandonning = false;
  bool gameOver = false;
  bool gameOverAndDbUpdated = false;
  int success = -1;                 // 0 lost, 1 won
  int gameSuccess = 0;              // as the master saw it
  std::string guardiansHealthLeft;  // of those still standing at the end, joined by ","
  std::string bugCatcher;           // how far the end has come, for the report of a time-out
  float startTime = 0;
  float lastGuardianKill = 0;
  float cumulativePlayTime = 0;

  int num_guardians_spawned = 0;
  int num_demon_waves_spawned = 0;
  // Game seconds since the last guardian group of a level, or guardian of the world, appeared. The
  // master's count reaches the others in steps of five seconds, so that whoever takes over keeps to
  // the timer.
  float timeThisGuardian = 0;
  int guardian_kills = 0;
  int survival_checkpoint = 0;
  int survivor_stage = 1;
  GuardianGroup currentGuardians;
  std::vector<std::string> guardiansKilled;
  OrderedMap<int, std::vector<std::string>> stageGuardians;
  std::vector<StageResultData> stageResults;
  // While a survivor stage's guardians are fought, and a while after: no demons come, and then
  // fewer, the count being divided by this.
  bool blockDemonSpawns = false;
  float survivor_demon_reduce = 1;
  Loots potentialLoots;
  Ref<Character> playerWhoWonBrawl;

  bool IsMode(const auto&... modes) const { return ((gameMode == modes) || ...); }

  void DeclareCalls(rooms::CallTable& calls) const override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // Start

  void CloseGameToNewPlayers();
  // Back to the menu and out of the room. The master takes everyone along.
  void EmergencyLeave(bool withCloseQueue);

  // HUD and music

  void UpdateIGMenu();

  // Pause

  // These two concern this client only; the master sends the other two to the room, and so does a
  // player who closes the menu.
  void PauseGame();
  void UnpauseGame(bool restartMusic);
  void PauseGameRPC();
  void UnpauseGameRPC();
  // Call after a unit's `readyForUnpause` has changed. The master resumes the room once all are
  // set.
  void CheckForUnpause();
  bool AreAllReadyForUnpause() const;
  // Whether the pause came from the room, rather than from this client alone.
  bool IsRoomPaused() const { return roomIsPaused_; }

  // Spawning

  // One wave of the level. It does not count it.
  Routine CreateDemons();

  // Survivor runs

  void UpdateSurvivorStage(std::string timeFinish, float thisTime);
  void SwitchMap(int index);

  // The game server

  void PotentialLoots(std::string db_result, bool reset);
  // Asks the server for more loot in this game, for every client. Nothing in the game asks yet.
  Routine CreateDemonLoots();
  // Tells the server that this game will have no result. The request outlives the scene.
  void AbandonGame();

  // End

  void CheckIfStageEnd();
  // Only the units of those still in the room count, and none at all is as all dead.
  bool CheckIfAllPlayersDeads() const;
  // The player who was master at the start has fallen or gone.
  bool CheckIfMasterDead() const;
  // `soloEnd`: only this player's game ends, and the others play on.
  void GameSuccess(bool soloEnd);
  void GameFail();
  void UpdateDBResultsForAll(std::string dbResult);
  void TharnGotSkipped(int skippedTharn, std::string result);

 private:
  static constexpr float kTimeout = 12;  // real seconds, for most of what a stage waits for
  static constexpr float kPollInterval = 0.1f;  // game seconds, for a spawner that bides its time

  // Shared by the topics

  static bool IsMaster();
  // The units of the bots and of the players who are still in the room.
  std::vector<Ref<Player>> PresentPlayers() const;
  int AveragePveElo() const;
  void OnPlayerLeft();
  void OnRoomLost();
  void ShowMap(int index);
  // Returns to the menu with the message, and reports to the server's error log.
  void GiveUp(std::string message, std::string title, std::string description,
              bool withCloseQueue = true);

  // Start

  Routine StartGame();
  Task<bool> WaitForSettings();
  bool ReadSettings();
  void DecideIfSpectator();
  Task<bool> LoadOwnUnit();
  void CreatePlayer(bool isBot, int botId);
  int ChooseSpawnIndex(bool isBot, bool centred) const;
  void MarkAllies();
  const Tharn* LevelIn(const UserData* draft) const;
  bool LoadLevel();
  Task<bool> WaitForAllPlayers();
  Task<bool> RegisterGame();
  Routine Begin();
  Routine AnnounceStart();
  void CheckThatPlayersHaveRefreshedScene();
  void SetOriginalMasterId(int id) { originalMasterId = id; }
  void UpdateGameId(int id) { gameid = id; }
  void StartStage();

  std::vector<int> spawnsTaken_;
  bool announcedStart_ = false;

  // HUD and music

  void Reset();
  void PreloadArt() const;
  void ChooseMusic();
  bool NeedsTutorial() const;
  Routine ShowTutorial();
  void StartClock();
  void ShowStageCount(std::string_view lastTime = {});
  void ShowDPSMeter();
  void ShowGuardianTimer(float seconds);
  void AskForUpdate();
  void UpdateValues(float time, int xp, std::string playersJson);

  Vec2 diffUiMap_;  // from the camera to the HUD

  // Pause

  Routine FailsafeUnpause();
  Routine UnpauseWhenAllReady();
  void ShowSlotDetails(bool show);

  bool roomIsPaused_ = false;
  RoutineHandle failsafeUnpause_;
  RoutineHandle checkForUnpause_;

  // Spawning

  void StartSpawners();
  void ChooseGuardians();
  void NewGuardian(std::string name, bool avoidBoss);
  Routine SpawnChosenGuardians();
  void CreateGuardians(bool randomSpot);
  Routine PopulateGuardians();
  std::optional<std::string> WhyNextGroupIsDue() const;
  Routine SpawnNextGroup();
  Routine TickGuardianClock();
  Routine PopulateDemons();
  Routine SpawnWave(std::string kind, int count, int demonTier, bool nearPlayers = false);
  Routine WaitForWave(int size);
  Routine AnimPlusDemon(std::string name, int demonTier, int elite, Ref<Player> nearPlayer = {});
  Routine AnimPlusGuardian(std::string name, int guardianTier, Vec3 spot);
  Vec3 RandomGuardianSpot() const;
  Routine WaitForNewGuardian();
  Routine CreateWorldDemons();
  Routine PopulateWorldGuardians();
  void CountWave(std::string type);
  void IncrementWaves(std::string type);
  void IncrementTimeCounter();
  void UpdateGuardianLists(std::string name, int guardianTier);
  void UpdateListPossibleGuardians(std::string name);
  void UpdateSurvivalTier() { ++survival_tier; }

  std::vector<std::string> listOfPossibleGuardians_;
  Ref<Guardian> latestGuardianSpawned_;

  // Survivor runs

  Routine CreateDemonsSurvivor();
  Routine SpawnSurvivorGuardians();
  void UpdateStageGuardians(int stage, std::string name);

  // Competitive and arena games

  Routine GetBots(int howMany);
  Routine CompetitivePreGame();
  Routine CountDown();
  void SpawningIn(int seconds);
  Routine CreateWaitingDemons();
  void CheckCompetitiveEnd();
  void LadderHappening(int treasureId);
  Routine DelayedLoot(int treasureId);
  void AwardTreasure(int playerId);

  float spawningIn_ = -1;  // -1: no countdown yet
  int treasureId_ = -1;

  // The game server

  Task<bool> CreateGameDBQuery();
  void EndGameDBQuery(bool soloEnd);
  Routine UpdateDBAndWaitForResult(Form form, bool soloEnd);
  void StopLadderQueue() const;

  // End

  std::vector<Ref<Player>> LivingPlayers() const;
  bool IsLevelWon() const;
  bool IsAnyGuardianAlive() const;
  void EndStage(bool soloEnd);
  void StopFighting(bool soloEnd);
  void EndWithoutMaster();
  void WriteDownSkillResults();
  void AnnounceEnd(bool soloEnd);
  void PlayerCount(int count);
  void WaitAndMoveToEndScreenRPC(int result, bool soloEnd);
  Routine WaitAndMoveToEndScreen(bool soloEnd);
  Routine RefreshAccount();
  void LeaveOrResetRoom();
  void MoveToEndScreen();
  void CleanStage();
  Routine LoadSkippedScreen(std::string result);
  std::string DescribeEnd() const;

  bool endAnnounced_ = false;
  bool movingToEndScreen_ = false;
};

}  // namespace tharn
