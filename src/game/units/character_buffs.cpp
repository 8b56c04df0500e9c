// Buffs and slows. They act on this copy; the owner's stream then overwrites the others.
#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/skills/skill.h"
#include "game/units/buff_anim.h"
#include "game/units/character.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Undoing adds the negated amount: a Shield of 20 adds 20 to physical_defense and later adds -20,
// which leaves changes made by other effects in place. The two flags are set rather than summed,
// so they show whatever the latest call said.
void Apply(Character& unit, const Buff& buff, bool on) {
  const float amount = on ? buff.amount : -buff.amount;
  if (buff.skillName == "Shield") unit.physical_defense += amount;
  if (buff.skillName == "Electric Shield") unit.magic_defense += amount;
  if (buff.skillName == "Wildfire Rush") unit.moveSpeed += amount;
  if (buff.hastensCasts) unit.castSpeed += amount;
  if (buff.skillName == "Smoke") unit.isInvisible = on;
  if (buff.isOwnUltimate) unit.isBuffedByUlti = on;
}

const Buff* Named(const std::vector<Buff>& list, std::string_view skillName) {
  return FindIf(list, [&](const Buff& buff) { return buff.skillName == skillName; });
}

// Nothing when the record has been removed early.
std::optional<Buff> Take(std::vector<Buff>& list, int id) {
  const auto found = std::ranges::find(list, id, &Buff::id);
  if (found == list.end()) return {};
  // Moved out before the erase, which would invalidate the iterator.
  Buff buff = std::move(*found);
  list.erase(found);
  return buff;
}

}  // namespace

void Character::BuffEffect(Ref<Skill> skill) {
  if (const Buff* previous = Named(buffs, skill->Name())) {
    Log::Info("removing previous buff");
    // The old buff is undone first, so a skill used twice refreshes its time instead of stacking.
    // Its timer still fires later, but finds no record under the old id.
    UndoBuff(previous->id);
  }
  const Buff& buff = buffs.emplace_back(
      Buff{.id = nextBuffId_++,
           .skill = skill,
           .skillName = skill->Name(),
           .amount = skill->buffAmount,
           .duration = skill->duration,
           // Decided now: a mastery gained meanwhile must not take away what was never given.
           .hastensCasts = skill->Name() == "Wildfire Rush" && skill->mastery > 1,
           .isOwnUltimate = skill->isUltimate() && skill->caster == this});
  Apply(*this, buff, true);
  // The timer keeps the id and not the reference, because the vector may grow or shrink before the
  // time is up.
  CallLater("RemoveBuff", buff.duration, [this, id = buff.id] { UndoBuff(id); });
}

void Character::UndoBuff(int id) {
  if (const std::optional<Buff> buff = Take(buffs, id)) Apply(*this, *buff, false);
}

void Character::RequestDebuff(int skillViewId) {
  const Ref<rooms::View> skillView = Use<rooms::Client>().FindView(skillViewId);
  const Ref<Skill> skill = skillView ? skillView->Get<Skill>() : nullptr;
  if (!skill || skill->finalSlowAmount <= 0 || SlowResist >= 100) return;
  if (FindIf(isCasting, [](Ref<Skill> cast) { return cast && cast->imuneSlow; })) return;
  // A weaker slow than the present sum is dropped, an equal or stronger one is added. At 30, a
  // slow of 20 does nothing and one of 40 makes 70.
  if (currentSlowMultiplier > skill->finalSlowAmount) return;

  currentSlowMultiplier += skill->finalSlowAmount;
  // A slow without a duration lasts until it is broken.
  const float duration = skill->finalSlowDuration * (100 - SlowResist) / 100;
  // Resistance shortens the slow but not its strength: 4 seconds at a SlowResist of 25 become 3.
  // With no time left there is neither record nor timer, and the amount stays in the sum.
  if (duration <= 0) return;
  const int id = nextBuffId_++;
  debuffs.push_back({.id = id,
                     .skill = skill,
                     .skillName = skill->Name(),
                     .amount = skill->finalSlowAmount,
                     .duration = duration});
  CallLater("RemoveDebuff", duration, [this, id] { EndSlow(id); });
}

void Character::EndSlow(int id) {
  const std::optional<Buff> slow = Take(debuffs, id);
  // BreakSlows has already zeroed the sum when it clears the records, so a timer that comes later
  // must not subtract again.
  if (!slow) return;
  currentSlowMultiplier -= slow->amount;
  // What rounding leaves of a sum would keep the unit blue for good.
  if (currentSlowMultiplier < kTiny) currentSlowMultiplier = 0;
}

void Character::BreakSlows() {
  currentSlowMultiplier = 0;
  debuffs.clear();
}

// Both loops end because each call takes out the record whose id it is given.
void Character::RemoveAllBuffsAndDebuffs() {
  while (!buffs.empty()) UndoBuff(buffs.front().id);
  while (!debuffs.empty()) EndSlow(debuffs.front().id);
  // The list is emptied before anything is destroyed, so a RemoveCurrentBuffAnim that is still
  // waiting finds nothing to remove.
  for (const Ref<BuffAnim>& look : std::exchange(currentBuffAnims, {})) {
    if (look) look->Self().Destroy();
  }
}

Routine Character::RemoveCurrentBuffAnim(Ref<BuffAnim> buffAnim, float duration) {
  co_await GameSeconds(duration);
  if (RemoveFirst(currentBuffAnims, buffAnim) && buffAnim) buffAnim->Self().Destroy();
}

void Character::RemoveInvisible() {
  // While a Smoke record is running, the unit stays hidden until UndoBuff ends it.
  if (!Named(buffs, "Smoke")) isInvisible = false;
}

void Character::RemoveStun() {
  isStunned = false;
  currentStunStart = currentStunLength = 0;
}

}  // namespace tharn
