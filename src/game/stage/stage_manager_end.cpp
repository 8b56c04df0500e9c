// When a stage is over, and the way from there to the results screen. Every client tests the end on
// its own lists, but only the master's verdict reaches the server.
#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/assets/global_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/area_circle.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/data/reward_records.h"
#include "game/data/user_data.h"
#include "game/online/button_leave_game.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/skills/skill.h"
#include "game/stage/flag_text.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/ai_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/loot.h"
#include "game/units/map.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Real seconds that the field stays in view after the end.
constexpr float kLingering = 3;
// For test and training games, and for a game that is being abandoned.
constexpr float kShortLingering = 1;

constexpr std::string_view kStopFightingFault =
    "Error in endstage with skill results, we try to go through : ";

// A dying enemy counts as dead already, so an end need not wait for it to disappear. An empty list
// gives false.
bool IsAnyAlive(const auto& enemies) {
  return std::ranges::any_of(enemies, [](const auto& enemy) { return enemy && !enemy->dying; });
}

void DestroyAll(const auto& units) {
  // Goes through a copy, so that a unit which takes itself off the original list while being
  // destroyed cannot upset the loop.
  for (const auto& unit : std::vector(units)) {
    if (unit) unit->DestroySelf();
  }
}

}  // namespace

// The end conditions

void StageManager::CheckIfStageEnd() {
  // Makes repeated calls harmless: before the start the lists may still be empty, which would read
  // as everyone dead, and after the end the result is settled.
  if (!stageStarted || gameOver) return;
  // Defeat is tested before victory. If the last player and the last guardian fall together, the
  // game is lost.
  if (IsMode("normal", "competitive", "tharn", "draft", "worldboss", "survivor") &&
      CheckIfAllPlayersDeads()) {
    Log::Info("All players dead");
    GameFail();
  } else if (IsMode("competitive")) {
    CheckCompetitiveEnd();
  } else if (IsMode("arena")) {
    const std::vector<Ref<Player>> living = LivingPlayers();
    Log::Info("players left :{}", living.size());
    // Two or more fighters play on. With one left, that fighter's client takes the win and the
    // others the defeat; with none left, it is a defeat for all.
    if (living.size() > 1) return;
    Contains(living, ui->player) ? GameSuccess(false) : GameFail();
  } else if ((IsMode("survival") && CheckIfMasterDead()) ||
             (IsMode("normal") && guardian_kills > 0 && !IsAnyGuardianAlive()) ||
             (IsMode("tharn", "draft") && IsLevelWon())) {
    // A survival run ends as a success even though its master has fallen, as it has no defeat
    // here. In "normal" the kill count is needed because an empty guardian list also means none
    // alive, and the stage would be won before the first one appeared.
    GameSuccess(false);
  }
}

std::vector<Ref<Player>> StageManager::LivingPlayers() const {
  std::vector<Ref<Player>> living = PresentPlayers();
  std::erase_if(living, [](const Ref<Player>& player) { return player->isShade; });
  return living;
}

bool StageManager::IsAnyGuardianAlive() const { return IsAnyAlive(game->guardians); }

bool StageManager::CheckIfAllPlayersDeads() const { return LivingPlayers().empty(); }

bool StageManager::CheckIfMasterDead() const {
  // With nobody living this is true as well, so a survival run also ends when everyone has fallen
  // or left.
  return std::ranges::none_of(LivingPlayers(), [this](const Ref<Player>& player) {
    return player->playerid == originalMasterId;
  });
}

bool StageManager::IsLevelWon() const {
  if (tharn.winCondition == "guardians") {
    // Both halves are needed. With 3 of 5 guardians spawned and all 3 dead, the field is empty but
    // the level goes on until the other two have come and fallen.
    return num_guardians_spawned >= Count(tharn.guardians) && !IsAnyGuardianAlive();
  }
  if (tharn.winCondition == "demons") {
    // The same rule for waves: an empty field between two waves is not a win.
    return num_demon_waves_spawned >= tharn.howManyWaves && !IsAnyAlive(game->demons);
  }
  // The played time is rounded, so a goal of 60 seconds is met at 59.6. A win condition other than
  // these three is never fulfilled.
  return tharn.winCondition == "survive" && tharn.surviveTime <= Round(cumulativePlayTime);
}

// Ending

void StageManager::GameSuccess(bool soloEnd) {
  if (gameOver) return;
  if (IsMode("worldboss") && !game->guardians.empty()) game->guardians[0]->DestroySelf();
  SoundManager::Instance().ui->PlayLootSound();
  success = 1;
  EndStage(soloEnd);
}

void StageManager::GameFail() {
  if (gameOver) return;
  // Set before EndStage, because AnnounceEnd sends this value to the room. A defeat is never a
  // solo end.
  success = 0;
  EndStage(false);
}

void StageManager::EndStage(bool soloEnd) {
  // The result must reach the server whatever goes wrong on the screen.
  GetWorld().GuardAs(kStopFightingFault, [&] { StopFighting(soloEnd); });
  // The master ends the game for the room, and a solo end concerns this client alone, so neither
  // has to wait for a call. Any other client stays on the field until the master's
  // WaitAndMoveToEndScreenRPC arrives.
  if (IsMaster() || soloEnd) {
    AnnounceEnd(soloEnd);
    return;
  }

  bugCatcher += ",notMasterEnd";
  Log::Info("Not master client, waiting for master to move to end screen");
  // Inside a room the master's call will still come, and a spectator has no result to wait for.
  // Outside a room no call can arrive, so the client has to finish alone.
  if (isSpectator || Use<rooms::Client>().InRoom()) return;
  EndWithoutMaster();
}

// There is no master to wait for, and nobody to tell.
void StageManager::EndWithoutMaster() {
  // StopFighting has hidden this button, and it is needed again here.
  ui->menu->buttonLeaveGame->SetActive(true);
  game->globalText->ShowMessage(
      "Connexion lost, the game didn't count, let me know if this happens often");
  game->loginManager->ErrorLog("Connexion lost from lonely player, game is wasted.", DescribeEnd());
  // Goes straight to the results without waiting for rewards, since no result has been uploaded
  // that could bring any.
  MoveToEndScreen();
}

// The line went dead in the middle of the fight. Whatever room the client comes back to, the game
// goes on without it, and nothing here would ever end it.
void StageManager::OnRoomLost() {
  if (!stageStarted || gameOver || isSpectator) return;
  Log::Warning("Lost the game's room");
  success = 0;
  GetWorld().GuardAs(kStopFightingFault, [&] { StopFighting(false); });
  bugCatcher += ",roomLost";
  EndWithoutMaster();
}

void StageManager::StopFighting(bool soloEnd) {
  Log::Info("Game is over");
  // Set ahead of the other steps. GameSuccess, GameFail and CheckIfStageEnd return once it is set,
  // so nothing that happens below can end the game a second time, and it holds even if a later
  // step fails under the guard.
  gameOver = true;
  bugCatcher += ",endstage";
  aiManager->Stop();
  CloseGameToNewPlayers();
  if (!isSpectator) ui->menu->buttonLeaveGame->SetActive(false);
  // A room that was paused when the game ended would otherwise stay so. After a solo end the
  // others play on, and their pause is left alone.
  if (IsMaster() && !soloEnd) view->Call<&StageManager::UnpauseGameRPC>(rooms::Target::AllBuffered);
  SoundManager::Instance().music->SlowOff(3);
  chooseSkillInGame->SetActive(false);

  // The test grounds end in the menu, with no results to show.
  if (!IsMode("test")) WriteDownSkillResults();
  if (IsMode("worldboss")) return;
  std::vector<std::string> healthLeft;
  for (const Ref<Guardian>& guardian : game->guardians)
    healthLeft.push_back(ToText(guardian->health));
  // Two guardians left with 120 and 40 health give "120,40", and none left gives an empty text.
  guardiansHealthLeft = Join(healthLeft, ",");
}

void StageManager::WriteDownSkillResults() {
  const Ref<Player> player = ui->player;
  if (!player || !player->skillResults) return;
  Log::Info("Writing down skill results in local");
  // Copied now, because CleanStage destroys the players before the results screen opens.
  endStageScreen->skillDamageList = *player->skillResults;
  endStageScreen->skillHelpList = *player->skillResultsHealing;

  std::vector<SkillData>& rows = endStageScreen->skillList;
  rows.clear();
  const auto addRow = [&rows](std::string name, int mastery, std::string mainType) {
    SkillData& row = rows.emplace_back();
    row.skillName = std::move(name);
    row.mastery = mastery;
    row.mainType = std::move(mainType);
  };
  for (const Ref<Skill>& skill : player->skillList) {
    if (skill) addRow(skill->skillName, skill->mastery, skill->MainType());
  }
  for (const Ref<Pet>& pet : player->myPets) {
    // A pet in subslot 2 is listed as "pet2", with its tier in place of a mastery and its type as
    // the main type.
    if (pet) addRow(Fill("pet{0}", pet->subslot), pet->tier, pet->type);
  }
}

// Sends this client, or as master the whole room, to the results, and uploads them.
void StageManager::AnnounceEnd(bool soloEnd) {
  // A spectator who is left alone has nobody to speak for.
  if (isSpectator && Tools::NonSpecPlayers().empty()) return;
  // Keeps OnPlayerLeft from announcing the same end again.
  endAnnounced_ = true;
  bugCatcher += ",masterEnd";
  if (soloEnd) {
    // Called directly instead of through the view, so that the rest of the room notices nothing.
    PlayerCount(Count(game->players));
    WaitAndMoveToEndScreenRPC(success, true);
  } else {
    // The count goes out ahead of the call that leads to the results screen, which holds it.
    view->Call<&StageManager::PlayerCount>(rooms::Target::All, Count(game->players));
    view->Call<&StageManager::WaitAndMoveToEndScreenRPC>(RPCTarget, success, false);
  }
  EndGameDBQuery(soloEnd);
}

void StageManager::PlayerCount(int count) { endStageScreen->playerCount = count; }

void StageManager::WaitAndMoveToEndScreenRPC(int result, bool soloEnd) {
  // Remembered on every client that gets the call: one that becomes master later must not announce
  // the end again when a player leaves.
  endAnnounced_ = true;
  // The master may have ended the game for a reason that only it knew of.
  if (!gameOver) GetWorld().GuardAs(kStopFightingFault, [&] { StopFighting(soloEnd); });
  // The exchange lets the first call through and drops repeats, so there is one routine leading to
  // the results.
  if (isSpectator || std::exchange(movingToEndScreen_, true)) return;

  // After a solo end the others are still fighting these demons, so they stay until this client
  // cleans its own stage.
  if (!soloEnd) {
    GetWorld().GuardAs("Error in endstage with demon cleaning : ",
                       [&] { DestroyAll(std::exchange(game->demons, {})); });
  }
  gameSuccess = result;
  // In the arena the master's result is just that of one fighter among four.
  if (IsMode("arena") && success < 0) success = Contains(LivingPlayers(), ui->player) ? 1 : 0;
  endStageScreen->screen = IsMode("arena") ? success : result;
  StartRoutine(WaitAndMoveToEndScreen(soloEnd));
}

void StageManager::UpdateDBResultsForAll(std::string dbResult) {
  // Someone who has left the game early has rewards of their own.
  if (gameOverAndDbUpdated) return;
  // WaitAndMoveToEndScreen waits for this text to be filled, so an empty result would leave it
  // waiting until its time-out.
  endStageScreen->rewardsResult = std::move(dbResult);
  gameOverAndDbUpdated = true;
  Use<Preferences>().Delete("draftHealth");
}

// The way to the results

Routine StageManager::WaitAndMoveToEndScreen(bool soloEnd) {
  SoundManager::Instance().music->isRandomMusic = false;
  // Taken before the wait for the rewards, so that this wait counts towards the lingering: rewards
  // that arrive after 2 seconds leave 1 of the usual 3.
  const float endTime = RealTime();
  if (!co_await WaitUntil([this] { return !endStageScreen->rewardsResult.empty(); }, kTimeout)) {
    GiveUp(IsMaster() ? "Network error, the game might not have counted, please try again, sorry."
                      : "Timeout on waiting Rewards, you will probably still get the rewards if "
                        "the lobby leader didn't get this error.",
           "Timeout on Wait for Rewards confirmation.",
           DescribeEnd() + ", bugCatcher : " + bugCatcher, false);
    co_return;
  }
  if (!soloEnd) {
    const float lingering =
        IsMode("test", "training") || isAbandonning ? kShortLingering : kLingering;
    co_await RealSeconds(endTime + lingering - RealTime());
  }

  // A draft that goes on has changed nothing in the account.
  if (!(IsMode("draft") && gameSuccess == 1) &&
      !co_await WaitUntil(
          [refresh = StartRoutine(RefreshAccount())] { return !refresh.IsRunning(); }, kTimeout)) {
    GiveUp("Couldn't show the end game screen, but you have still received the rewards.",
           "Couldn't show the end game screen.", DescribeEnd(), false);
    co_return;
  }
  // This must follow the wait above, because the rewards reach the other clients as a call through
  // the room.
  LeaveOrResetRoom();
  Log::Info("Moving to end screen when updates are done");
  MoveToEndScreen();
}

Routine StageManager::RefreshAccount() {
  const Ref<LoginManager> session = game->loginManager;
  co_await session->StartRoutine(session->UpdatePlayerCo("items", "", "", true, true));

  const UserData& user = *session->user;
  int latest = 0;
  for (const TharnResult& result : user.tharnResults) {
    // The usual case: the player's current level is among the results, and nothing is reported.
    // Otherwise, at level 7 with results for 4, 5 and 6, the report names T7 as missing and T6 as
    // the latest.
    if (result.tier == user.tharn) co_return;
    latest = std::max(latest, result.tier);
  }
  if (user.tharn == 0) co_return;
  Log::Error("Current tharn not found in tharn results, should not happen but no big deal maybe");
  session->ErrorLog("Current tharn not found in tharn results, should not happen.",
                    Fill("T{0} not found, latest found: T{1}, user : {2}, nickname : {3}",
                         user.tharn, latest, user.main_id, user.username));
}

// Friends stay together for another game; a room of strangers breaks up.
void StageManager::LeaveOrResetRoom() {
  auto& rooms = Use<rooms::Client>();
  const Ref<RoomController> room = RoomController::Instance();
  // Read and cleared in one step, so that a partner's leaving affects this game and not the next
  // one.
  const bool partnerLeft = std::exchange(room->leaveRoomWhenGameOver, false);

  if (!partnerLeft && (IsMode("tharn", "draft") || (IsMode("survivor") && !isCoop))) {
    // The others simply stay in the room; its properties are reset once, by the master.
    if (!IsMaster()) return;
    // Takes back the "GameStarted" that CloseGameToNewPlayers set, along with this game's
    // settings, so that the room can be set up for another game.
    rooms.SetRoomProperties({
        {"GameStarted", false},
        {"mode", std::string()},
        {"tier", 0},
        {"survival_tier", 0},
        {"survivor_tier", 0},
        {"map", std::string()},
        {"draft_id", -1},
        {"other_player_draft_id", -1},
        {"isCoop", false},
    });
    // The finished game's buffered calls, such as the one that led to the results, must not reach
    // whoever joins the room for the next game.
    rooms.ClearBufferedCalls();
    return;
  }

  if (partnerLeft) Log::Info("Leaving room post game because co op left us");
  std::string& earlierRoom = game->loginManager->roomIdBeforeLadder;
  if (!earlierRoom.empty() && earlierRoom != rooms.RoomName()) {
    Log::Info("re-joining room from before ladder : '{}'", earlierRoom);
    // The remembered name is emptied as it is handed over, so the end of a later game does not
    // lead back to the same room again.
    room->JoinPrivateRoom(std::exchange(earlierRoom, {}), false);
  } else {
    Log::Info("Leaving room post game");
    rooms.Leave();
  }
}

void StageManager::MoveToEndScreen() {
  // Also stops the play-time count, and keeps CheckIfStageEnd and OnRoomLost from acting while the
  // results are shown.
  stageStarted = false;
  showing = true;
  SetTimeScale(1);
  // Guarded, so that a fault while cleaning up cannot keep the player from the results.
  GetWorld().GuardAs("Potential OK Error cleaning stage : ", [this] { CleanStage(); });
  Log::Info("Cleaned stage");
  // Cleared after the cleaning, which still uses it. In "world" it also stops OnLateFrame from
  // pulling the camera back from the results screen.
  ui->player = nullptr;

  endStageScreen->SetActive(true);
  endStageScreen->StartRoutine(endStageScreen->Output(false));
  mainCamera->SetPosition({endStageScreen->Position().XY(), mainCamera->Position().z});
  mainCamera->AdaptToMap("endstage");
}

void StageManager::CleanStage() {
  // The world reaches as far as the results screen, and so may the HUD that follows the player.
  if (IsMode("world")) {
    map->SetActive(false);
    ui->SetActive(false);
  }
  aiManager->Stop();
  if (ui->player) ui->player->StopAllRoutines();
  for (const auto& circle : FindAllInScene<AreaCircle>()) circle->Self().Destroy();
  game->activeSkills->DestroyChildren();
  DestroyAll(std::exchange(game->guardians, {}));
  // Already empty when the room's game has ended as a whole; after a solo end or a lost connection
  // the demons are still here.
  DestroyAll(std::exchange(game->demons, {}));
  DestroyAll(FindAllInScene<Pet>());
  DestroyAll(game->players);
  ui->Reset();
  for (const auto& loot : FindAllInScene<Loot>()) loot->view->DestroyForAll();
}

std::string StageManager::DescribeEnd() const {
  // The success named here is the master's, which arrives with WaitAndMoveToEndScreenRPC. A client
  // that ends without that call reports the initial 0.
  return Fill("Game id : {0}, is master : {1}, success : {2}", gameid, TrueOrFalse(IsMaster()),
              gameSuccess);
}

// Skipping a lost level

void StageManager::TharnGotSkipped(int skippedTharn, std::string result) {
  // Someone still in a fight, already the next one, would have the results put over it.
  if (isSpectator || !gameOver || game->loginManager->user->tharn != skippedTharn) return;
  StartRoutine(LoadSkippedScreen(std::move(result)));
}

Routine StageManager::LoadSkippedScreen(std::string result) {
  const Ref<LoginManager> session = game->loginManager;
  co_await session->StartRoutine(session->UpdatePlayerCo("items", "tharns", "nothing", true, true));
  const std::optional<UserRewards> rewards = FromJson<UserRewards>(result);
  // If the text cannot be read, the results screen stays as it was.
  if (!rewards) co_return;
  endStageScreen->userRewards = *rewards;
  // The earlier Output may still be running, and two of them would work on the same screen at
  // once.
  endStageScreen->StopAllRoutines();
  endStageScreen->StartRoutine(endStageScreen->Output(true));
}

}  // namespace tharn
