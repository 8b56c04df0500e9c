// From the opening of the battle scene to the first blow. Every wait is bounded: a client that runs
// out of time says so and returns to the menu.
#include "base/lists.h"
#include "base/log.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/global_text.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/ui.h"
#include "game/data/user_data.h"
#include "game/stage/game_modes.h"
#include "game/stage/flag_text.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kSettingsTimeout = 45;
constexpr float kGameIdTimeout = 5;
constexpr int kArenaFighters = 4;
constexpr int kBotSpawnPoints = 8;

int PlayersInRoom() { return Count(Tools::NonSpecPlayers()); }

}  // namespace

Routine StageManager::StartGame() {
  Reset();
  if (!co_await WaitForSettings()) co_return;
  if (!ReadSettings()) {
    GiveUp("Error with this game.", "Unknown map or level.",
           Fill("Game mode : {0}, tier : {1}", gameMode, tier));
    co_return;
  }
  DecideIfSpectator();
  if (!co_await LoadOwnUnit()) co_return;
  MarkAllies();
  if (IsMode("arena") && IsMaster()) co_await GetBots(kArenaFighters - PlayersInRoom());
  UpdateIGMenu();
  if (!LoadLevel()) {
    GiveUp("Error with this game.", "Unknown draft level.",
           Fill("Draft id : {0}, tier : {1}", draft_id, tier));
    co_return;
  }
  if (IsMode("competitive") && !isSpectator) co_await CompetitivePreGame();
  if (!co_await WaitForAllPlayers() || !co_await RegisterGame()) co_return;

  StartSpawners();
  PreloadArt();
  ChooseMusic();
  if (ui->player) ui->player->UpdateNextAutocasts();
  if (NeedsTutorial()) co_await ShowTutorial();
  co_await Begin();
}

// The master has loaded the scene anew for another game, which does not move those who are in it
// already. Whatever the master sends next waits until this load is done.
void StageManager::CheckThatPlayersHaveRefreshedScene() {
  if (gameOver) Use<rooms::Client>().LoadScene("game");
}

Task<bool> StageManager::WaitForSettings() {
  const auto& rooms = Use<rooms::Client>();
  if (!co_await WaitUntil([&rooms] { return rooms.IsConnected(); }, kTimeout)) {
    GiveUp("Timeout on StartGame.", "Timeout on StartGame.", Fill("Game id : {0}", gameid));
    co_return false;
  }
  RPCTarget =
      rooms.PlayerCount() == 1 ? rooms::Target::AllBuffered : rooms::Target::AllViaServerBuffered;

  if (waitingScreen) {
    waitingScreen->SetActive(!IsMaster() && rooms.LocalPlayer().properties.Contains("isSpectator"));
  }
  const auto hasMode = [&rooms] { return !rooms.RoomProperties().Get<std::string>("mode").empty(); };
  if (!co_await WaitUntil(hasMode, kSettingsTimeout)) {
    GiveUp("Timeout on Wait from Masterclient.", "Timeout on Wait from Masterclient.",
           Fill("Game id : {0}, master client : {1}", gameid,
                rooms.Master() ? rooms.Master()->userId : ""));
    co_return false;
  }
  if (waitingScreen) waitingScreen->SetActive(false);
  co_return true;
}

// False for settings that name a map or a level which does not exist.
bool StageManager::ReadSettings() {
  const rooms::Properties& room = Use<rooms::Client>().RoomProperties();
  gameMode = room.Get<std::string>("mode");
  draft_id = room.Get<int>("draft_id");
  other_player_draft_id = room.Get<int>("other_player_draft_id");
  tier = IsMode("worldboss") ? 1 : room.Get<int>("tier");
  difficulty = room.Get<int>("difficulty", difficulty);
  survival_tier = survival_checkpoint = room.Get<int>("survival_tier");
  survivor_tier = room.Get<int>("survivor_tier");
  isCoop = room.Get<bool>("isCoop");
  waitingForBoss = IsMode("competitive");
  friendlyFire = IsMode("arena");

  const int mapIndex = game->mapToIndex.Get(room.Get<std::string>("map"), -1);
  if (!IsIndexOf(game->maps, mapIndex) || (IsMode("tharn") && !LevelIn(nullptr))) return false;
  ShowMap(mapIndex);
  ui->loadingBackground->SetActive(false);
  return true;
}

void StageManager::DecideIfSpectator() {
  auto& rooms = Use<rooms::Client>();
  const bool cameToWatch = rooms.LocalPlayer().properties.Get<bool>("isSpectator");
  const bool cameTooLate = rooms.RoomProperties().Get<bool>("GameStarted");
  isSpectator = rooms.PlayerCount() > 1 && (cameToWatch || cameTooLate);
  // The others must not wait for this client's unit, or count on its readiness.
  if (isSpectator && !cameToWatch) {
    rooms.SetPlayerProperties({{"isSpectator", true}, {"spectatedPlayer", -1}});
  }
}

Task<bool> StageManager::LoadOwnUnit() {
  CreatePlayer(false, -1);
  const auto isLoaded = [this] { return ui->player && !ui->player->loading; };
  if (isSpectator) co_return true;
  if (co_await WaitUntil(isLoaded, kTimeout)) {
    Log::Info("I finished loading");
    co_return true;
  }
  GiveUp("Timeout on Wait for my loading.", "Timeout on Wait for my loading.",
         Fill("Game id : {0}, player id : {1}", gameid,
              ui->player ? ToText(ui->player->playerid) : ""));
  co_return false;
}

void StageManager::CreatePlayer(bool isBot, int botId) {
  auto& rooms = Use<rooms::Client>();
  if (isSpectator) {
    const int seat =
        Clamp(rooms.LocalPlayer().actor - PlayersInRoom(), 0, Count(map->specSpawns) - 1);
    ui->spectactorPlayer = rooms.Create("Player2", map->PlayerSpawnPosition(seat, false, true))
                               .FindInChildren<Player>(Search::All);
    return;
  }

  // Where guardians appear in the middle, the players start at the sides.
  const Tharn* level = LevelIn(GameModes::Instance()->draftUser.get());
  const bool centred = level ? level->guardians.empty() : IsMode("survivor");
  const int index = ChooseSpawnIndex(isBot, centred);
  spawnsTaken_.push_back(index);
  Object& unit =
      rooms.Create("Player2", map->PlayerSpawnPosition(index, centred, false), {isBot, botId});
  if (!isBot) ui->player = unit.FindInChildren<Player>(Search::All);
}

int StageManager::ChooseSpawnIndex(bool isBot, bool centred) const {
  const int actor = Use<rooms::Client>().LocalPlayer().actor;
  const bool alone = PlayersInRoom() <= 1;
  if (!isBot) return alone && !centred ? Rng().Int(0, 3) : actor;

  // The other players stand on the points of their actor numbers.
  std::vector<int> taken = spawnsTaken_;
  for (const auto& other : Use<rooms::Client>().OtherPlayers()) taken.push_back(other.actor);
  for (int index = 0; index < kBotSpawnPoints; ++index) {
    if (!Contains(taken, index)) return index;
  }
  return actor;
}

// For the units that were there before the player's own; later ones mark themselves.
void StageManager::MarkAllies() {
  for (const Ref<Player>& player : game->players) player->MarkSide();
}

// The level that a Tharn or draft game plays. Null in other modes, and for a tier out of range.
const Tharn* StageManager::LevelIn(const UserData* draft) const {
  if (IsMode("tharn")) return SkinLoader::Instance().tharns.Level(tier);
  if (IsMode("draft") && draft && IsIndexOf(draft->draftTharns, tier)) {
    return &draft->draftTharns[tier];
  }
  return nullptr;
}

// False when the player's draft has no level of this tier. A spectator needs none.
bool StageManager::LoadLevel() {
  const Tharns& tharns = SkinLoader::Instance().tharns;
  if (IsMode("survival")) {
    tharn = tharns.survival;
  } else if (IsMode("competitive") && IsMaster()) {
    const int account = ParseInt(Use<rooms::Client>().LocalPlayer().userId).value_or(0);
    tharn = tharns.competitive.at(account % Count(tharns.competitive));
  } else if (const Tharn* level = LevelIn(ui->player ? ui->player->user.get() : nullptr)) {
    tharn = *level;
  } else if (IsMode("draft")) {
    return isSpectator;
  }
  return true;
}

Task<bool> StageManager::WaitForAllPlayers() {
  const auto haveAllLoaded = [this] {
    int people = 0;
    for (const Ref<Player>& player : PresentPlayers()) {
      if (player->loading) return false;
      if (!player->isBot) ++people;
    }
    return people == PlayersInRoom();
  };
  if (!co_await WaitUntil(haveAllLoaded, kTimeout)) {
    GiveUp("Timeout on Wait for all players to finish loading. Please try again",
           Fill("Timeout on Wait for all players to finish loading. supposed players : {0}, "
                "actual players : {1}",
                game->players.size(), PlayersInRoom()),
           Fill("Game id : {0}", gameid));
    co_return false;
  }
  Log::Info("All players finished loading");

  const int watchedId = Use<rooms::Client>().LocalPlayer().properties.Get("spectatedPlayer", -1);
  for (const Ref<Player>& player : game->players) {
    if (isSpectator && player->playerid == watchedId) playerSpectated = player;
  }
  if (!(isCoop && IsMode("survivor"))) CloseGameToNewPlayers();
  co_return true;
}

// The master registers the game; the others wait to hear its id, and step in if the master leaves.
Task<bool> StageManager::RegisterGame() {
  const auto canRegister = [this] { return IsMaster() && ui->player; };
  co_await WaitUntil([&] { return gameid >= 0 || canRegister(); }, kGameIdTimeout);
  if (gameid >= 0) co_return true;

  if (!canRegister()) {
    GiveUp("Timeout on getting game ID. Please try again",
           Fill("Timeout on getting game ID with ping {0} as master ? {1}",
                Use<rooms::Client>().PingMilliseconds(), TrueOrFalse(IsMaster())),
           Fill("Game mode : {0}, tier : {1}", gameMode, tier));
    co_return false;
  }
  view->Call<&StageManager::SetOriginalMasterId>(rooms::Target::AllBuffered, ui->player->playerid);
  ChooseGuardians();
  if (!co_await CreateGameDBQuery()) co_return false;
  view->Call<&StageManager::UpdateGameId>(rooms::Target::OthersBuffered, gameid);
  co_return true;
}

Routine StageManager::Begin() {
  const bool shared = game->players.size() > 1;
  if (shared) view->Call<&StageManager::ShowDPSMeter>(rooms::Target::All);
  waitingForBoss = false;

  if (!shared || isCoop) {
    stageStarted = true;
    co_await RealSeconds(1);
    aiStarted = true;
    startTime = RealTime();
  } else {
    co_await AnnounceStart();
  }
  StartClock();
  Log::Info("Finished the start of game loading");
  // Someone may have left while there was no stage to end.
  CheckIfStageEnd();
}

Routine StageManager::AnnounceStart() {
  co_await WaitUntil([this] { return announcedStart_ || IsMaster(); });
  if (announcedStart_) co_return;
  game->globalText->ShowToAll("Starting in 1..");
  co_await RealSeconds(1);
  view->Call<&StageManager::StartStage>(rooms::Target::AllViaServerBuffered);
}

void StageManager::StartStage() {
  game->globalText->ShowToAll("Start !");
  announcedStart_ = stageStarted = aiStarted = true;
  startTime = RealTime();
  for (const Ref<Player>& player : game->players) {
    if (player->isBot) player->Play();
  }
}

}  // namespace tharn
