// The modes that the queues fill: the arena's bots, and a competitive game's countdown before its
// guardians and its fight for the treasure after them.
#include <array>

#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/assets/global_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/online/web_api.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_rules.h"
#include "game/units/ai_manager.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kBetweenWaitingWaves = 5;
constexpr float kInheritedCountdown = 32;  // for a new master who has heard of none
constexpr float kFullRoomCountdown = 10.9f;

// The countdown is called out on reaching `at`, unless it has already fallen to `above`.
struct Announcement {
  float at;
  float above;
};
constexpr std::array<Announcement, 5> kAnnouncements{
    {{45, 30}, {30, 15}, {10, 5}, {3, 0}, {0, -1}}};

}  // namespace

Routine StageManager::GetBots(int howMany) {
  const Answer answer = co_await WebApi::Post("arena_get_bots");
  if (!answer) co_return;
  const std::vector<std::string> ids = Split(answer.text, ',');
  Log::Info("will create bots : {}", Join(ids, ","));
  co_await GameSeconds(1);
  for (const std::string& entry : ids) {
    const std::optional<int> botId = ParseInt(entry);
    if (!botId || howMany-- <= 0) break;
    CreatePlayer(true, *botId);
    co_await GameSeconds(1);
  }
}

// While the room fills, whoever is there already fights demons.
Routine StageManager::CompetitivePreGame() {
  stageStarted = aiStarted = true;
  const RoutineHandle waitingDemons = aiManager->StartRoutine(CreateWaitingDemons());
  if (IsMaster()) spawningIn_ = GameModes::Instance()->preGameTimer;

  co_await WaitUntil([this] { return spawningIn_ == 0 || IsMaster(); });
  if (IsMaster()) {
    // The clock has run on since the last master's last word.
    if (ui->gameTimer->started) spawningIn_ = std::max(ui->gameTimer->timeRemaining, 0.0f);
    if (spawningIn_ < 0) spawningIn_ = kInheritedCountdown;
    StartRoutine(CountDown());
    ui->gameTimer->Start(Round(spawningIn_));
    for (const Announcement next : kAnnouncements) {
      co_await WaitUntil([this, next] { return spawningIn_ <= next.at; });
      if (spawningIn_ <= next.above) continue;
      view->Call<&StageManager::SpawningIn>(rooms::Target::All, RoundToInt(spawningIn_));
    }
    Log::Warning("end first part loading competitive");
  }

  average_pve_elo = AveragePveElo();
  if (!KeepsWaitingDemons(average_pve_elo, Count(game->players))) waitingDemons.Stop();
}

// A full room is cut short before anything is called out, so nobody hears of the long wait.
Routine StageManager::CountDown() {
  while (spawningIn_ > 0) {
    const bool isFull = Count(Tools::NonSpecPlayers()) >= Cst::MAX_PLAYERS_COMPETITIVE;
    spawningIn_ =
        isFull && spawningIn_ > 11 ? kFullRoomCountdown : std::max(spawningIn_ - DeltaTime(), 0.0f);
    co_await NextFrame();
  }
}

void StageManager::SpawningIn(int seconds) {
  spawningIn_ = std::max(seconds, 0);
  ui->gameTimer->Start(spawningIn_);
  if (seconds > 0) game->globalText->ShowMessage(Fill("Spawning in {0}''", seconds));
}

Routine StageManager::CreateWaitingDemons() {
  co_await WaitUntil(IsMaster);
  while (true) {
    if (Count(game->demons) < Cst::max_num_demons_on_map) {
      const DemonWave wave = WaitingWave(Rng());
      co_await SpawnWave(wave.kind, wave.count, 1);
      Log::Info("Spawning waiting demons");
    }
    co_await GameSeconds(kBetweenWaitingWaves);
  }
}

void StageManager::CheckCompetitiveEnd() {
  if (ladderHappeningHappened) {
    // Friendly fire comes on with the treasure, which the last one standing need not pick up.
    const std::vector<Ref<Player>> living = LivingPlayers();
    if (friendlyFire && living.size() == 1 && IsMaster()) {
      Log::Info("Only 1 player left, giving loot");
      view->Call<&StageManager::AwardTreasure>(RPCTarget, living[0]->playerid);
    }
    return;
  }

  const bool started = Use<rooms::Client>().RoomProperties().Get<bool>("GameStarted");
  if (!started || IsAnyGuardianAlive() || guardiansKilled.empty()) return;
  const LootData* treasure = FindIf(potentialLoots.list, [](const LootData& loot) {
    return loot.type == "treasure" && loot.dropped_when == -1;
  });
  if (!treasure || PresentPlayers().size() < 2) {
    GameSuccess(false);
  } else if (IsMaster()) {
    view->Call<&StageManager::LadderHappening>(rooms::Target::AllViaServer, treasure->id);
  }
}

void StageManager::LadderHappening(int treasureId) {
  if (std::exchange(ladderHappeningHappened, true)) return;
  treasureId_ = treasureId;
  Sound_MusicManager& music = *SoundManager::Instance().music;
  music.SlowOff(1);
  music.FightMusic("cello-arpeggio", 0, 1);
  StartRoutine(DelayedLoot(treasureId));
}

Routine StageManager::DelayedLoot(int treasureId) {
  co_await GameSeconds(1);
  game->globalText->ShowMessage("Greed..");
  co_await GameSeconds(1);
  if (gameOver) co_return;
  Use<rooms::Client>().CreateRoomObject("Loot", map->centerSpawn->Position(),
                                        {std::string("treasure"), treasureId, 1, 0});
  friendlyFire = true;
  for (const Ref<Player>& player : game->players) {
    if (ui->player) player->isAlly = ui->player->IsAlly(player);
  }
  CheckIfStageEnd();
}

void StageManager::AwardTreasure(int playerId) {
  if (gameOver) return;
  for (const Ref<Player>& player : game->players) {
    if (player->playerid == playerId) playerWhoWonBrawl = player;
  }
  for (LootData& loot : potentialLoots.list) {
    if (loot.id == treasureId_) loot.looted_by = playerId;
  }
  GameSuccess(false);
}

}  // namespace tharn
