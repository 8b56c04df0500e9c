/*
 * Follows the client in and out of rooms and keeps the server's record, the menu's player list and
 * a running stage in step with it. JoinPrivateRoom notes its target in tryToJoinRoom and leaves
 * the present room; NetworkController then makes the join when the client is back on the master
 * server. It ends in OnJoinedRoom or OnJoinRoomFailed, where the target is cleared once reached or
 * given up. The flag isLadder is shared by the handlers, and keeps ladder rooms out of the player
 * list and the menu reload.
 */
#include "game/online/room_controller.h"

#include "base/log.h"
#include "game/assets/sound_manager.h"
#include "game/data/cst.h"
#include "game/menu/pages.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/online/ui_player_in_room.h"
#include "game/online/web_api.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr int kLadderSeats = 6;

Ref<StageManager> RunningStage() {
  return World::Current().SceneName() == "game" ? FindInScene<StageManager>() : nullptr;
}

bool IsCoopSurvivor(const StageManager& stage) { return stage.IsMode("survivor") && stage.isCoop; }

// In the other modes a leaver's unit stays, and falls to the master.
bool DropsLeavers(const StageManager& stage) {
  const auto& rooms = Use<rooms::Client>();
  // Before a competitive game starts, the master alone removes the leaver's unit; in co-op
  // survivor each client does so, at any time.
  const bool stillGathering = stage.IsMode("competitive") && !stage.gameOver &&
                              !rooms.RoomProperties().Get<bool>("GameStarted");
  return (stillGathering && rooms.IsMaster()) || IsCoopSurvivor(stage);
}

void Retarget(const auto& enemies) {
  // Loops over a copy, so a change to the list while targets are chosen cannot upset the loop.
  for (const auto& enemy : std::vector(enemies)) {
    if (!enemy) continue;
    enemy->potentialEnemies = enemy->Enemies();
    enemy->ChooseTar();
  }
}

void RemoveUnitOf(const rooms::RoomPlayer& leaver, StageManager& stage) {
  std::vector<Ref<Player>>& players = stage.game->players;
  const auto found = std::ranges::find_if(players, [&](const Ref<Player>& player) {
    return player && player->user && ToText(player->user->main_id) == leaver.userId;
  });
  if (found == players.end()) return;
  // Copied out first, as erase makes the iterator invalid. The unit leaves the list before enemies
  // choose again and before CheckIfStageEnd runs; it is destroyed after its user has been read and
  // its pets have been matched against it.
  const Ref<Player> unit = *found;
  players.erase(found);
  Retarget(stage.game->guardians);
  Retarget(stage.game->demons);
  LadderQueueManager::Instance()->LeaveCompetitiveQueue(Use<rooms::Client>().RoomName(),
                                                        ToText(unit->user->id));
  for (const Ref<Pet>& pet : FindAllInScene<Pet>(Search::All)) {
    if (pet->owner == unit) pet->DestroySelf();
  }
  unit->DestroySelf();
  stage.CheckIfStageEnd();
}

}  // namespace

bool IsSpectator(const rooms::RoomPlayer& player) {
  return player.properties.Get<bool>("isSpectator");
}

void StopSpectating() {
  Use<rooms::Client>().SetPlayerProperties({{"isSpectator", false}, {"spectatedPlayer", -1}});
}

void CancelLadderSearch(std::string_view reason) {
  const Ref<LadderQueueManager> queue = LadderQueueManager::Instance();
  if (!queue->HasSearch()) return;
  if (!reason.empty()) Log::Info("Leaving ladder queue cos {}", reason);
  queue->CancelSearch();
}

rooms::RoomOptions RoomController::Options(bool ladder) {
  if (ladder) return {.seats = kLadderSeats, .properties = {{"isLadder", true}}};
  return {.seats = Cst::MAX_PLAYERS_IN_LOBBY};
}

void RoomController::OnCreate() {
  auto& rooms = Use<rooms::Client>();
  const Ref self(this);
  rooms.joined.Connect(self, [this] { OnJoinedRoom(); });
  rooms.joinFailed.Connect(self, [this](auto error, auto why) { OnJoinRoomFailed(error, why); });
  rooms.playerEntered.Connect(self, [this](const auto& player) { OnPlayerEnteredRoom(player); });
  rooms.playerLeft.Connect(self, [this](const auto& player) { OnPlayerLeftRoom(player); });
  rooms.playerChanged.Connect(self, [this](const auto&) { UpdatePlayerList(); });
  rooms.left.Connect(self, [this] { OnLeftRoom(); });
}

void RoomController::JoinPrivateRoom(const std::string& roomId, bool ladder) {
  auto& rooms = Use<rooms::Client>();
  if (rooms.InRoom() && rooms.RoomName() == roomId) return Log::Info("Already in the right room");
  // Set before Leave, because OnConnectedToMaster reads it to find the room to join; left empty,
  // it would lead to a random one.
  tryToJoinRoom = roomId;
  isLadder = ladder;
  // After leaving, the join follows when the client is back on the master server.
  if (!rooms.Leave()) rooms.JoinOrCreate(roomId, Options(false));
}

void RoomController::Leave() {
  // Cleared first, so OnLeftRoom sees an ordinary room and forgets roomIdBeforeLadder.
  isLadder = false;
  Use<rooms::Client>().Leave();
}

void RoomController::OnJoinedRoom() {
  auto& rooms = Use<rooms::Client>();
  // Asked for another room while this join was under way.
  if (!tryToJoinRoom.empty() && tryToJoinRoom != rooms.RoomName() && rooms.Leave()) return;

  // Cleared on arrival, or a later reconnection would go for this room again instead of a random
  // one.
  tryToJoinRoom.clear();
  UnblockPlay("WaitingForFriend");
  if (!Tools::IsLadder()) {
    UnblockPlay("connectedToRoom");
    region = rooms.Region();
    if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->ShowRegion(region);
  }
  StartRoutine(SetCurrentRoomId(rooms.RoomName()));
  UpdatePlayerList();
  if (std::exchange(startGameAsap, false)) StartRoutine(StartFirstGame());
}

// The version check set off by the connection may still be under way, and an outdated client is to
// start no game. Without an answer at all the game goes ahead, as any other start would.
Routine RoomController::StartFirstGame() {
  constexpr float kVersionPatience = 10;
  const Ref<LoginManager> session = LoginManager::Instance();
  co_await WaitUntil([session] { return session->versionConfirmed != 0; }, kVersionPatience);
  // Behind the request to update, rather than the account screen.
  if (session->versionConfirmed == -1) session->ShowCharacterAndMenu();
  GameModes::Instance()->StartGame("survivor");
}

Routine RoomController::SetCurrentRoomId(std::string roomId) {
  const std::shared_ptr<UserData> user = LoginManager::Instance()->user;
  // A count and not a flag, since reports can overlap: with two under way, the return of the first
  // leaves 1. It is lowered before the answer is tested, so a failed report is counted off too.
  ++reportsUnderWay_;
  const Answer answer =
      co_await WebApi::Post("set_current_roomid", {WebApi::kUserId,
                                                   {"roomid", roomId},
                                                   {"region", Use<rooms::Client>().Region()},
                                                   WebApi::kPassword,
                                                   {"isLadder", int{isLadder}}});
  --reportsUnderWay_;
  if (!answer) co_return;
  // A name that is no number becomes 0, which FollowRecordedRoom takes as no room to follow.
  user->current_roomid = ParseInt(roomId).value_or(0);
  Log::Info("set_current_roomid: {}", answer.text);
}

void RoomController::OnJoinRoomFailed(rooms::JoinError error, const std::string& message) {
  Log::Error("Join Room Failed, error : {} {}", static_cast<int>(error), message);
  // Taking the target out gives one fallback per request: a seat already held is rejoined, other
  // errors lead to a random room. If that fails as well, the target is empty and nothing more is
  // tried here.
  const std::string room = std::exchange(tryToJoinRoom, {});
  if (error == rooms::JoinError::AlreadySeated && !room.empty()) {
    Use<rooms::Client>().Rejoin(room);
  } else if (!room.empty()) {
    // Outside any room a player could neither invite nor queue.
    StopSpectating();
    NetworkController::Instance()->CreateRandomRoom();
  }
}

void RoomController::OnPlayerEnteredRoom(const rooms::RoomPlayer& newcomer) {
  if (IsSpectator(newcomer)) return;
  UnblockPlay("WaitingForFriend");
  if (!isLadder) {
    UpdatePlayerList();
    SoundManager::Instance().ui->QuickPlay("loot2");
    CancelLadderSearch("player entered room");
  }
  const Ref<StageManager> stage = RunningStage();
  // The newcomer may have filled the last place in co-op survivor; spectators do not count towards
  // it.
  if (stage && IsCoopSurvivor(*stage) &&
      std::ssize(Tools::NonSpecPlayers()) >= Cst::MAX_PLAYERS_SURVIVOR) {
    stage->CloseGameToNewPlayers();
  }
}

void RoomController::OnPlayerLeftRoom(const rooms::RoomPlayer& leaver) {
  if (IsSpectator(leaver)) return;
  UnblockPlay("WaitingForFriend");
  // False while a scene is loading, so a game about to open is not replaced by the menu.
  const bool staysInMenu = GetWorld().SceneName() == "menu" && !GetWorld().IsLoadingScene();
  if (staysInMenu && !isLadder) GetWorld().LoadScene("menu");
  UpdatePlayerList();
  GameModes::Instance()->UnloadDraft();
  if (!isLadder) CancelLadderSearch("player left room");

  const Ref<StageManager> stage = RunningStage();
  if (!stage) return;
  if (DropsLeavers(*stage)) RemoveUnitOf(leaver, *stage);
  if (!stage->IsMode("tharn", "draft")) return;
  // The room is left at once if gameOverAndDbUpdated is set; before that, the flag
  // leaveRoomWhenGameOver puts it off.
  if (stage->gameOverAndDbUpdated) {
    Use<rooms::Client>().Leave();
  } else {
    Log::Info("will leave room when game is over cos co op left us");
    leaveRoomWhenGameOver = true;
  }
}

void RoomController::OnLeftRoom() {
  UnblockPlay("WaitingForFriend");
  // While isLadder is set, the id outlives the change of rooms.
  if (!isLadder) LoginManager::Instance()->roomIdBeforeLadder.clear();
  UpdatePlayerList();
}

void RoomController::UpdatePlayerList() {
  const Ref<PlayerListDiv> list = FindInScene<PlayerListDiv>(Search::All);
  if (!list) return;
  // Hidden first, so that the early returns below leave no outdated list on show.
  list->SetActive(false);
  if (isLadder || Tools::IsLadder()) return;
  // Lifted before the checks, so a player left alone is not kept blocked; it is set again further
  // down for anyone but the master.
  UnblockPlay("NotMasterClient");

  const auto& rooms = Use<rooms::Client>();
  const std::shared_ptr<UserData> user = LoginManager::Instance()->user;
  const std::vector<rooms::RoomPlayer> players = Tools::NonSpecPlayers();
  // One player alone gets no list, unless this client is a spectator, who then sees its own row
  // and that player's.
  if (!rooms.InRoom() || !user || (players.size() < 2 && !IsSpectator(rooms.LocalPlayer()))) return;
  if (!rooms.IsMaster()) BlockPlay("NotMasterClient");

  list->Self().DestroyChildren();
  list->SetActive(true);
  Instantiate<UiPlayerInRoom>(list->row, {list->Self()}).Output(*user);
  for (const rooms::RoomPlayer& player : players) {
    if (player.actor == rooms.LocalPlayer().actor) continue;
    Instantiate<UiPlayerInRoom>(list->row, {list->Self()}).OutputByName(player.nickname);
  }
}

}  // namespace tharn
