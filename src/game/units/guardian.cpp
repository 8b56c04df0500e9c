#include "game/units/guardian.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/global_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/online/web_api.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/enemy.h"
#include "game/units/lifewell.h"
#include "game/units/player.h"
#include "game/units/player_status.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kTimeWithBadge = 5;
constexpr float kTimeAsCorpse = 15;
constexpr float kTimeToRise = 2.5f;
constexpr float kSurvivalSize = 0.8f;
constexpr float kCalmPitch = 0.8f;

// What Vulpyro learns on rising to the second tier, the third, and so on.
constexpr auto kRebirthSkills = Cst::Names("Hellfire", "Static Field", "Ice Pike", "Bolt");

struct Stature {
  std::string_view name;
  float body;
  float figure = 1;
};
constexpr Stature kStatures[] = {{"Nimrod", 8},         {"Minos", 7.5f}, {"Medusa", 4.2f, 1.15f},
                                 {"Vulpyro", 7, 1.05f}, {"Glacius", 8},  {"Scutarius", 5.5f}};

// Asks the server what a guardian leaves. It runs on the stage, which outlasts the guardian.
Routine LootForWorld(Ref<StageManager> stage, Form guardian, Vec3 position) {
  Form form{{"game_id", stage->gameid},
            {"game_mode", stage->gameMode},
            {"survivor_stage", stage->survivor_stage},
            {"survivor_tier", stage->survivor_tier}};
  form.insert(form.end(), guardian.begin(), guardian.end());
  Log::Info("Trying to loot for world/survivor");
  const Answer answer = co_await WebApi::Post("create_guardian_loots", form, WebApi::kTimeout);
  if (!answer) co_return;
  Log::Info("{}", answer.text);
  stage->view->Call<&StageManager::PotentialLoots>(rooms::Target::AllBuffered, answer.text, false);
  if (LootData* loot = FindUndroppedLoot(*stage, false)) {
    Log::Info("Confirmed world loot");
    DropLoot(*stage, *loot, {.position = position, .delay = 1, .stage = loot->stage});
  } else {
    Log::Info("No world loot, check DB result");
  }
}

// The fanfare after a stage of a run, and the journey to the next land.
void CelebrateSurvivorStage(StageManager& stage) {
  const SoundManager& sounds = SoundManager::Instance();
  sounds.music->audioSource->volume = sounds.music->baseVolume;
  if (stage.survivor_stage == 5 || stage.survivor_stage == 11) {
    const int map = stage.game->mapToIndex.At(stage.survivor_stage == 5 ? "ice" : "fire");
    stage.view->Call<&StageManager::SwitchMap>(rooms::Target::AllBuffered, map);
    sounds.ui->QuickPlay("triumph2");
    sounds.music->FightMusic("", 1, kCalmPitch);
  } else if (stage.survivor_stage == Cst::LAST_STAGE_SURVIVOR) {
    sounds.ui->QuickPlay("levelup");
  } else {
    sounds.ui->PlayLootSound();
    sounds.music->audioSource->pitch = kCalmPitch;
    sounds.music->audioSource->loop = false;
    sounds.music->startedPlayingMusic = true;
  }
}

}  // namespace

void Guardian::DeclareCalls(rooms::CallTable& calls) const {
  Character::DeclareCalls(calls);
  calls.Add<&Guardian::SetMaxHealth>("SetMaxHealth", rooms::From::Master);
  calls.Add<&Guardian::IsDefeated>("IsDefeated", rooms::From::Master);
}

void Guardian::OnCreate() {
  Self().name = type = view->CreationValue<std::string>(0);
  tier = view->CreationValue<int>(1, 1);
  Character::OnCreate();
  ShowTier(tier > 1);
  CallLater("HideTier", kTimeWithBadge, [this] {
    if (!stageManager || stageManager->gameMode != "world") ShowTier(false);
  });
}

void Guardian::OnFrame() {
  Character::OnFrame();
  // It plays on every client, so that a new master carries on at once; only the master's acts.
  if (!EnterFight(true)) return;
  if (health <= 0 && !dying) Fall();
  if (dying && !defeatAnnounced_ && Use<rooms::Client>().IsMaster()) {
    defeatAnnounced_ = true;
    view->Call<&Guardian::IsDefeated>(InRoomOrder(true));
  }
}

// Its strength counts the players, so it waits until they are all in.
bool Guardian::MaySetUp() const {
  return !FindIf(game->players, [](Ref<Player> player) { return player && player->loading; });
}

void Guardian::SetUp() {
  // Whoever made it, a guardian that does not exist takes no part in the fight; nor does one that a
  // player made for himself, since only the master brings guardians in.
  if (!Contains(Cst::ALL_GUARDIANS, type) || !view->BelongsToRoom()) {
    Log::Warning("There is no guardian {} of the room's", type);
    return Self().SetActive(false);
  }
  // On a guest the master's word may have come first.
  const int imposedHealth = maxHealth;
  static_cast<UnitStats&>(*this) = GuardianStats(type, tier, ConditionsFor(*this));
  if (imposedHealth > 0) {
    maxHealth = imposedHealth;
  } else {
    ResetHealth(maxHealth, maxHealth);
  }
  TakeSize();
  Dress();

  if (!Use<rooms::Client>().IsMaster()) return;
  view->Call<&Character::StartingSkills>(rooms::Target::AllBuffered);
  view->Call<&Guardian::SetMaxHealth>(rooms::Target::AllBuffered, maxHealth);
  view->Call<&Character::AddToGame>(InRoomOrder(true));
}

void Guardian::TakeSize() {
  if (const Stature* stature = FindIf(kStatures, [&](auto& row) { return row.name == type; })) {
    mover->SetLocalScale(stature->body);
    originalScale = {stature->figure, stature->figure};
    skin->Self().SetLocalScale(originalScale);
  }
  if (stageManager->gameMode == "survival") Resize(kSurvivalSize);
}

void Guardian::ShowTier(bool shown) {
  tierText->text = std::to_string(tier);
  tierText->Self().Parent()->SetActive(shown);
}

void Guardian::StartingSkills() {
  for (const std::string_view skill : GuardianKit(type, tier)) AddSkill(skill, 1);
}

void Guardian::SetMaxHealth(int maximum) { ResetHealth(maximum, maximum); }

void Guardian::Fall() {
  dying = true;
  CancelMove(true);
  StopAllRoutines();
  PlayAnimIfNotAlready("death");
}

void Guardian::IsDefeated() {
  defeatAnnounced_ = true;
  if (!stageManager) return;
  RemoveAllBuffsAndDebuffs();
  if (IsImmortal()) return Rebirth();

  RemoveEffectsOf(*this);
  CountKill();
  if (Use<rooms::Client>().IsMaster() && stageManager->IsMode("world", "survivor")) {
    const Form form{
        {"tier", tier}, {"number_players", Count(damageReceivedThisStage)}, {"guardian", type}};
    stageManager->StartRoutine(LootForWorld(stageManager, form, Position()));
    if (stageManager->IsMode("survivor") && game->guardians.size() == 1) CloseSurvivorStage();
  }
  LieDown();
  // It comes again, in case its owner leaves before it has cleared the corpse away.
  CallRepeatedly("DestroySelf", kTimeAsCorpse, 1, [this] { DestroySelf(); });
  RemoveFirst(game->guardians, this);
  stageManager->CheckIfStageEnd();
}

void Guardian::CountKill() {
  StageManager& stage = *stageManager;
  const Texts& texts = Texts::Instance();
  if (!stage.IsMode("survival", "survivor") && ui->gameTimer) {
    ui->gameTimer->timeRemaining = std::min(ui->gameTimer->timeRemaining, 0.f);
  }
  stage.lastGuardianKill = RealTime();
  if (!Contains(stage.guardiansKilled, type)) stage.guardiansKilled.push_back(type);
  game->globalText->ShowMessage(fmt::format("{} {}", type, texts.isDefeated));

  ++stage.guardian_kills;
  const int groups = Count(stage.tharn.guardians);
  if (stage.IsMode("survival") && groups > 0 && stage.guardian_kills % groups == 0) {
    game->globalText->ShowMessage(
        fmt::format("{} {} !", texts.checkpoint, ++stage.survival_checkpoint));
    SoundManager::Instance().ui->PlayLootSound();
  }
}

void Guardian::CloseSurvivorStage() {
  StageManager& stage = *stageManager;
  Log::Info("Stage complete");
  CelebrateSurvivorStage(stage);
  for (int purse = 0; purse <= tier; ++purse) {
    LootData* gold = FindUndroppedLoot(stage, true);
    if (!gold) break;
    DropLoot(stage, *gold, {.position = Position(), .delay = 0.15f, .scatter = true});
  }
  const bool givesXp = stage.survivor_stage != Cst::LAST_STAGE_SURVIVOR && KillsGiveXp(*this);
  for (const Ref<Player>& player : std::vector(game->players)) {
    if (!player) continue;
    if (givesXp) player->view->Call<&Character::SetXPGuardianKill>(rooms::Target::AllBuffered);
    LootData potion;
    potion.type = "health";
    potion.value = Rng().Int(20, 50);
    DropLoot(stage, potion, {.position = Position(), .scatter = true});
  }
  const float seconds = ui->gameTimer ? ui->gameTimer->timeRemaining : 0;
  stage.view->Call<&StageManager::UpdateSurvivorStage>(
      rooms::Target::AllBuffered, Tools::SecondsToMinutes(std::trunc(seconds)), seconds);
}

void Guardian::Rebirth() {
  currentMoveCoroutine.Stop();
  ++tier;
  power += 65;
  maxHealth = RoundToInt(maxHealth * 1.75f);
  status->bar->MaximumHealth = static_cast<float>(maxHealth);
  Resize(1.07f);
  if (IsIndexOf(kRebirthSkills, tier - 2)) AddSkill(kRebirthSkills[tier - 2], 1);
  reviveAnim->SetActive(true);
  CancelCalls("HideTier");
  ShowTier(true);
  CallLater("Rise", kTimeToRise, [this] {
    FullHeal();
    StopAllRoutines();
    startedPlaying_ = defeatAnnounced_ = false;
  });
}

}  // namespace tharn
