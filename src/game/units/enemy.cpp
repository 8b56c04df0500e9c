#include "game/units/enemy.h"

#include "base/lists.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/skills/traveling_projectile.h"
#include "game/skills/traveling_skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kScatter = 12;

bool IsOldSystem(const Character& enemy) {
  const Ref<Player> player = enemy.ui->player;
  return player && player->user && player->user->is_old_system;
}

Routine DelayedLoot(Vec3 position, rooms::Values data, float delay) {
  co_await GameSeconds(delay);
  Use<rooms::Client>().CreateRoomObject("Loot", position, std::move(data));
}

}  // namespace

StageConditions ConditionsFor(const Character& enemy) {
  const StageManager& stage = *enemy.stageManager;
  return {.mode = stage.gameMode,
          .players = Count(enemy.game->players),
          .difficulty = stage.difficulty,
          .level = stage.tier,
          .guardianGroups = Count(stage.tharn.guardians),
          .hasDemons = !stage.tharn.demons.empty(),
          .survivorStage = stage.survivor_stage,
          .survivorTier = stage.survivor_tier,
          .oldSystem = IsOldSystem(enemy)};
}

bool KillsGiveXp(const Character& enemy) {
  return Contains(Cst::MODES_WITH_XP, enemy.stageManager->gameMode) && !IsOldSystem(enemy);
}

void RemoveEffectsOf(const Character& enemy) {
  const auto remove = [&](const auto& effects) {
    for (const auto& effect : effects) {
      if (!effect->caster || effect->caster == &enemy) effect->parent->Destroy();
    }
  };
  remove(FindAllInScene<TravelingSkill>());
  remove(FindAllInScene<TravelingProjectile>());
}

LootData* FindUndroppedLoot(StageManager& stage, bool gold) {
  return FindIf(stage.potentialLoots.list, [&](const LootData& loot) {
    return loot.dropped_when == -1 && (loot.type == "gold") == gold;
  });
}

void DropLoot(StageManager& stage, LootData& loot, const LootDrop& drop) {
  loot.dropped_when = RoundToInt(RealTime() - stage.startTime);
  Vec3 position = drop.position;
  if (drop.scatter) {
    position += Vec3{Rng().Float(-kScatter, kScatter), Rng().Float(-kScatter, kScatter)};
  }
  position = stage.game->map->TargetInsideMap(position, "demonSpawn", {});
  stage.StartRoutine(DelayedLoot(position, {loot.type, loot.id, loot.value, drop.stage}, drop.delay));
}

}  // namespace tharn
