// One cast, from the test whether it may begin to the end of its pattern.
#include "base/lists.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/user_data.h"
#include "game/skills/skill.h"
#include "game/skills/skill_patterns.h"
#include "game/stage/stage_manager.h"
#include "game/units/character.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kAimRetryInterval = 2;
constexpr float kTeleportInvisibility = 1.25f;
constexpr float kShadeCooldownFactor = 1.5f;

// The lists decide who may interrupt whom. While an autocast runs, isCastingNonAutocast is empty,
// so a cast by hand passes; a second autocast finds isCasting filled and is turned away. An attack
// in progress stops both.
bool IsBusy(const Character& unit, bool forAutocast) {
  if (unit.isAttacking) return true;
  // A cast by hand may cut in on an autocast, but not the other way round.
  return forAutocast ? !unit.isCasting.empty() || !unit.isTryingToCast.empty()
                     : !unit.isCastingNonAutocast.empty() || !unit.isTryingToCastNonAutocast.empty();
}

}  // namespace

// The flag matters only for the test whether the caster is busy. Without user data the two charge
// tests are skipped.
bool Skill::IsReady(bool asAutocast) const {
  if (!caster || !caster->stageManager || caster->stageManager->showing) return false;
  if (caster->dying || coolingDown > 0) return false;
  if (const UserData* user = caster->user.get()) {
    // ChargeUltimate fills enemyHits hit by hit, and BeginTrying sets it back to 0.
    if (isUltimate() && caster->enemyHits < static_cast<float>(user->enemyHitsNeededForUltimate)) {
      return false;
    }
    if (isComboBreaker() && caster->damageReceived < user->damageReceivedNeededForComboBreaker) {
      return false;
    }
  }
  if (!instinct && IsBusy(*caster, asAutocast)) return false;
  if (caster->isCurrentMoveSkill) return false;
  // Being knocked back rules out movement skills only; others may be cast in flight.
  if (caster->isCurrentMoveKB && HasType("movement") && !breaksKB) return false;
  return !caster->isStunned || breaksStun;
}

// With autoaim and no target the cast ends before BeginTrying, so it costs neither charge nor a
// counted use. Otherwise it waits and asks for an aim again every two seconds until there is one
// or the caster dies.
Routine Skill::Cast(Vec3 target, Ref<Collider> collider, bool autoaim) {
  if (!IsReady(autocast)) co_return;
  if (!autocast && caster->IsLocalPlayer()) caster->ui->CancelUse();
  view->Call<&Skill::RefreshValues>(rooms::Target::All);

  if (IsNoTarget(target)) target = FinalClickTarget(autocast, autoaim);
  if (autoaim && IsNoTarget(target)) co_return;

  BeginTrying();
  while (IsNoTarget(target) && !caster->dying) {
    co_await GameSeconds(kAimRetryInterval);
    target = FinalClickTarget(autocast, autoaim);
  }
  // A caster that died while waiting skips the use but still reaches the removals below. Without
  // them the entries would stay in the lists and IsBusy would go on refusing casts.
  if (!caster->dying) {
    BeginUse();
    co_await PerformPattern(this, target, collider);
    if (isComboBreaker()) SoundManager::Instance().ui->QuickPlay("buff");
  }
  RemoveFirst(caster->isTryingToCast, this);
  RemoveFirst(caster->isTryingToCastNonAutocast, this);
}

// The charge is spent when the attempt begins, not when the target is found. The entries in the
// two lists make IsBusy hold while Cast waits.
void Skill::BeginTrying() {
  caster->isTryingToCast.emplace_back(this);
  if (!autocast) caster->isTryingToCastNonAutocast.emplace_back(this);
  caster->previousSkillWasHelpful = isHelpful();
  ++numberOfUses;
  if (isUltimate()) caster->enemyHits = 0;
  if (isComboBreaker()) caster->damageReceived = 0;
}

// The values for an autocast are set first because the steps after them read them: instant keeps
// FreeCaster from stopping a walking caster, and cooldown goes into StartCooldown.
void Skill::BeginUse() {
  if (autocast && !HasType("buff")) {
    cooldown = CooldownForAutocasts();
    if (!isUltimate()) instant = true;
  }
  FreeCaster();

  caster->isCasting.emplace_back(this);
  if (!autocast) caster->isCastingNonAutocast.emplace_back(this);
  // Damage and Wound add to these two during the pattern, so they must start empty for each use.
  damageDone = 0;
  victims.clear();

  // The ultimate and the breaker wait for their charge instead.
  if (!isComboBreaker() && !isUltimate()) {
    // For a buff the cooldown counts from the end of its effect. With a cooldown of 10 and a
    // duration of 4, a shade waits 10 * 1.5 + 4 = 19.
    StartCooldown(cooldown * (caster->isShade ? kShadeCooldownFactor : 1) +
                  (HasType("buff") ? duration : 0));
  }
  if (autocast && caster->IsLocalPlayer()) {
    if (!Contains(caster->nextAutocasts, this)) caster->nextAutocasts.emplace_back(this);
    caster->UpdateNextAutocasts();
  }
  if (skillName == "Teleport" || skillName == "Blink") Vanish();
  if (!isMuted) caster->audioSource->PlayOneShot(soundEffectOnStart);
}

// A knockback is not cancelled unless the skill breaks knockbacks, or any cast would be a way out
// of it.
void Skill::FreeCaster() {
  if (!instant && !instinct && (!caster->isCurrentMoveKB || breaksKB)) caster->CancelMove();
  if (breaksStun) caster->isStunned = false;
  if (breaksSlow) caster->BreakSlows();
}

// Blink gets the flash but never hides the caster. The delayed call holds the caster and not the
// skill, since only the caster is needed then.
void Skill::Vanish() {
  if (skillName == "Teleport" && caster->invisibleOnTeleport) {
    caster->isInvisible = true;
    caster->CallLater("RemoveInvisible", kTeleportInvisibility,
                      [unit = caster] { unit->RemoveInvisible(); });
  }
  // The size goes with the creation, so that the flash fits the figure on every client.
  GetWorld().Use<rooms::Client>().Create("Skill_" + skillName, caster->Position(),
                                         {caster->worn->Scale().y});
}

}  // namespace tharn
