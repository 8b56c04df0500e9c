#include "game/units/loot.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/heal_done.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/health_bar.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

struct LootKind {
  std::string_view type;
  float lifetime;
  float lootingTime;
  float scale;
  const char* sound;
  bool isLocal = false;
};

constexpr LootKind kKinds[] = {
    {"treasure", 100, 4, 1, "bip2"},
    {"gold", 7, 0, 0.8f, "coins"},
    {"xp", 13, 0, 0.7f, "small-levelup", true},
    {"health", 13, 0, 0.8f, "heal", true},
};
constexpr LootKind kCaptive{"", 100, 4, 1.2f, "levelup"};
constexpr float kSurvivorTreasureTime = 0.8f;

// The lengths of the template's clips.
constexpr float kRingSeconds = 4;
constexpr float kFadeSeconds = 10;

const LootKind* KindOf(std::string_view type) {
  if (Contains(Cst::CHARACTERS, type)) return &kCaptive;
  const auto* kind = std::ranges::find(kKinds, type, &LootKind::type);
  return kind == std::end(kKinds) ? nullptr : kind;
}

// Only fighters make a game shared. Beside someone who just watches, a lone player's calls take
// effect at once.
rooms::Target InFightersOrder(bool buffered) {
  using rooms::Target;
  if (Tools::NonSpecPlayers().size() < 2) return buffered ? Target::AllBuffered : Target::All;
  return buffered ? Target::AllViaServerBuffered : Target::AllViaServer;
}

// Skills and auras hang below a unit too, but only its body picks things up.
Ref<Character> UnitOfBody(Collider& collider) {
  const Ref<Character> unit = collider.Self().FindInParents<Character>();
  return unit && unit->myCollider == &collider ? unit : nullptr;
}

}  // namespace

void Loot::DeclareCalls(rooms::CallTable& calls) const {
  // The first and the last are checked against the looter's owner.
  calls.Add<&Loot::SetLootingPlayer>("SetLootingPlayer", rooms::From::Anyone);
  calls.Add<&Loot::ResetLooting>("ResetLooting", rooms::From::Anyone);
  calls.Add<&Loot::RpcLootSuccess>("RpcLootSuccess", rooms::From::Anyone);
}

void Loot::OnCreate() {
  stageManager_ = FindInScene<StageManager>();
  Self().name = view->CreationValue<std::string>(0);
  lootId = view->CreationValue<int>(1);
  lootValue = view->CreationValue<int>(2);
  lootStage = view->CreationValue<int>(3);
  TakeKind();

  if (lootingTimeNeeded > 0) {
    bar->MaximumHealth = lootingTimeNeeded;
    lootingAnim->speed = kRingSeconds / lootingTimeNeeded;
  }
  disappearAnim->speed = kFadeSeconds / lifetime;
  border->SetActive(lootingTimeNeeded > 0);
}

void Loot::TakeKind() {
  const LootKind* kind = KindOf(Type());
  if (!kind) return;
  const bool isQuick = Type() == "treasure" && stageManager_->IsMode("survivor");
  lifetime = kind->lifetime;
  lootingTimeNeeded = isQuick ? kSurvivorTreasureTime : kind->lootingTime;
  isLocal = kind->isLocal;
  Self().Parent()->SetLocalScale(kind->scale);
  icon->sprite =
      IsCaptive() ? SkinLoader::Instance().SheetPicture(Type()) : SpriteNamed("loot/" + Type());
}

bool Loot::IsCaptive() const { return KindOf(Type()) == &kCaptive; }

bool Loot::IsBrawlPrize() const {
  return Type() == "treasure" && stageManager_->ladderHappeningHappened &&
         stageManager_->IsMode("competitive");
}

bool Loot::IsValid(const Character& unit) const {
  return !unit.isStunned && (Type() == "health" || (!unit.isShade && !unit.dying));
}

void Loot::OnFrame() {
  existTime += DeltaTime();
  if (isLooted || isLeaving_) return;
  if (existTime >= lifetime) {
    Expire();
  } else if (lootingPlayer) {
    AdvanceLooting();
  }
}

void Loot::Expire() {
  isLeaving_ = true;
  StartRoutine(Poof());
  if (IsBrawlPrize()) stageManager_->GameSuccess(false);
}

void Loot::AdvanceLooting() {
  if (!IsValid(*lootingPlayer))
    return view->Call<&Loot::ResetLooting>(InFightersOrder(false));
  const bool isMine = lootingPlayer->view->IsMine();
  healthBar->SetLook(isMine ? HealthBar::Look::Green : HealthBar::Look::Red);
  bar->CurrentHealth = lootingTime;
  lootingTime += DeltaTime();
  if (lootingTime < lootingTimeNeeded) return;
  isLooted = true;
  if (isMine) AnnounceSuccess();
}

void Loot::OnContactStay(Collider& other) {
  if (lootingPlayer || isLooted || isLeaving_) return;
  const Ref<Character> unit = UnitOfBody(other);
  if (!unit || !unit->IsPlayer() || !unit->user || !unit->view->IsMine() || !IsValid(*unit)) return;
  view->Call<&Loot::SetLootingPlayer>(InFightersOrder(false), unit->view->Id());
}

void Loot::OnContactExit(Collider& other) {
  if (isLooted || isLeaving_ || !lootingPlayer) return;
  if (UnitOfBody(other) == lootingPlayer && lootingPlayer->view->IsMine()) {
    view->Call<&Loot::ResetLooting>(InFightersOrder(false));
  }
}

void Loot::SetLootingPlayer(int viewId) {
  const Ref<Player> unit = Use<rooms::Client>().Find<Player>(viewId);
  if (isLeaving_ || !unit || !unit->view->BelongsTo(view->CallSender())) return;
  lootingPlayer = unit;
  permaRing2->SetActive(true);
  lootingAnim->SetActive(lootingTimeNeeded > 0);
  bar->SetActive(lootingTimeNeeded > 0);
  // The unit may have stepped off while its claim was on the way, and no exit would follow.
  const bool hasLeft = !Get<Collider>()->Overlaps(*unit->myCollider);
  if (hasLeft && lootingTimeNeeded > 0 && unit->view->IsMine()) {
    view->Call<&Loot::ResetLooting>(InFightersOrder(false));
  }
}

void Loot::ResetLooting() {
  if (isLeaving_) return;
  // A reset that overtakes the success voids it, so the loot must be free again.
  isLooted = false;
  lootingPlayer = nullptr;
  lootingTime = bar->CurrentHealth = 0;
  permaRing2->SetActive(false);
  lootingAnim->SetActive(false);
  bar->SetActive(false);
}

void Loot::AnnounceSuccess() {
  const bool gotHitThisStage = std::ranges::none_of(
      stageManager_->stageResults,
      [&](const StageResultData& result) { return result.stage == lootStage && !result.gotHit; });
  ShowGain(gotHitThisStage);
  if (isLocal && Tools::NonSpecPlayers().size() == 1) return LootSuccess();
  view->Call<&Loot::RpcLootSuccess>(InFightersOrder(true), lootingPlayer->user->id,
                                    lootingPlayer->gotHit, gotHitThisStage);
}

void Loot::ShowGain(bool gotHitThisStage) const {
  const Texts& texts = Texts::Instance();
  const Vec3 above = Position() + Vec3{0, 0.5f};
  if (Type() == "gold" || Type() == "health") {
    const std::string& what = Type() == "gold" ? texts.gold : texts.health;
    HealDone::ShowLocally(textAnimPrefab, above, fmt::format("+{} {}", lootValue, what), 1.5f);
  } else if (Type() == "treasure" && !gotHitThisStage) {
    std::string bonuses = "<b>+25%</b> " + texts.noHitStageBonus;
    if (!lootingPlayer->gotHit) bonuses += "\n<b>+50%</b> " + texts.noHitBonus;
    HealDone::ShowLocally(textAnimPrefab, above, bonuses, 2.5f);
  }
}

void Loot::RpcLootSuccess(int looter_id, bool gotHit, bool gotHitThisStage) {
  if (isLeaving_ || !lootingPlayer || !lootingPlayer->view->BelongsTo(view->CallSender())) return;
  isLooted = true;
  if (!isLocal && !RecordLooter(looter_id, gotHit, gotHitThisStage) &&
      Use<rooms::Client>().IsMaster())
    return;
  LootSuccess();
  if (IsBrawlPrize()) {
    stageManager_->playerWhoWonBrawl = lootingPlayer;
    stageManager_->GameSuccess(false);
  }
  Log::Debug("Loot success {}", Type());
}

// On every client, since any of them may be the one to report the game.
bool Loot::RecordLooter(int looterId, bool gotHit, bool gotHitThisStage) {
  std::vector<LootData>& list = stageManager_->potentialLoots.list;
  const auto record = std::ranges::find(list, lootId, &LootData::id);
  if (record == list.end()) {
    Log::Warning("Loot not found {} count in list :{}", lootId, list.size());
    return false;
  }
  record->looted_by = looterId;
  record->noHitBonus = !gotHit;
  record->noHitStageBonus = !gotHitThisStage;
  return true;
}

void Loot::LootSuccess() {
  isLeaving_ = true;
  if (!lootingPlayer->view->IsMine()) {
    StartRoutine(Poof());
    return;
  }
  disappearAnim->speed = 1;
  if (Type() == "health" || IsCaptive()) {
    healAnim->SetActive(true);
    icon->SetActive(false);
  } else {
    if (Type() == "treasure") icon->sprite = SpriteNamed("loot/treasure open");
    disappearAnim->Play("looted");
  }
  for (Object* part : {&bar->Self(), &lootingAnim->Self(), &*permaRing1, &*permaRing2, &*border}) {
    part->SetActive(false);
  }
  StartRoutine(Linger());
  ApplyEffect();
}

void Loot::ApplyEffect() const {
  if (const LootKind* kind = KindOf(Type())) SoundManager::Instance().ui->QuickPlay(kind->sound);
  const rooms::Target everyone = InFightersOrder(true);
  if (Type() == "health") {
    lootingPlayer->view->Call<&Character::ReceiveHealing>(everyone, lootValue, false);
  } else if (Type() == "xp" && stageManager_->friendlyFire) {
    lootingPlayer->view->Call<&Character::GainXP>(everyone, lootValue);
  } else if (Type() == "xp") {
    const std::vector<Ref<Player>> players = stageManager_->game->players;
    for (const Ref<Player>& player : players) {
      if (player)
        player->view->Call<&Character::GainXP>(everyone,
                                               lootValue / static_cast<int>(players.size()));
    }
  }
}

Routine Loot::Linger() {
  co_await RealSeconds(1);
  visual->SetActive(false);
  co_await RealSeconds(2);
  Remove();
}

Routine Loot::Poof() {
  visual->SetActive(false);
  poof->SetActive(true);
  co_await RealSeconds(1);
  Remove();
}

// The master's removal reaches the room; any other is local.
void Loot::Remove() { Self().Parent()->Destroy(); }

}  // namespace tharn
