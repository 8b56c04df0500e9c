// What a unit's copies tell one another, and the statistics that all of them keep.
#include <fmt/format.h>

#include "base/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/dps_meter.h"
#include "game/battle_ui/heal_done.h"
#include "game/battle_ui/ui.h"
#include "game/data/account_totals.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/character.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/lifewell.h"
#include "game/units/player_status.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr int kKillReward = 50;  // both power and health
constexpr float kLongestLag = 1;

// Amounts come from other clients, so sums must not overflow.
void Add(int& total, int amount) { total = SaturatingAdd(total, amount); }

// One row for each subslot in the owner's results, such as "pet2", whichever skill the pet used.
std::string PetKey(const Character& pet) { return fmt::format("pet{}", pet.subslot); }

// Any other target type changes no total.
void CountHealing(Character& healer, std::string_view targetType, int healing) {
  if (targetType == "Self") Add(healer.healSelf, healing);
  if (targetType == "Others") {
    Add(healer.healToPlayers, healing);
    Add(healer.helpToPlayers, healing);
  }
}

}  // namespace

// Ties each method to the name it is called by and to who may send the call. The casting calls are
// added at the end by DeclareCastingCalls.
void Character::DeclareCalls(rooms::CallTable& calls) const {
  using rooms::From;
  calls.Add<&Character::AssignGameObj>("AssignGameObj", From::Anyone);
  calls.Add<&Character::StartingSkills>("StartingSkills", From::Owner);
  calls.Add<&Character::AddToGame>("AddToGame", From::Master);
  calls.Add<&Character::PlayAnim>("PlayAnim", From::Owner);
  calls.Add<&Character::FlipX>("FlipX", From::Owner);
  calls.Add<&Character::PerformTeleport>("PerformTeleport", From::Owner);
  calls.Add<&Character::SetDemonsKilled>("SetDemonsKilled", From::Master);
  calls.Add<&Character::SetXPGuardianKill>("SetXPGuardianKill", From::Master);
  calls.Add<&Character::LevelUp>("LevelUp", From::Master);

  // Hits and pick-ups are resolved by whoever caused them.
  calls.Add<&Character::ReceiveDamage>("ReceiveDamage", From::Anyone);
  calls.Add<&Character::ReceiveHealing>("ReceiveHealing", From::Anyone);
  calls.Add<&Character::RequestDebuff>("RequestDebuff", From::Anyone);
  calls.Add<&Character::SetDamageReceived>("SetDamageReceived", From::Anyone);
  // Also what the victim's shield has kept off, which the attacker's client works out.
  calls.Add<&Character::SetHealingDone>("SetHealingDone", From::Anyone);
  // Also a knock-back's crash into a guardian, which the knocked unit's client works out.
  calls.Add<&Character::SetDamageDone>("SetDamageDone", From::Anyone);
  calls.Add<&Character::GainXP>("GainXP", From::Anyone);
  calls.Add<&Character::GainPower>("GainPower", From::Owner);
  calls.Add<&Character::SetUtilityDone>("SetUtilityDone", From::Owner);
  DeclareCastingCalls(calls);
}

// With fewer than two players there is nobody to share an order with, so the call skips the way
// through the server.
rooms::Target Character::InRoomOrder(bool buffered) {
  using rooms::Target;
  if (Use<rooms::Client>().PlayerCount() < 2) return buffered ? Target::AllBuffered : Target::All;
  return buffered ? Target::AllViaServerBuffered : Target::AllViaServer;
}

void Character::Stream(rooms::StateStream& stream) {
  if (loading) return;
  // Reading overwrites the field, so the old value is kept for the comparison and for putting it
  // back.
  const int before = health;
  // One list serves both writing and reading. Its order is the format of the record, so a field
  // must be added or moved for all clients alike.
  stream(health, moveSpeed, defense, physical_defense, magic_defense, isStunned, isImune,
         isInvisible, airborne, lastCardinal, currentSlowMultiplier, isCharging);
  if (stream.IsWriting() || health == before) return;

  // A record that the owner sent before it heard of the revival must not kill the unit again.
  if (health <= 0 && RealTime() < revivedAt_ + kLongestLag) {
    // For a unit revived at second 20, a health of 0 or less that arrives before second 21 is
    // ignored. The other fields of that record stand.
    health = before;
    return;
  }
  // A late joiner's bar catches up once; from then on it follows the hits.
  if (status && !std::exchange(updatedHealthOnce_, true)) {
    status->bar->CurrentHealth = static_cast<float>(health);
    Log::Info("Updated health once");
  }
}

// Everything that depends on the stage hangs on this call. When no GameVariables is found, game
// stays as it was, and the methods that need it test it for null.
void Character::AssignGameObj() {
  game = FindInScene<GameVariables>();
  if (!game) return;
  stageManager = game->stageManager;
  ui = game->ui;
}

void Character::AddToGame() {
  // Loading ends with the first call, even when there is no game to join. A second call returns
  // here, so no unit is listed twice.
  if (!std::exchange(loading, false) || !game) return;
  if (IsGuardian()) game->guardians.emplace_back(static_cast<Guardian*>(this));
  if (IsDemon()) game->demons.emplace_back(static_cast<Demon*>(this));
}

void Character::GainPower(float /*percent*/) {
  power += kKillReward;
  powerBuff->SetActive(true);
  // This runs on each copy that receives the call; the sound and the text below are for the unit's
  // own player alone.
  ReceiveHealing(kKillReward, false);
  if (!IsLocalPlayer()) return;

  SoundManager::Instance().ui->PlayLootSound();
  const Texts& texts = Texts::Instance();
  HealDone::ShowLocally(ui->textAnimPrefab, Position() + Vec3{0, 2.5f},
                        fmt::format("+{0} {1}\n+{0} {2}", kKillReward, texts.health, texts.power),
                        1.5f);
}

void Character::SetDamageDone(std::string skillName, std::string targetType, int damage) {
  // Damage to oneself stops here: it enters neither damageDone nor the results for each skill, and
  // the meter is not refreshed.
  if (targetType == "Self") return Add(damageToSelf, damage);
  if (targetType == "Player") Add(damageToPlayers, damage);
  if (targetType == "Demon") Add(damageToDemons, damage);
  if (targetType == "Guardian") Add(damageToGuardians, damage);

  Add(damageDone, damage);
  if (skillResults) {
    Add(skillResults->Ensure(skillName), damage);
    // A pet's hit counts twice on purpose of display: 120 damage goes under the skill's name in
    // the pet's results, and under a row such as "pet1" in its owner's, whose damageDone also
    // grows by 120.
    if (owner && owner->skillResults) {
      Add(owner->skillResults->Ensure(PetKey(*this)), damage);
      Add(owner->damageDone, damage);
    }
  }

  if (!ui || !ui->dpsMeter || !ui->dpsMeter->IsActive()) return;
  // In a world boss fight only the hits of the local player and of his own pets refresh the meter.
  if (stageManager->gameMode != "worldboss") {
    ui->dpsMeter->UpdateDPSMeter();
  } else if (IsLocalPlayer() || (owner && owner->IsLocalPlayer())) {
    ui->dpsMeter->UpdateDPSMeterWB();
  }
}

// Both tallies are kept by the attacker's view id. A pet's hit is booked under its owner's id and
// under its own, so adding up all entries would count it twice. When the attacker can no longer be
// found, its own entry still grows.
void Character::SetDamageReceived(int attackerViewID, int damage) {
  const Ref<Character> attacker = Use<rooms::Client>().Find<Character>(attackerViewID);
  for (auto* received : {&damageReceivedTotal, &damageReceivedThisStage}) {
    if (attacker && attacker->owner) Add(received->Ensure(attacker->owner->view->Id()), damage);
    Add(received->Ensure(attackerViewID), damage);
  }
}

void Character::SetHealingDone(std::string skillName, std::string targetType, int healing) {
  // The totals are counted before the test below, so they include what the list of skills leaves
  // out. With two players, healing oneself for 80 raises healSelf but adds nothing to the skill's
  // row.
  CountHealing(*this, targetType, healing);
  // In company a skill is credited only for what it does for others.
  const bool alone = game && game->players.size() == 1;
  if (!skillResultsHealing || (!alone && targetType != "Others")) return;
  Add(skillResultsHealing->Ensure(skillName), healing);
  if (owner && owner->skillResultsHealing) {
    Add(owner->skillResultsHealing->Ensure(PetKey(*this)), healing);
    CountHealing(*owner, targetType, healing);
  }
}

void Character::SetUtilityDone(std::string skillName, std::string targetType, int amount) {
  if (targetType != "Others") return;
  // Utility is converted so that it can share a scale with healing. With a multiplier of 0.5, an
  // amount of 100 would raise utilityToPlayers by 100 and helpToPlayers by 50.
  const int worth = ToInt(static_cast<double>(amount) * Cst::UTILITY_MULTIPLIER_VS_HEAL);
  Add(utilityToPlayers, amount);
  Add(helpToPlayers, worth);
  if (!skillResultsHealing) return;
  Add(skillResultsHealing->Ensure(skillName), worth);
  if (owner && owner->skillResultsHealing) {
    Add(owner->skillResultsHealing->Ensure(PetKey(*this)), amount);
  }
}

std::vector<Ref<Character>> Character::HitAroundSelf(float reach) {
  // Half the diagonal of the bounds plus the reach, so the circle covers the corners of the body.
  // Bounds of 6 by 8 and a reach of 2 give 5 + 2 = 7.
  const float radius = (myCollider->Bounds().Size() / 2).Length() + reach;
  std::vector<Ref<Character>> units;
  for (const Ref<Collider>& collider : Use<Physics>().OverlapCircle(Position().XY(), radius)) {
    // A unit is listed once for each of its colliders in the circle, and this unit is not filtered
    // out. Callers must allow for both.
    if (const auto unit = collider->Self().FindInParents<Character>()) units.push_back(unit);
  }
  return units;
}

}  // namespace tharn
