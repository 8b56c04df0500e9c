// A harmful hit: how much it comes to, and the calls that tell every client.
#include <algorithm>

#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/damage_done.h"
#include "game/battle_ui/ui.h"
#include "game/skills/hit_maths.h"
#include "game/skills/skill.h"
#include "game/skills/skill_patterns.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

using rooms::Target;

constexpr std::string_view kCriticalLook = "Hit_Critical";
constexpr float kLowHealth = 0.3f;
constexpr float kPowerForKill = 0.4f;

// Pets count as players here. Without friendlyFire on the stage it is false, and then neither
// damage nor defence is flattened.
bool IsBetweenPlayers(const Character& caster, const Character& victim) {
  return caster.IsPlayerOrPet() && victim.IsPlayerOrPet() && caster.stageManager &&
         caster.stageManager->friendlyFire;
}

Vec2 NearestOn(const Character& victim, Vec3 point) {
  return victim.myCollider->ClosestPoint(point.XY());
}

// Charges and pikes hit the harder the farther they have come, and so does being thrown at someone.
float WithMomentum(float amount, const Skill& skill, const Character& victim, const SkillHit& hit) {
  // A bonus on the hit itself takes precedence over the skill's own, and it marks a victim that
  // may have been thrown. Only then is the distance measured from kbStartPos.
  const bool isGiven = hit.setBonusFromMovedDistance > 0;
  const float bonus = isGiven ? hit.setBonusFromMovedDistance : skill.bonusFromMovedDistance;
  if (bonus <= 0) return amount;

  // By default the caster's own way since the start counts, as in a charge. A projectile counts
  // its flight up to the victim's edge instead.
  float moved = Distance(skill.startPosition, skill.caster->Position());
  if (isGiven && !IsNoTarget(victim.kbStartPos)) {
    moved = Distance(victim.kbStartPos, victim.Position());
    Log::Info("KB distance = {} for {}", moved, victim.Name());
  } else if (skill.HasType("projectile")) {
    moved = Distance(skill.startPosition, Vec3(NearestOn(victim, hit.skillPosition)));
  }
  // Every 20 units add the bonus once. An amount of 10 with 30 units moved and a bonus of 1
  // becomes 10 * (1 + 1.5) = 25; fractions are rounded up.
  return std::ceil(amount * (1 + moved / 20 * bonus));
}

// The first matching type decides where the blow comes from, so a physical projectile is judged by
// its flight and not by where the caster stands. A skill with none of these types has no direction
// and cannot hit from behind.
bool ComesFromBehind(const Skill& skill, const Character& victim, const SkillHit& hit) {
  Vec2 source;
  if (skill.HasType("projectile")) {
    source = NearestOn(victim, hit.skillPosition);
  } else if (skill.HasType("physical")) {
    source = skill.caster->Position().XY();
  } else if (skill.HasType("360")) {
    source = skill.startPosition.XY();
  } else {
    return false;
  }
  return FacesAwayFrom(source, victim.Position().XY(), victim.lastCardinal,
                       victim.myCollider->Bounds().Size() / 4);
}

// Bonuses are added to the base, not multiplied with it: a player with 0.1 in general and 0.2 for
// the matching kind gets 1.8.
float CriticalFactor(const Skill& skill) {
  const Character& caster = *skill.caster;
  if (!caster.IsPlayer()) return 1.2f;
  return 1.5f + caster.critModifierBonus +
         (skill.HasType("physical") ? caster.physicalCritModifierBonus
                                    : caster.magicCritModifierBonus);
}

// The factors build on one another. Flattening between players comes before the instance and
// critical factors, so those two work on the flattened amount at full strength. The result is at
// least 1, which leaves it to Defend to bring a hit down to nothing.
int RollDamage(const Skill& skill, const Character& victim, const SkillHit& hit, bool isCrit) {
  const Character& caster = *skill.caster;
  auto amount = static_cast<float>(Skill::RandomRange(skill.damage * hit.extraMod));
  // A fraction despite its name: 0.25 means that the caster takes a quarter of its own hit.
  if (skill.selfInflictedDamagePercent > 0 && &victim == &caster) {
    amount *= skill.selfInflictedDamagePercent;
  }
  amount = WithMomentum(amount, skill, victim, hit);
  // The share itself is compared: 0.3 times the maximum can come out a hair above 30 per cent.
  if (caster.bonusDamageLowHP > 0 &&
      static_cast<float>(caster.health) / static_cast<float>(caster.maxHealth) < kLowHealth) {
    // This bonus is in per cent, so 25 gives a factor of 1.25.
    amount *= 1 + caster.bonusDamageLowHP / 100;
  }
  if (IsBetweenPlayers(caster, victim)) {
    amount = FlattenForPlayers(amount, skill.damageMod, skill.isUltimate());
  }
  amount *= InstanceFactor(skill.damageModForInstances, hit.instanceIndex);
  if (isCrit) amount *= CriticalFactor(skill);
  return std::max(1, RoundToInt(amount));
}

// What is left after the victim's defences, which may be less than nothing.
int Defend(const Skill& skill, Character& victim, int points) {
  // Plain defense counts against everything, the rest only if the skill has the type. A skill that
  // is both fire and physical meets fireResist 5, physical_defense 2 and defense 3 with 10 in all.
  const auto against = [&](std::string_view type, float value) {
    return skill.HasType(type) ? value : 0;
  };
  float defense = against("fire", victim.fireResist) + against("ice", victim.iceResist) +
                  against("electric", victim.electricResist) + victim.defense +
                  against("physical", victim.physical_defense) +
                  against("magic", victim.magic_defense);
  // A negative sum is ignored, so a weakness never adds damage.
  if (defense <= 0) return points;
  if (IsBetweenPlayers(*skill.caster, victim)) defense = FlattenDefenseForPlayers(defense);

  if (victim.IsPlayer()) {
    // What a shield has kept off counts as its healing.
    const char* shield = skill.HasType("magic")      ? "Electric Shield"
                         : skill.HasType("physical") ? "Shield"
                                                     : "";
    // The credit is capped at the damage that came in: a defence of 10 against 6 points counts as
    // 6.
    victim.view->Call<&Character::SetHealingDone>(Target::All, shield, "Self",
                                                  std::min(RoundToInt(defense), points));
  }
  points -= RoundToInt(defense);
  if (points < 1) victim.audioSource->PlayOneShot(skill.soundEffectOnBlocked);
  return points;
}

const char* TargetKind(const Character& caster, const Character& victim) {
  // This must come first, or a player who hits itself would be filed under Player.
  if (&victim == &caster) return "Self";
  if (victim.IsPlayer()) return "Player";
  if (victim.IsGuardian()) return "Guardian";
  return victim.IsDemon() ? "Demon" : "";
}

// With 6 skills a hit is worth 2.5 - 0.5 = 2. On a guardian or player that becomes 5, and from the
// second instance on only 0.75. ultiTriggerMod scales the outcome. The ultimate itself adds
// nothing, nor does anything while its buff lasts.
void ChargeUltimate(const Skill& skill, const Character& victim, int instanceIndex) {
  Character& caster = *skill.caster;
  if (!caster.IsPlayer() || caster.isBuffedByUlti || skill.isUltimate()) return;
  // The more skills there are to hit with, the less each hit is worth.
  float charge = 2.5f - static_cast<float>(caster.skillList.size()) / 12;
  if (victim.IsGuardian() || victim.IsPlayer()) charge *= 2.5f;
  if (instanceIndex >= 1) charge *= 0.15f;
  if (skill.isComboBreaker()) charge *= 0.1f;
  caster.enemyHits += skill.ultiTriggerMod * charge;
}

// The number is created only by the client that owns the caster and is then filled in for all, so
// one hit does not show several numbers. Pets show theirs to the local player's hits only, and
// bots only when they hit the local player.
void ShowNumber(const Skill& skill, Character& victim, const SkillHit& hit, int points,
                bool isCrit) {
  const Character& caster = *skill.caster;
  if (!caster.view->IsMine() || (victim.IsPet() && !caster.IsLocalPlayer()) ||
      (caster.isBot && !victim.IsLocalPlayer())) {
    return;
  }
  std::string text = victim.isImune ? "Imune" : std::to_string(std::max(points, 0));
  if (isCrit) text = "<b>" + text + " !</b>";

  Vec3 place = hit.impactPosition;
  // Later instances are shifted at random by up to 3 units, so that their numbers do not cover
  // each other.
  if (hit.instanceIndex >= 1 && (skill.HasType("projectile") || skill.skillName == "Charge")) {
    place.x += static_cast<float>(Rng().Int(-3, 3));
    place.y += static_cast<float>(Rng().Int(-3, 3));
  }
  // A caster may have no ui. The viewer is then null and the colour is chosen as for a victim that
  // is no ally.
  const Ref<Player> viewer = caster.ui ? caster.ui->player : nullptr;
  const Color color = DamageDone::ColorFor(viewer && viewer->IsAlly(victim), caster.IsPet(), isCrit);
  const float fontSize = (victim.IsGuardian() ? 21.f : 17.f) + (isCrit ? 2.f : 0.f);

  Object& number = Use<rooms::Client>().Create("Damage", place);
  number.FindInChildren<rooms::View>()->Call<&DamageDone::UpdateValue>(
      Target::All, text, fontSize, color.r, color.g, color.b, color.a, caster.view->Id(),
      victim.view->Id(), isCrit);
}

void ShowCritical(Character& victim) {
  const SkinLoader& assets = SkinLoader::Instance();
  if (!assets.HasPrefab(kCriticalLook)) return Log::Info("No hitAnim found for {}", kCriticalLook);
  Instantiate(assets.Prefab(kCriticalLook), {.parent = victim.worn, .position = {}});
}

// This predicts the death from the health before the hit. Health below 1 means the player is
// already down and must not count twice, and a player about to revive does not count as killed.
bool KillsPlayer(const Character& victim, int points) {
  const bool willRevive = victim.willReviveAt != 0 && !victim.hasRevivedFromArtifact;
  return victim.IsPlayer() && victim.health >= 1 && points >= victim.health && !willRevive;
}

}  // namespace

// A stat of 50 gives a whole number from 40 to 60.
int Skill::RandomRange(float stat) { return RoundToInt(Rng().Float(0.8f * stat, 1.2f * stat)); }

bool Skill::RevivesShades() const {
  return HasType("heal") && caster->canReviveShades && !caster->isShade;
}

bool Skill::HitsCharacters(Character& victim) const {
  if (!caster || victim.dying) return false;
  // The field stays in view for a while after the end, but the result is decided and sent.
  if (caster->stageManager && caster->stageManager->gameOver) return false;
  const bool isEnemy = caster->IsEnemy(victim);
  // Lets an attack through to its own caster, who is no enemy and would otherwise be refused on
  // the next line.
  const bool backfires = caster == &victim && selfInflictedDamagePercent != 0;
  if (HasType("attack") && !isEnemy && !backfires) return false;
  if (HasType("projectile") && victim.airborne) return false;
  if (isHelpful() && isEnemy) return false;
  return !victim.isShade || RevivesShades();
}

// An immune victim is not entered in victims and takes no points, but the hit is still reported
// and shown, and the debuff and the push still follow. Defend may return less than nothing, so the
// steps differ in what they take: points as they are, or the bounded dealt.
void Skill::Damage(Character& victim, const SkillHit& hit) {
  if (!HitsCharacters(victim)) return;

  int points = 0;
  bool isCrit = false;
  if (!victim.isImune) {
    victims.emplace_back(victim);
    isCrit = hit.isCrit || hit.forceCrit || ComesFromBehind(*this, victim, hit);
    points = Defend(*this, victim, RollDamage(*this, victim, hit, isCrit));
  }
  // Overkill does not count. With 30 health left, 50 points deal 30; and -4 points deal 0.
  const int dealt = std::max(0, std::min(points, victim.health));
  caster->view->Call<&Character::SetDamageDone>(Target::All, skillName, TargetKind(*caster, victim),
                                                dealt);
  ChargeUltimate(*this, victim, hit.instanceIndex);
  victim.view->Call<&Character::SetDamageReceived>(Target::All, caster->view->Id(), points);
  ShowNumber(*this, victim, hit, points, isCrit);
  if (points > 0) Wound(victim, hit, points, dealt, isCrit);

  // Only the debuff and the push are left out. The stun belongs to Wound and has already been
  // asked for.
  if (hit.ignoreEffects) return;
  victim.view->Call<&Character::RequestDebuff>(Target::All, view->Id());
  if (caster != &victim && !caster->isShade) Displace(victim, hit.skillPosition);
}

void Skill::Wound(Character& victim, const SkillHit& hit, int points, int dealt, bool isCrit) {
  if (isCrit) ShowCritical(victim);
  if (!isMuted) victim.audioSource->PlayOneShot(soundEffectOnHit);
  // The victim's stunTime is a factor on the length, and a setStun above 0 replaces the skill's
  // own length.
  Stun(victim, victim.stunTime * (hit.setStun > 0 ? hit.setStun : stunTime));

  // Has to be asked before ReceiveDamage goes out, since KillsPlayer compares the points with the
  // health the victim still has.
  if (caster != &victim && KillsPlayer(victim, points)) {
    ++caster->playersKilled;
    if (caster->IsPlayer()) {
      caster->view->Call<&Character::GainPower>(Target::AllBuffered, kPowerForKill);
    }
  }
  victim.view->Call<&Character::ReceiveDamage>(Target::AllBuffered, points);
  damageDone += dealt;
  // Life is stolen from what was dealt, so striking a nearly dead victim with great force heals no
  // more.
  if (finalLifesteal > 0 && !caster->isShade && caster != &victim) StealLife(victim, dealt);
}

}  // namespace tharn
