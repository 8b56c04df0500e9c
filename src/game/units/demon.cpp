#include "game/units/demon.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/data/cst.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/enemy.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kAggroDistance = 999;
constexpr float kTimeAsCorpse = 3;

// In per cent.
constexpr int kGoldChance = 7;
constexpr int kXpChance = 2;
constexpr int kHealthChance = 1;

}  // namespace

void Demon::DeclareCalls(rooms::CallTable& calls) const {
  Character::DeclareCalls(calls);
  calls.Add<&Demon::IsDefeated>("IsDefeated", rooms::From::Master);
}

void Demon::OnCreate() {
  Self().name = type = view->CreationValue<std::string>(0);
  tier = view->CreationValue<int>(1, 1);
  elite = view->CreationValue<int>(2, 1);
  Character::OnCreate();
}

void Demon::OnFrame() {
  Character::OnFrame();
  if (!EnterFight(view->IsMine())) return;
  if (health <= 0 && !dying) Fall();
  if (dying && !defeatAnnounced_ && Use<rooms::Client>().IsMaster()) {
    defeatAnnounced_ = true;
    view->Call<&Demon::IsDefeated>(InRoomOrder(true));
  }
}

void Demon::SetUp() {
  // Whoever made it, a kind that does not exist takes no part in the fight; nor does a demon that a
  // player made for himself, since only the master brings demons in.
  if (!Contains(Cst::ALL_DEMONS_SKINS, type) || !view->BelongsToRoom()) {
    Log::Warning("There is no demon {} of the room's", type);
    return Self().SetActive(false);
  }
  const DemonBuild build = DemonStats(type, tier, elite, ConditionsFor(*this), Rng());
  static_cast<UnitStats&>(*this) = build.stats;
  health = maxHealth;
  originalScale = {build.figureScale, build.figureScale};
  skin->Self().SetLocalScale(originalScale);
  myCollider.As<CircleCollider>()->SetShape(build.bodyRadius);
  Resize(build.scale);
  Dress();

  if (!Use<rooms::Client>().IsMaster()) return;
  view->Call<&Character::StartingSkills>(rooms::Target::AllBuffered);
  // Buffered too, so that the copy of a late joiner comes into the game.
  view->Call<&Character::AddToGame>(InRoomOrder(true));
}

void Demon::StartingSkills() { AddSkill(type == "scorpion" ? "Sting" : "Slash", 1); }

void Demon::ChooseTar() {
  std::vector<Ref<Character>> prey;
  for (const Ref<Player>& player : game->players) {
    if (player && player->IsTargettableForAttack(this) &&
        Distance(Position(), player->Position()) <= kAggroDistance) {
      prey.emplace_back(player);
    }
  }
  TakeNearest(prey);
}

void Demon::Fall() {
  dying = true;
  StopAllRoutines();
  LieDown();
  PlayAnimIfNotAlready("death");
}

void Demon::IsDefeated() {
  defeatAnnounced_ = true;
  if (!stageManager) return;
  if (Use<rooms::Client>().IsMaster()) Reward();
  RemoveEffectsOf(*this);
  RemoveAllBuffsAndDebuffs();
  RemoveFirst(game->demons, this);
  RefillWave();
  // It comes again, in case its owner leaves before it has cleared the corpse away.
  CallRepeatedly("DestroySelf", kTimeAsCorpse, 1, [this] { DestroySelf(); });
  stageManager->CheckIfStageEnd();
}

void Demon::Reward() {
  const bool givesXp = KillsGiveXp(*this);
  for (const Ref<Player>& player : std::vector(game->players)) {
    if (!givesXp || !player) continue;
    player->view->Call<&Character::SetDemonsKilled>(rooms::Target::AllBuffered, type, elite);
  }

  const LootDrop drop{.position = Position(), .delay = 1};
  if (Rng().Int(0, 100) < kGoldChance && !stageManager->waitingForBoss) {
    if (LootData* gold = FindUndroppedLoot(*stageManager, true))
      DropLoot(*stageManager, *gold, drop);
  }
  const int roll = Rng().Int(0, 100);
  const bool isXp = roll < kXpChance;
  if (isXp ? givesXp : roll < kXpChance + kHealthChance) {
    LootData bonus;
    bonus.type = isXp ? "xp" : "health";
    bonus.value = (isXp ? 100 : 30) * elite;
    DropLoot(*stageManager, bonus, drop);
  }
}

// In levels with quick waves, a kill calls in every third one early.
void Demon::RefillWave() {
  const Tharn& level = stageManager->tharn;
  int& waves = stageManager->num_demon_waves_spawned;
  const bool quick = level.demon_spawn_timer > 0 && level.demon_spawn_timer <= 2;
  if (!quick || waves >= level.howManyWaves || waves % 3 != 0) return;
  if (Use<rooms::Client>().IsMaster()) stageManager->StartRoutine(stageManager->CreateDemons());
  ++waves;
}

}  // namespace tharn
