// Where a skill goes when it is not told, and whom it picks.
#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "game/battle_ui/joystick_direction.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/map.h"
#include "game/units/player.h"

namespace tharn {
namespace {

// Added to each axis that the facing names, so the result is an offset from the caster and not a
// place on the map.
constexpr float kTeleportAim = 70;
constexpr float kSureReach = 0.9f;  // The share of the range within which a hit can be counted on.
constexpr float kWidestLead = 45;   // Degrees by which an aim may run ahead of its target.

// An empty unit means that nothing has been found yet. The searches test it before they compare,
// so the default distance of 0 never wins against a real one.
struct Candidate {
  Ref<Character> unit;
  float distance = 0;
  bool inReach = false;
};

// Empty references in a list are passed over, so a visitor gets a real unit and needs no test of
// its own.
void ForEach(const auto& units, auto&& visit) {
  for (const auto& unit : units) {
    if (unit) visit(*unit);
  }
}

// A unit without a collider is refused here because FindEnemy dereferences the collider right
// after this test. Invisibility hides players and pets from guardians alone; for other casters it
// changes nothing here.
bool IsWorthAimingAt(Character& unit, const Character& caster) {
  if (unit.isImune || unit.isShade || unit.dying || !unit.myCollider) return false;
  if (unit.IsPlayerOrPet() && unit.isInvisible && caster.IsGuardian()) return false;
  return caster.IsEnemy(unit);
}

}  // namespace

// The branches run from the special to the general. Teleport ignores both flags, a cast by hand
// takes the click, and what is left (autocast, autoaim, combo breaker) finds its own aim.
Vec3 Skill::FinalClickTarget(bool isAutocast, bool autoaim) {
  Map& map = *caster->game->map;
  if (skillName == "Teleport") {
    // A joystick can be read for the local player only. Everyone else, and a local player without
    // one, goes along lastCardinal.
    const bool steered = caster->IsLocalPlayer() && caster->ui->usesJoystick;
    return map.TargetInsideMap(steered ? caster->ui->uiSkills->joystickCenter->teleportDestination
                                       : TeleportTarget(caster->lastCardinal),
                               "", caster);
  }
  if (!isAutocast && !autoaim && !isComboBreaker()) {
    if (!caster->IsPlayer()) return {};
    if (!needsTarget) return caster->Position();
    return HasType("projectile") ? map.ClickInsideMap(true, "")
                                 : map.ClickInsideMap(false, "inner");
  }
  // Buffs are tested before heals, so a skill with both types lands on the caster and never looks
  // for an ally.
  if (!needsTarget || HasType("buff")) return caster->Position();
  return HasType("heal") ? AimAtAlly() : AimAtEnemy();
}

Vec3 Skill::AimAtEnemy() {
  if (!HasType("attack") && !HasType("projectile")) {
    Log::Info("No target for autoaim");
    return {};
  }
  const Ref<Character> enemy = FindEnemy(aimingStrategy == "furthest", true);
  if (!enemy) return {};
  // The aim is a point worked out from the enemy's collider, not its centre. It goes through
  // FinalTarget because FindEnemy may return an enemy beyond the range.
  if (skillName == "Charge") {
    return FinalTarget(caster->ClosestPointNoTouching(*enemy->myCollider, 1, true));
  }
  if (skillName == "Lightning Wall") {
    // Those who fight at close quarters will run into it on their way.
    return enemy->physicalType ? FinalTarget((enemy->Position() + caster->Position()) / 2)
                               : enemy->Position();
  }
  return smartAim ? caster->SmartAim(this, enemy, kWidestLead) : enemy->Position();
}

// A wounded caster comes first, however badly the others fare. Once it has full health the search
// skips unhurt units, so finding nobody means nobody needs it and the caster is taken after all.
Vec3 Skill::AimAtAlly() {
  if (!caster->IsFullHP()) return caster->Position();
  Ref<Character> ally = FindClosestAlly(true);
  if (!ally) ally = caster;
  if (!smartAim) return ally->Position();
  // The same condition as in FreeCaster, which stops the caster's own movement; change the two
  // together. A caster that is about to be stopped gets 0, anything else -1.
  const bool willStand =
      ally == caster && !instant && !instinct && (!caster->isCurrentMoveKB || breaksKB);
  return caster->SmartAim(this, ally, kWidestLead, willStand ? 0 : -1);
}

// Seventy units from the caster itself, also when an arena bot teleports on the master's client.
Vec3 Skill::TeleportTarget(const std::string& cardinal) const {
  constexpr float k = kTeleportAim;
  constexpr std::pair<std::string_view, Vec2> kOffsets[] = {
      {"N", {0, k}},  {"NE", {k, k}},   {"E", {k, 0}},  {"SE", {k, -k}},
      {"S", {0, -k}}, {"SW", {-k, -k}}, {"W", {-k, 0}}, {"NW", {-k, k}},
  };
  // An unknown cardinal gives null. That is logged, and the offset falls back to east, so a
  // destination comes back in any case.
  const auto* facing = FindIf(kOffsets, [&](const auto& row) { return row.first == cardinal; });
  if (!facing) Log::Error("Should Not happen, no cardinal");
  return caster->Position() + (facing ? facing->second : Vec2{k, 0});
}

// One pass keeps several bests side by side. A preferred unit, which is in reach and no demon,
// wins over the rest. Without one the answer is the farthest if it is in reach, or else the
// nearest, which may lie out of range. The result is empty only when nobody passes
// IsWorthAimingAt.
Ref<Character> Skill::FindEnemy(bool furthest, bool prioGuardians) const {
  const Vec2 here = caster->Position().XY();
  Candidate nearest, farthest, preferred;
  const auto consider = [&](Character& unit) {
    if (!IsWorthAimingAt(unit, *caster)) return;
    const Collider& body = *unit.myCollider;
    const Candidate next{unit, caster->myCollider->SeparationFrom(body).distance,
                         Tools::IsTargetInRange(kSureReach * range, body.ClosestPoint(here), here)};
    if (!nearest.unit || next.distance < nearest.distance) nearest = next;
    if (!farthest.unit || (next.inReach && next.distance > farthest.distance)) farthest = next;
    if (!prioGuardians || unit.IsDemon() || !next.inReach) return;
    if (!preferred.unit ||
        (furthest ? next.distance > preferred.distance : next.distance < preferred.distance)) {
      preferred = next;
    }
  };
  // The comparisons are strict, so at equal distance the unit seen first stays. The order of these
  // three calls therefore settles ties.
  ForEach(caster->game->guardians, consider);
  ForEach(caster->game->demons, consider);
  ForEach(caster->game->players, consider);

  if (preferred.unit) return preferred.unit;
  return furthest && farthest.inReach ? farthest.unit : nearest.unit;
}

Ref<Character> Skill::FindClosestAlly(bool notfullhp) const {
  Candidate nearest;
  const auto consider = [&](Character& unit) {
    if ((notfullhp && unit.IsFullHP()) || !caster->IsAlly(unit)) return;
    // Shades and the dying count only for a skill that can revive them; for any other they would
    // draw the heal away from the living.
    if ((unit.isShade || unit.dying) && !RevivesShades()) return;
    const float distance = Distance(unit.Position().XY(), caster->Position().XY());
    if (!nearest.unit || distance < nearest.distance) nearest = {unit, distance};
  };
  ForEach(caster->game->guardians, consider);
  ForEach(caster->game->players, consider);
  return nearest.unit;
}

// A range of -1 stands for the skill's own; any other number, 0 included, is used as given.
Vec3 Skill::FinalTarget(Vec3 target, float thisRange) const {
  return Tools::CalculateTargetInRange(thisRange == -1 ? range : thisRange, target.XY(),
                                       caster->Position().XY());
}

}  // namespace tharn
