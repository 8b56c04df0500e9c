// A unit's life: its start, its health, its fall and its removal.
#include "game/units/character.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/account_totals.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/layers.h"
#include "game/units/lifewell.h"
#include "game/units/player.h"
#include "game/units/player_status.h"

namespace tharn {
namespace {

constexpr float kPetWaitsForOwner = 12;

// How far a player's figure is drawn above its pivot; most skins stand on it.
float SkinLift(std::string_view skin) {
  if (skin == "Lila") return -0.4f;
  if (skin == "Alaric") return -0.2f;
  if (skin == "Korgar") return 0.92f;
  if (skin == "Talos") return 0.35f;
  return 0;
}

}  // namespace

bool Character::IsLocalPlayer() const { return ui && ui->player.Get() == this; }

void Character::OnCreate() {
  skin->SetEnabled(false);
  originalOrder = skin->order;
  currentDestination = Position();
  view->Call<&Character::AssignGameObj>(InRoomOrder(true));
  if (!stageManager || stageManager->gameMode != "test") {
    skillResults.emplace();
    skillResultsHealing.emplace();
  }
}

void Character::OnFrame() {
  if (!stageManager || !ui || (!ui->player && !stageManager->isSpectator)) return;
  UpdateLooks();
}

// A unit may be pushed about before its AssignGameObj has come back through the room.
Map& Character::CurrentMap() const {
  return *(game ? game : FindInScene<GameVariables>(Search::All))->map;
}

bool Character::HasFightStarted() const {
  return !loading && stageManager->stageStarted && stageManager->aiStarted;
}

bool Character::EnterFight(bool playsHere) {
  if (!stageManager) return false;
  if (!isSetUp_ && MaySetUp()) {
    isSetUp_ = true;
    SetUp();
  }
  if (!isSetUp_ || !HasFightStarted()) return false;
  if (!startedPlaying_ && playsHere) {
    startedPlaying_ = true;
    Play();
    OnStartPlaying();
  }
  return true;
}

void Character::Dress() {
  animator->SetAnimations(SkinLoader::Instance().Skin(type));
  skin->SetEnabled(true);
  // These are not drawn standing on their pivots; the pet Vulpyro's figure is.
  const float lift = IsPlayer()                          ? SkinLift(type)
                     : type == "Nimrod"                  ? -0.1f
                     : type == "Phlegyas"                ? 0.5f
                     : type == "Vulpyro" && IsGuardian() ? 0.2f
                                                         : 0;
  skin->Self().SetLocalPosition({0, lift});
}

void Character::Resize(float factor) {
  const Vec3 position = Position();
  Self().SetLocalScale(Self().LocalScale() * factor);
  SetPosition(position);
}

void Character::ShowBar(bool shown) {
  if (status) status->bar->SetActive(shown);
}

void Character::ResetHealth(int current, int maximum) {
  health = current;
  maxHealth = maximum;
  if (!status) return;
  status->bar->CurrentHealth = static_cast<float>(current);
  status->bar->MaximumHealth = static_cast<float>(maximum);
}

void Character::ReceiveDamage(int damage) {
  gotHit = gotHitThisStage = true;
  health = ToInt(static_cast<double>(health) - damage);
  damageReceived = SaturatingAdd(damageReceived, damage);
  if (status) status->bar->AddToCurrentHealth(-static_cast<float>(damage));

  // Kept so that quitting in the middle of a level does not heal the run.
  if (IsLocalPlayer() && stageManager->gameMode == "draft") {
    Use<Preferences>().SetString("draftHealth",
                                 fmt::format("{}:{}", health, stageManager->draft_id));
  }
}

void Character::ReceiveHealing(int healing, bool /*log*/) {
  health = std::min(maxHealth, SaturatingAdd(std::max(health, 0), std::max(healing, 0)));
  // The bar takes the health that the heal leaves: an empty bar stops going down, and a copy's bar
  // may lag behind the stream, so adding the heal to it could leave it short.
  if (status) status->bar->AddToCurrentHealth(health - status->bar->CurrentHealth);
  if ((dying || isShade) && health > 0) StandUp();
}

void Character::StandUp() {
  dying = isShade = false;
  revivedAt_ = RealTime();
  CancelCalls("SetShade");
  myCollider->role = Collider::Role::Body;
  myCollider->SetEnabled(true);
  skin->order = originalOrder = UnitOrder::kStanding;
  ShowBar(true);
  if (currentAnim == "death") PlayLocalAnim("idleE", true);
}

void Character::FullHeal() {
  if (IsPet() && owner && (owner->isShade || owner->dying)) {
    CallLater("FullHeal", kPetWaitsForOwner, [this] { FullHeal(); });
    return;
  }
  BigHeal(0);
}

void Character::BigHeal(float healAmount) {
  SoundManager::Instance().ui->QuickPlay("heal");
  // Every client comes here, but the unit is to be healed only once. A full heal sends the whole
  // maximum rather than what this copy misses, so that a copy whose health lags ends full as well.
  if (view->IsMine()) {
    const int heal = healAmount > 0 ? CeilToInt(maxHealth * healAmount) : maxHealth;
    view->Call<&Character::ReceiveHealing>(rooms::Target::AllBuffered, heal, false);
  }
  myCollider->SetEnabled(true);
  ForgetCasts();
  originalOrder = UnitOrder::kStanding;
  CancelMove();
  PlayLocalAnim("idleE", true);
}

void Character::ForgetCasts() {
  isAttacking = isRecovering = isTeleporting = false;
  for (auto* list : {&isTryingToCast, &isTryingToCastNonAutocast, &isCasting,  //
                     &isCastingNonAutocast}) {
    list->clear();
  }
  imuneKBReasons.clear();
}

void Character::LieDown() {
  myCollider->SetEnabled(false);
  skin->order = UnitOrder::kFallen;
  isImune = isInvisible = isStunned = false;
}

void Character::DestroySelf() {
  if (!view->IsMine()) return;
  for (const Ref<Skill>& skill : Self().FindAllInChildren<Skill>(Search::All)) {
    if (skill->view) skill->view->DestroyForAll();
  }
  view->DestroyForAll();
}

}  // namespace tharn
