// Who fights whom, and how the fighting logic picks its target.
#include "base/lists.h"
#include "engine/scene/world.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Play takes a first target from the enemy list and starts the routines that keep both up to date.
// Guardians and pets stay with a random target and change it from time to time, while the rest go
// for the nearest. Enemies settles who is on the other side, and TargetsOf narrows that to those
// who can be attacked right now. Only the client with authority over a unit makes the choice,
// though the choosing routines run on the others too.
constexpr float kSightOfInvisible = 10;
constexpr float kTimeOnOneTarget = 15;

// In the open world, enemies further off are left alone until they strike.
bool Notices(const Character& unit, const Character& enemy) {
  // A player notices everyone, and any unit notices an enemy that has hurt it during this stage.
  if (unit.IsPlayer() || unit.damageReceivedThisStage.Contains(enemy.view->Id())) return true;
  // A pet's sight is measured from its owner, so it does not pick fights far away from him.
  const Character& lookout = unit.owner ? *unit.owner : unit;
  const float sight = unit.IsPet() ? 100 : unit.IsDemon() ? 40 : 150;
  return Distance(lookout.Position().XY(), enemy.Position().XY()) <= sight;
}

std::vector<Ref<Character>> TargetsOf(Character& unit) {
  std::vector<Ref<Character>> targets = unit.Enemies();
  // The question is put to the enemy, whose own state decides whether this unit may attack it.
  std::erase_if(targets, [&](Ref<Character> enemy) { return !enemy->IsTargettableForAttack(unit); });
  return targets;
}

}  // namespace

void Character::Play() {
  potentialEnemies = Enemies();
  StartRoutine(UpdateEnemyList());
  target = potentialEnemies.empty() ? nullptr : potentialEnemies.front();
  if (target) gottenFirstTarget = true;

  // With a single enemy outside the open world, a demon keeps the target it was given above and
  // needs no choosing routine.
  const bool hasChoice = potentialEnemies.size() > 1 || stageManager->gameMode == "world";
  if (IsGuardian() || IsPet()) {
    StartRoutine(ChooseTarget());
    if (hasChoice) StartRoutine(ChangeMainTarget());
  } else if (hasChoice || IsPlayer()) {
    StartRoutine(DemonChooseTarget());
  }
  StartRoutine(Move());
  StartRoutine(Attack());
  if (IsPlayer()) StartRoutine(DodgeSkills());
}

bool Character::HasAuthority() const {
  // A pet is run by the client that owns it, and every other unit by the master.
  return IsPet() ? view->IsMine() : Use<rooms::Client>().IsMaster();
}

bool Character::IsEnemy(Ref<Character> chara) const {
  if (chara == this) return false;
  // An absent attacker counts as an enemy of demons and guardians, but not of players and pets.
  if (!chara) return !IsPlayerOrPet();
  if (IsPlayerOrPet() != chara->IsPlayerOrPet()) return true;
  // Demons and guardians do not fight among themselves, nor does a pet fight its owner.
  if (!IsPlayerOrPet() || chara->owner == this || owner == chara) return false;
  return !stageManager || stageManager->friendlyFire || chara->isTakingBonus;
}

bool Character::IsTargettableForAttack(Ref<Character> enemy) const {
  if (dying || isImune || isShade || !IsEnemy(enemy)) return false;
  // An invisible unit can be picked only by a player within 10 units. Pets, demons and guardians
  // cannot pick it at any distance.
  return !isInvisible || (enemy && enemy->IsPlayer() &&
                          Distance(Position().XY(), enemy->Position().XY()) <= kSightOfInvisible);
}

std::vector<Ref<Character>> Character::Enemies() {
  std::vector<Ref<Character>> enemies;
  if (!game) return enemies;
  const bool openWorld = stageManager->gameMode == "world";
  const auto consider = [&](const auto& candidates) {
    for (const auto& candidate : candidates) {
      if (candidate && candidate->IsEnemy(this) && (!openWorld || Notices(*this, *candidate))) {
        enemies.emplace_back(candidate);
      }
    }
  };
  consider(game->players);
  // Demons and guardians look for players alone, so pets do not get onto their lists.
  if (IsPlayerOrPet()) {
    consider(game->guardians);
    consider(game->demons);
  }
  return enemies;
}

// Elsewhere the sides are set when the fight begins.
Routine Character::UpdateEnemyList() {
  const std::string& mode = stageManager->gameMode;
  if (!IsPlayer() && mode != "world" && !(IsDemon() && mode == "competitive")) co_return;
  while (true) {
    co_await GameSeconds(1);
    potentialEnemies = Enemies();
  }
}

Routine Character::DemonChooseTarget() {
  while (true) {
    // The check is made on each round, so a client that becomes master later takes over without
    // restarting anything.
    if (HasAuthority()) TakeNearest(TargetsOf(*this));
    co_await GameSeconds(1);
  }
}

void Character::TakeNearest(const std::vector<Ref<Character>>& candidates) {
  const auto nearest = std::ranges::min_element(candidates, {}, [&](Ref<Character> candidate) {
    return Distance(Position(), candidate->Position());
  });
  target = nearest == candidates.end() ? nullptr : *nearest;
  if (target) gottenFirstTarget = true;
}

Routine Character::ChooseTarget() {
  while (true) {
    // A valid target is kept, even when another is nearer, until it is lost or becomes immune.
    if (HasAuthority() && (!HasValidTarget() || target->isImune)) ChooseTar();
    co_await GameSeconds(1);
  }
}

void Character::ChooseTar() {
  std::vector<Ref<Character>> candidates = TargetsOf(*this);
  // The latest target is passed over only if another is left, so a lone enemy can be chosen again.
  if (candidates.size() > 1) RemoveFirst(candidates, latestTarget);
  target = candidates.empty() ? nullptr : Rng().Pick(candidates);
  if (target) gottenFirstTarget = true;
}

Routine Character::ChangeMainTarget() {
  while (true) {
    while (!HasAuthority()) co_await GameSeconds(1);
    co_await GameSeconds(kTimeOnOneTarget);
    // The change waits until the attack or cast in progress is over, so that it does not lose its
    // target halfway.
    while (target && (isAttacking || isTeleporting || !isTryingToCast.empty())) {
      co_await GameSeconds(0.1f);
    }
    const auto isFresh = [this](Ref<Character> enemy) { return enemy != latestTarget; };
    while (std::ranges::none_of(TargetsOf(*this), isFresh)) co_await GameSeconds(1);
    // This must come before ChooseTar, which leaves out latestTarget. With enemies A and B the
    // unit goes from A to B and then back to A.
    latestTarget = target;
    ChooseTar();
  }
}

bool Character::IsOccupied() const {
  return isAttacking || !isTryingToCast.empty() || !isCasting.empty() || isTeleporting ||
         isStunned || dying;
}

// A knocked or dodging unit may not start a move, yet neither state bars an attack below. Recovery
// is the reverse: it holds back attacks but not walking.
bool Character::IsReadyToMove() const {
  return !IsOccupied() && !isKnocked && !isCurrentMoveAIDodge;
}

bool Character::IsReadyToAttack() const {
  return !IsOccupied() && !isRecovering && !stageManager->gameOver;
}

}  // namespace tharn
