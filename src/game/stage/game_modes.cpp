/*
 * Leads from the choice of a mode to the loaded battle scene. StartGame turns down what can be
 * judged at once, then hands over to WaitForStart, which checks the partner, fills in the map and
 * tiers, gets hold of a room, publishes the settings and loads the scene. The members are the
 * shared state between these steps, and PublishSettings copies them to the room before anyone
 * loads.
 */
#include "game/stage/game_modes.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/data/user_data.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/online/room_controller.h"
#include "game/online/rpc_manager.h"
#include "game/stage/stage_rules.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kPatience = 10;  // real seconds, for the connection and for a room

// Empty when the game may start.
std::string_view Refusal(std::string_view mode) {
  const auto& rooms = Use<rooms::Client>();
  // Spectators do not count towards a mode's limit of players.
  const int players = Count(Tools::NonSpecPlayers());
  if (mode == "worldboss" && players > 1) {
    return "For now, Worldboss is only available in solo mode.";
  }
  if (mode == "draft" && players > 2) return "Max 2 players for drafts.";
  // With fewer than two in the room there is no host to wait for.
  if (rooms.PlayerCount() >= 2 && !rooms.IsMaster()) return "Only the host can start the game.";
  return {};
}

}  // namespace

void GameModes::StartGame(std::string gameType) {
  map = "fire";
  reOpenLevelup = false;
  SoundManager::Instance().music->SlowOff(1);
  RoomController::Instance()->isLadder = false;

  if (const std::string_view refusal = Refusal(gameType); !refusal.empty()) {
    MainText::Show(refusal, 3);
    return;
  }
  if (LoginManager::Instance()->versionConfirmed == -1) {
    FindInScene<MainText>()->VersionMismatch();
    return;
  }
  // Set only after the checks, so a refused start leaves the previous mode in place.
  mode = std::move(gameType);
  // Without this, two starts could run side by side, both writing the settings and loading the
  // scene.
  start_.Stop();
  start_ = StartRoutine(WaitForStart());
}

void GameModes::UnloadDraft() {
  draftUser.reset();
  draft_id = 0;
  other_player_draft_id = 0;
  // Shared with the Tharn level, which WaitForStart sets anew for that mode.
  tier = 0;
}

void GameModes::ShowInMenu(std::string message) { StartRoutine(ShowInMenuCo(std::move(message))); }

// Takes the message by value, because the routine runs on after the caller's string may be gone.
Routine GameModes::ShowInMenuCo(std::string message) {
  co_await WaitUntil([this] { return !GetWorld().IsLoadingScene(); });
  MainText::Show(message, 0);
}

Routine GameModes::WaitForStart() {
  const Ref<LoginManager> session = LoginManager::Instance();
  if (mode == "tharn" && !co_await IsPartnerAllowed()) {
    MainText::Show("You can't get help from a more advanced player in this difficulty.", 3);
    co_return;
  }
  if (mode == "competitive") {
    co_await session->CheckAvailablePlayers({}, mode);
    // Worked out from the count that the call above has just refreshed.
    preGameTimer = PreGameSeconds(session->availablePlayers);
  }

  // The player may log out during any of these waits.
  if (!session->user) co_return;
  map = ChooseMap(mode, *session->user, Rng());
  if (mode == "tharn") {
    // The next level is played: an account at 7 enters tier 8.
    tier = session->user->tharn + 1;
    difficulty = session->user->difficulty;
  } else if (mode == "survival") {
    survival_tier = session->user->survival_tier;
  }

  // PublishSettings reads the user, so it is checked once more after the wait for the room.
  if (!co_await ReachRoom() || !session->user) co_return;
  PublishSettings();
  auto& rooms = Use<rooms::Client>();
  // A group that is already in the battle scene is told to reload it together; a lone player and a
  // start from elsewhere use the ordinary load.
  if (rooms.PlayerCount() > 1 && GetWorld().SceneName() == "game") {
    RpcManager::Instance()->view->Call<&RpcManager::ReloadScene>(rooms::Target::All, "game");
  } else {
    rooms.LoadScene("game");
  }
}

// On the harder difficulties nobody may be carried by a partner who is further along.
Task<bool> GameModes::IsPartnerAllowed() {
  const Ref<LoginManager> session = LoginManager::Instance();
  const std::vector<rooms::RoomPlayer> others = Use<rooms::Client>().OtherPlayers();
  // Playing alone or on a difficulty below 2 needs no comparison, so no data is requested.
  if (others.empty() || !session->user || session->user->difficulty < 2) co_return true;
  const int ownLevel = session->user->tharn;
  const auto partner = std::make_shared<UserData>();
  co_await session->GetPlayerData(ParseInt(others[0].userId).value_or(0), {}, partner);
  // Equal levels are fine: at 12, a partner at 12 may join and one at 13 may not.
  co_return ownLevel >= partner->tharn;
}

// Gives false only when no room is found within 15 seconds and the one then requested is not
// entered within another 10.
Task<bool> GameModes::ReachRoom() {
  const auto isConnected = [] { return Use<rooms::Client>().IsConnectedAndReady(); };
  const auto isInRoom = [] { return Use<rooms::Client>().InRoom(); };

  if (!co_await WaitUntil(isConnected, kPatience)) {
    MainText::Show("Could not connect you to game server, trying to reconnect", 2);
    const Ref<NetworkController> network = NetworkController::Instance();
    network->StartRoutine(network->Connect(false));
    // Has no time limit; a new StartGame ends the wait by stopping the routine.
    co_await WaitUntil(isConnected);
  }
  if (!co_await WaitUntil(isInRoom, 5 + kPatience)) {
    NetworkController::Instance()->CreateRandomRoom();
    if (!co_await WaitUntil(isInRoom, kPatience)) {
      MainText::Show(
          "Can't connect to server. Please restart the game (E 514). If you were playing with "
          "someone, tell them to do the same.",
          5);
      co_return false;
    }
  }
  // Takes down the notice about reconnecting, if it was shown.
  if (const auto popup = FindInScene<MainText>()) popup->HideMessage();
  co_return true;
}

void GameModes::PublishSettings() const {
  const bool isDraft = mode == "draft";
  // Company is sought only by a player who is still alone and has played survivor before.
  const bool looksForCompany = isCoop && mode == "survivor" && Tools::NonSpecPlayers().size() < 2 &&
                               LoginManager::Instance()->user->num_survivor_games > 0;
  Use<rooms::Client>().SetRoomProperties({
      {"map", map},
      {"mode", mode},
      {"tier", tier},
      {"difficulty", difficulty},
      {"survival_tier", survival_tier},
      {"survivor_tier", survivor_tier},
      {"draft_id", isDraft ? draft_id : 0},
      {"other_player_draft_id", isDraft ? other_player_draft_id : 0},
      {"isCoop", looksForCompany},
      // An abandoned game leaves this set, which would make spectators of everyone.
      {"GameStarted", false},
  });
}

}  // namespace tharn
