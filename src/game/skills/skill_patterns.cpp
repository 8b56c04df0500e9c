/*
 * Turns a cast into the uses and moves that carry it out. PerformPattern takes the first row of
 * the table that fits the skill and its caster, or Plain if none does, and hands that routine a
 * Casting. The routines start uses and moves on the caster, mostly without waiting for them, and
 * space them out with Pause. Once Pause answers false the cast has been ended, and a routine must
 * stop there.
 */
#include "game/skills/skill_patterns.h"

#include <algorithm>

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/data/cst.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/units/character.h"
#include "game/units/layers.h"
#include "game/units/map.h"

namespace tharn {
namespace {

// One cast on its way through a pattern.
struct Casting {
  RoutineHandle UseAt(Vec3 point, SkillUse use = {}) const {
    return caster->StartRoutine(caster->AttackTarget(skill, point, use));
  }
  // One of the uses of a pattern of several.
  RoutineHandle SubUseAt(Vec3 point, SkillUse use = {}) const {
    // Counted before the use starts, so that the use already finds itself included.
    ++skill->numberOfSubUses;
    return UseAt(point, use);
  }
  // Every use after the first is aimed anew at the caster's target.
  void UseFollowing(int step, bool endsCast) const {
    SubUseAt(target, {.endsCast = endsCast, .reAim = step > 0 ? caster->target : nullptr});
  }
  // The options are taken by value because the skill is filled in here. The move runs as a routine
  // of the caster, and nobody waits for it.
  void MoveTo(Vec3 point, MoveOptions move) const {
    move.skill = skill;
    caster->StartRoutine(caster->MoveTowardsTarget(point, std::move(move)));
  }
  // Tells whether the caster is still there to go on.
  Task<bool> Pause(float seconds) const {
    // Death is looked at after the wait, since it may come during it. The cast is closed here, so
    // callers only have to return.
    co_await GameSeconds(seconds);
    if (caster->dying) caster->EndCast(skill);
    co_return !caster->dying;
  }
  Map& Arena() const { return *caster->game->map; }

  // PerformPattern fills these by position, so their order must match its braces.
  Ref<Skill> skill;
  Ref<Character> caster;
  Vec3 target;
  Ref<Collider> collider;
};

// The orbs fly to the middles of the arena's sides, to its corners, or to both.
Routine DarkMatter(Casting cast) {
  // With a period of 3 the uses 0, 1, 2, 3 go to both, the sides, the corners, both. With 2 every
  // even use goes to both, and with 1 every use does. A pet up to mastery 4 never gets both, so
  // its uses 0, 1, 2 go to the corners, the sides, the corners.
  const Skill& skill = *cast.skill;
  const int use = skill.numberOfUses;
  const bool isYoungPet = cast.caster->IsPet() && skill.mastery <= 4;
  const int period = cast.caster->type == "Luci" && cast.caster->IsGuardian() ? 1
                     : skill.tier > 6                                         ? 1
                     : skill.tier > 4                                         ? 2
                                                                              : 3;
  const bool both = !isYoungPet && use % period == 0;
  if (both || use % 3 == 1) {
    for (const Vec3 point : cast.Arena().centers) cast.SubUseAt(point);
  }
  if (both || use % 3 != 1) {
    for (const Vec3 point : cast.Arena().diagonals) cast.SubUseAt(point);
  }
  co_return;
}

Routine BlinkBehind(Casting cast) {
  if (cast.collider) cast.target = cast.caster->ClosestPointNoTouching(*cast.collider, 1, true);
  cast.MoveTo(cast.target, {.charaAnim = cast.skill->charaAnim, .addFlip = true});
  co_return;
}

// The target of the cast plays no part. Each ball starts 15 beyond a side spawn and is aimed at a
// point 10 further along its heading, which from the east lies within 25 degrees of 180 and
// otherwise within 25 of 0.
Routine FireballsFromTheSides(Casting cast) {
  constexpr float kOutside = 15;
  constexpr int kScatter = 25;
  for (int step = 0; step < cast.skill->tier; ++step) {
    if (step > 0 && !co_await cast.Pause(1)) co_return;
    const bool fromEast = Rng().Chance(0.5f);
    const Vec3 start = cast.Arena().sideSpawns.at(fromEast ? 0 : 1)->Position() +
                       Vec3{fromEast ? kOutside : -kOutside, 0};
    const int heading = (fromEast ? 180 : 0) + Rng().Int(-kScatter, kScatter);
    cast.SubUseAt(start + Vec2::FromAngle(static_cast<float>(heading)) * 10,
                  {.startingPos = start});
  }
}

Routine FireballVolleys(Casting cast) {
  const int tier = cast.skill->tier;
  const auto isSkipped = [](int step) { return step > 0 && step % 3 == 0; };
  // The last step must be one that is not skipped, or no use would end the cast. Tier 3 runs steps
  // 0, 1, 2 and ends on 2; tier 4 runs 0, 1, 2, 4 and ends on 4.
  const int last = isSkipped(tier) ? tier - 1 : tier;
  for (int step = 0; step <= last; ++step) {
    if (isSkipped(step)) continue;
    cast.UseFollowing(step, step == last);
    // The rest shrinks with the tier, 1.5 seconds at tier 5, and stays at 1 from tier 10 on.
    if (!co_await cast.Pause(std::max(1.f, 2 - 0.1f * static_cast<float>(tier)))) co_return;
  }
}

Routine Stings(Casting cast) {
  // At least one sting is needed, because only the last one ends the cast.
  const int count = std::max(1, cast.caster->IsPet() ? cast.skill->mastery : cast.skill->tier + 1);
  for (int step = 0; step < count; ++step) {
    if (step > 0 && !co_await cast.Pause(cast.skill->timeBetweenInstances)) co_return;
    cast.UseFollowing(step, step == count - 1);
  }
}

Routine HellfireOnTheCenter(Casting cast) {
  cast.UseAt(cast.Arena().centerSpawn->Position() + Vec3{0, -4});
  co_return;
}

Routine FieldsAlongTheBorder(Casting cast) {
  for (int step = 0; step <= cast.skill->tier; ++step) {
    if (step > 0 && !co_await cast.Pause(0.1f)) co_return;
    cast.SubUseAt(cast.Arena().RandomPosition(true, "guardianMove"));
  }
}

Routine ChasingBolts(Casting cast) {
  for (int step = 0; step < cast.skill->tier; ++step) {
    if (step > 0 && !co_await cast.Pause(cast.skill->timeBetweenInstances)) co_return;
    cast.UseFollowing(step, true);
  }
}

std::string JumpAnimOf(const std::string& type) {
  if (Contains(Cst::SKINS_WITH_JUMP_ATTACK, type)) return "jump_attack";
  return Contains(Cst::SKINS_WITH_JUMP, type) ? "jump" : "idle";
}

// Lands so that the blow falls on the target: before it or, from mastery 5, behind it.
Routine JumpAttack(Casting cast) {
  const Skill& skill = *cast.skill;
  const Vec3 from = cast.caster->Position();
  const float distance = Distance(from, cast.target);
  const Vec3 heading = (cast.target - from).Normalized();
  const float reach = skill.aoeOffset();
  const bool isFar = distance > reach;
  const bool goesBehind = skill.mastery >= 5;

  // From far off the gap is the reach: with a distance of 10 and a reach of 3 the caster lands at
  // 7, or at 13 when it goes behind. Within reach the gap is the distance less 2, so a landing in
  // front is always 2 from the start, even if that passes the target.
  const Vec3 gap = heading * (isFar ? reach : distance - 2);
  const Vec3 landing = goesBehind ? cast.target + gap : cast.target - gap;
  const Vec3 blow = isFar && !skill.removeMeleeOffset ? cast.target - gap : cast.target;
  const float flight = std::max(
      cast.caster->MoveAnimTime(skill.moveSpeed) * Distance(from, skill.FinalTarget(landing)),
      cast.caster->IsGuardian() ? 1.15f : 0.5f);

  // The move must leave the cast open, for the blow is still to come. Landing behind lies two
  // reaches beyond landing in front, hence the extra range.
  cast.MoveTo(landing, {.charaAnim = JumpAnimOf(cast.caster->type),
                        .noRecoveryTime = true,
                        .dontEndCast = true,
                        .extraRange = goesBehind ? 2 * reach : 0});
  // The blow begins just before the flight is over, after 0.48 seconds of 0.5, and so must not
  // cancel the move.
  if (co_await cast.Pause(0.96f * flight)) cast.UseAt(blow, {.cancelMove = false});
}

// Leaves a trap behind, and leaps away from the nearest enemy.
Routine Dodge(Casting cast) {
  const Ref<Character> enemy = cast.skill->FindEnemy(false, false);
  // Kept now because the enemy may be gone by the time the trap is laid. Whether to flee is
  // settled here too: the trap's use ends the cast only if no leap follows.
  const Vec3 threat = enemy ? enemy->Position() : Vec3{};
  const bool flees = static_cast<bool>(enemy);
  co_await cast.UseAt(cast.caster->Position(), {.endsCast = !flees});
  if (!flees || cast.caster->dying) co_return;
  const Vec3 here = cast.caster->Position();
  const Vec3 away = here - (enemy ? enemy->Position() : threat);
  cast.MoveTo(here + away * cast.skill->range, {.noRecoveryTime = true});
}

Routine Charge(Casting cast) {
  // The move goes first: it cancels a walk, and that would undo the rest.
  cast.MoveTo(cast.target, {});
  // If no move came about, neither the layer nor the charging flag may change.
  if (!cast.caster->isTryingToMove) co_return;
  if (cast.caster->IsPlayerOrPet()) cast.caster->SetLayer(Layer::kInteractiveGG);
  cast.caster->isCharging = true;
}

Routine Grapple(Casting cast) { co_await cast.UseAt(cast.target); }

// A skill that both moves and attacks does both at once. It is then told not to move again towards
// the target.
Routine Plain(Casting cast) {
  const Skill& skill = *cast.skill;
  const bool attacks = skill.HasType("attack");
  if (skill.HasType("movement")) {
    cast.MoveTo(cast.target, {.charaAnim = skill.charaAnim, .moveAgainTowardsTarget = !attacks});
  }
  if (attacks || skill.isHelpful()) cast.UseAt(cast.target);
  co_return;
}

enum class By { Anyone, GuardianOrPet, Guardian };

// A row fits by the skill's name, the caster's type, where empty means any, and the caster's
// standing. A guardian passes every value of By, a pet all but Guardian.
struct Pattern {
  bool Fits(const Skill& candidate) const {
    const Character& caster = *candidate.caster;
    if (candidate.skillName != skill || (!type.empty() && caster.type != type)) return false;
    return by == By::Anyone || caster.IsGuardian() || (by == By::GuardianOrPet && caster.IsPet());
  }

  std::string_view skill;
  By by;
  std::string_view type;
  Routine (*perform)(Casting);
};

// The first fitting row wins, so a row for any type has to come after the rows of the same skill
// that name one.
constexpr Pattern kPatterns[] = {
    {"Dark Matter", By::GuardianOrPet, "", DarkMatter},
    {"Blink", By::Guardian, "", BlinkBehind},
    {"Fireball", By::Guardian, "Vulpyro", FireballsFromTheSides},
    {"Fireball", By::Guardian, "Luci", FireballVolleys},
    {"Sting", By::GuardianOrPet, "", Stings},
    {"Hellfire", By::Guardian, "Vulpyro", HellfireOnTheCenter},
    {"Static Field", By::Guardian, "Vulpyro", FieldsAlongTheBorder},
    {"Bolt", By::Guardian, "Vulpyro", ChasingBolts},
    {"Jump Attack", By::Anyone, "", JumpAttack},
    {"Dodge", By::Anyone, "", Dodge},
    {"Charge", By::Anyone, "", Charge},
    {"Grapple", By::Anyone, "", Grapple},
};

}  // namespace

// Both the skill and its caster must exist. The Casting goes in by value, so the routine keeps its
// own copy after this call has returned.
Routine PerformPattern(Ref<Skill> skill, Vec3 target, Ref<Collider> collider) {
  const Pattern* special = FindIf(kPatterns, [&](const Pattern& row) { return row.Fits(*skill); });
  return (special ? special->perform : Plain)({skill, skill->caster, target, collider});
}

}  // namespace tharn
