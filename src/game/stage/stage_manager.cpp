// The stage controller's life, its remote calls, and what its topics share.
#include "game/stage/stage_manager.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/ui.h"
#include "game/data/user_data.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// The creator is worked out from the unit's view id, so a unit that is still in the scene after
// its player has gone can be told apart: its creator is no longer found in the room.
bool IsCreatorInRoom(const Player& unit) {
  return Use<rooms::Client>().FindPlayer(rooms::CreatorOf(unit.view->Id())) != nullptr;
}

}  // namespace

void StageManager::DeclareCalls(rooms::CallTable& calls) const {
  using enum rooms::From;
  using S = StageManager;
  calls.Add<&S::CheckThatPlayersHaveRefreshedScene>("CheckThatPlayersHaveRefreshedScene", Master);
  calls.Add<&S::SetOriginalMasterId>("SetOriginalMasterId", Master);
  calls.Add<&S::UpdateGameId>("UpdateGameId", Master);
  calls.Add<&S::StartStage>("StartStage", Master);
  // Any client may ask for this, as one that gives up does in EmergencyLeave, but the method
  // itself returns on all but the master.
  calls.Add<&S::CloseGameToNewPlayers>("CloseGameToNewPlayers", Anyone);

  calls.Add<&S::ShowDPSMeter>("ShowDPSMeter", Anyone);
  calls.Add<&S::ShowGuardianTimer>("ShowGuardianTimer", Master);
  calls.Add<&S::AskForUpdate>("AskForUpdate", Anyone);
  calls.Add<&S::UpdateValues>("UpdateValues", Master);

  calls.Add<&S::PauseGameRPC>("PauseGameRPC", Master);
  calls.Add<&S::UnpauseGameRPC>("UnpauseGameRPC", Anyone);

  calls.Add<&S::IncrementWaves>("IncrementWaves", Master);
  calls.Add<&S::IncrementTimeCounter>("IncrementTimeCounter", Master);
  calls.Add<&S::UpdateGuardianLists>("UpdateGuardianLists", Master);
  calls.Add<&S::UpdateListPossibleGuardians>("UpdateListPossibleGuardians", Master);
  calls.Add<&S::UpdateSurvivalTier>("UpdateSurvivalTier", Master);
  calls.Add<&S::PotentialLoots>("PotentialLoots", Master);

  calls.Add<&S::UpdateStageGuardians>("UpdateStageGuardians", Master);
  calls.Add<&S::UpdateSurvivorStage>("UpdateSurvivorStage", Master);
  calls.Add<&S::SwitchMap>("SwitchMap", Master);

  calls.Add<&S::SpawningIn>("SpawningIn", Master);
  calls.Add<&S::LadderHappening>("LadderHappening", Master);
  calls.Add<&S::AwardTreasure>("AwardTreasure", Master);

  calls.Add<&S::PlayerCount>("PlayerCount", Master);
  calls.Add<&S::WaitAndMoveToEndScreenRPC>("WaitAndMoveToEndScreenRPC", Master);
  calls.Add<&S::UpdateDBResultsForAll>("UpdateDBResultsForAll", Master);
  calls.Add<&S::TharnGotSkipped>("TharnGotSkipped", Anyone);
}

void StageManager::OnCreate() {
  ui = FindInScene<Ui>(Search::All);
  game->ui = ui;
  mainCamera = FindInScene<MainCamera>(Search::All);
  chooseSkillInGame = FindInScene<ChooseSkillInGame>(Search::All);
  endStageScreen = FindInScene<EndStageScreen>(Search::All);
  // Measured once, before OnLateFrame moves either of the two, which then keeps this distance
  // between them.
  diffUiMap_ = (ui->Position() - mainCamera->Position()).XY();
  auto& rooms = Use<rooms::Client>();
  rooms.playerLeft.Connect(Ref(this), [this](const rooms::RoomPlayer&) { OnPlayerLeft(); });
  // A leave that this client asks for comes with the menu's load, which takes this object first.
  rooms.left.Connect(Ref(this), [this] { CallLater("RoomLost", 0, [this] { OnRoomLost(); }); });
}

void StageManager::OnFirstFrame() {
  // Without a room the registry is already on its way back to the menu.
  if (!Use<rooms::Client>().InRoom()) return;
  if (IsMaster()) {
    view->Call<&StageManager::CheckThatPlayersHaveRefreshedScene>(rooms::Target::OthersBuffered);
  }
  StartRoutine(StartGame());
}

void StageManager::OnFrame() {
  // Counts time from the start of the stage until MoveToEndScreen clears the flag. Levels that are
  // won by surviving are decided on this sum.
  if (stageStarted) cumulativePlayTime += DeltaTime();
}

// The world is larger than the screen, so the camera follows the player and takes the HUD along.
void StageManager::OnLateFrame() {
  if (!IsMode("world") || !ui->player) return;
  const Vec2 focus = ui->player->Position().XY();
  // Camera and HUD each keep their own z. With an offset of (2, 1) and the player at (10, 5), the
  // camera goes to (10, 5) and the HUD to (12, 6).
  mainCamera->SetPosition({focus, mainCamera->Position().z});
  ui->SetPosition({focus + diffUiMap_, ui->Position().z});
}

bool StageManager::IsMaster() { return Use<rooms::Client>().IsMaster(); }

std::vector<Ref<Player>> StageManager::PresentPlayers() const {
  std::vector<Ref<Player>> present;
  for (const Ref<Player>& player : game->players) {
    // Bots count without a look at the room, and so does this client's own unit, which therefore
    // stays present after the connection is lost. The end conditions build on this list, so the
    // unit of a player who has left cannot keep a game going.
    if (player && (player->isBot || player == ui->player || IsCreatorInRoom(*player))) {
      present.push_back(player);
    }
  }
  return present;
}

int StageManager::AveragePveElo() const {
  int total = 0;
  for (const Ref<Player>& player : game->players) total += player->user ? player->user->pve_elo : 0;
  // The division drops the remainder, and a player without a user adds 0 but still counts: 1000,
  // 1500 and one without a user give 833. The lower bound of 1 avoids a division by zero when
  // there are no players.
  return total / std::max(Count(game->players), 1);
}

// Whatever the room was waiting for may have been up to the player who left.
void StageManager::OnPlayerLeft() {
  // Such a unit would never finish loading, and take this client back to the menu over it.
  for (const Ref<Player>& unit : FindAllInScene<Player>()) {
    if (unit->loading && !IsCreatorInRoom(*unit)) unit->Self().Destroy();
  }
  if (!gameOver) {
    // The player who left may have been the last one not ready to resume, or the last one
    // standing.
    CheckForUnpause();
    CheckIfStageEnd();
  } else if (IsMaster() && !endAnnounced_) {
    // The old master may have left between the end of the fight and its announcement. The client
    // that is master now finds its own flag still unset and announces the end in its place.
    AnnounceEnd(false);
  }
}

void StageManager::ShowMap(int index) {
  // All maps are hidden first, so a later call with another index leaves just the new one showing.
  for (const Ref<Map>& each : game->maps) each->SetActive(false);
  map = game->map = game->maps.at(index);
  map->SetActive(true);
}

void StageManager::GiveUp(std::string message, std::string title, std::string description,
                          bool withCloseQueue) {
  Log::Warning("{} ({})", title, description);
  game->loginManager->ErrorLog(title, description);
  EmergencyLeave(withCloseQueue);
  // By now EmergencyLeave has asked for the menu, so the message is handed to GameModes instead of
  // this scene's HUD.
  GameModes::Instance()->ShowInMenu(std::move(message));
}

void StageManager::EmergencyLeave(bool withCloseQueue) {
  auto& rooms = Use<rooms::Client>();
  if (withCloseQueue) {
    // The call and the room's name both need the room, so this comes before Leave. It goes to all
    // because the one who gives up need not be the master, who alone can close the game.
    view->Call<&StageManager::CloseGameToNewPlayers>(rooms::Target::All);
    LadderQueueManager::Instance()->forbiddenRooms.push_back(rooms.RoomName());
  }
  // The load comes before the leave, since a master can take the others along to the menu only
  // while it is still in the room.
  rooms.LoadScene("menu");
  rooms.Leave();
}

void StageManager::CloseGameToNewPlayers() {
  if (!IsMaster()) return;
  Log::Info("Closing game to further players");
  Use<rooms::Client>().SetRoomProperties({{"GameStarted", true}});
  if (IsMode("survivor")) StopLadderQueue();
}

}  // namespace tharn
