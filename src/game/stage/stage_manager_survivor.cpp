// A survivor run: seventeen stages, each five waves of demons and then its guardians.
#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_rules.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"

namespace tharn {
namespace {

constexpr float kLongestWave = 10;
constexpr float kBetweenStages = 4.5f;
constexpr int kLastStageToJoin = 2;  // of a co-op run; it closes when that stage's guardian comes
constexpr std::array kBossStages{5, 11, 17};

void PlayGuardianMusic(int stage) {
  Sound_MusicManager& music = *SoundManager::Instance().music;
  if (Contains(kBossStages, stage)) {
    music.FightMusic("IGM_Boss", 0, 1);
  } else {
    music.SlowOn(2, music.baseVolume + 0.035f, music.baseVolume);
    music.ChangePitch(1, 0);
  }
}

}  // namespace

Routine StageManager::CreateDemonsSurvivor() {
  co_await WaitUntil(IsMaster);
  int lastWaveSize = 1;
  float secondsSinceLast = 0;
  while (true) {
    if (game->guardians.empty() &&
        num_demon_waves_spawned >= Cst::WAVES_PER_SURVIVOR_STAGE * survivor_stage) {
      co_await SpawnSurvivorGuardians();
    }

    const int live = Count(game->demons);
    const bool lastWaveStands =
        num_demon_waves_spawned > 0 && secondsSinceLast < kLongestWave && live > lastWaveSize / 5;
    if (blockDemonSpawns || lastWaveStands || live >= Cst::max_num_demons_on_map) {
      secondsSinceLast += kPollInterval;
      co_await GameSeconds(kPollInterval);
      continue;
    }

    const DemonWave wave =
        SurvivorWave(survivor_stage, num_demon_waves_spawned, Count(Tools::NonSpecPlayers()),
                     survivor_demon_reduce, Rng());
    // Tier 0: the room's level number may be left over from an earlier Tharn game or draft, and a
    // run must not grow harder for it.
    co_await SpawnWave(wave.kind, wave.count, 0);
    co_await WaitForWave(wave.count);
    lastWaveSize = wave.count;
    secondsSinceLast = 0;
    if (game->guardians.empty()) CountWave("demons");
  }
}

Routine StageManager::SpawnSurvivorGuardians() {
  Log::Info("Spawning next guardian");
  co_await GameSeconds(Cst::BEFORE_SURVIVOR_GUARDIANS);
  if (isCoop && survivor_stage == kLastStageToJoin) CloseGameToNewPlayers();

  const bool isChosen = stageGuardians.Contains(survivor_stage);
  bool isFirst = true;
  for (const auto& [name, stageTier] : PickSurvivorGuardians(survivor_stage, stageGuardians, Rng())) {
    const Vec3 spot = std::exchange(isFirst, false) ? map->Center() : RandomGuardianSpot();
    StartRoutine(AnimPlusGuardian(name, stageTier + survivor_tier, spot));
    if (isChosen) continue;
    view->Call<&StageManager::UpdateStageGuardians>(rooms::Target::AllBuffered, survivor_stage, name);
  }
  co_await WaitForNewGuardian();
}

void StageManager::UpdateStageGuardians(int stage, std::string name) {
  if (stage < 1 || stage > Cst::LAST_STAGE_SURVIVOR) return;
  if (!stageGuardians.Contains(stage)) {
    const SurvivorDemons demons = DemonsDuringStage(stage);
    CancelCalls("AnimEndStage");
    blockDemonSpawns = demons.heldBack;
    survivor_demon_reduce = demons.reduce;
    // One who comes in later is told of every stage before the run's own music starts for them.
    if (stageStarted) PlayGuardianMusic(stage);
  }
  stageGuardians.Ensure(stage).push_back(std::move(name));
}

// `thisTime` is the master's clock at the fall of the stage's last guardian.
void StageManager::UpdateSurvivorStage(std::string timeFinish, float thisTime) {
  if (!stageResults.empty()) thisTime -= stageResults.back().totalTime;
  stageResults.push_back({
      .stage = survivor_stage,
      .totalTime = RoundTo(ui->gameTimer->timeRemaining, 1),
      .thisTime = RoundTo(thisTime, 1),
      .gotHit = ui->player && std::exchange(ui->player->gotHitThisStage, false),
  });
  ++survivor_stage;
  ShowStageCount(timeFinish);
  if (survivor_stage > Cst::LAST_STAGE_SURVIVOR) GameSuccess(false);

  CallLater("AnimEndStage", kBetweenStages, [this] {
    blockDemonSpawns = false;
    survivor_demon_reduce = 1;
  });
}

void StageManager::SwitchMap(int index) {
  if (IsIndexOf(game->maps, index)) ShowMap(index);
}

}  // namespace tharn
