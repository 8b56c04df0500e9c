/*
 * Turns the account's progress into open and closed slots. UpdateLocks asks IsOpen and passes the
 * answer to Locked or Unlocked, which switch the lock sprite and the collider together. The sprite
 * is the only record of that state: IsLocked reads it and MarkAsTarget relies on it, so
 * UpdateLocks has to run before a slot is marked.
 */
#include "game/sheet/skill_slot.h"

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/sheet/show_player.h"
#include "game/skills/skill.h"

namespace tharn {
namespace {

bool IsOpen(int slot, const UserData& user, bool inDraft) {
  if (slot == Cst::DEFENSE_SLOT) return false;
  if (inDraft) {
    // With 3 autocast slots, offsets 0 to 2 from FIRST_AUTOCAST_SLOT are open. A draft ignores
    // user.tharn, unlike the sheet below.
    return slot - Cst::FIRST_AUTOCAST_SLOT < user.autocastSlots ||
           (slot == Cst::ULTIMATE_SLOT && user.unlocked_ultimate) ||
           (slot == Cst::COMBOBREAKER_SLOT && user.unlocked_breaker);
  }
  const auto reached = [&](const char* feature) {
    return user.tharn >= Cst::tharnsThatUnlockSomething.Get(feature);
  };
  if (slot == Cst::ULTIMATE_SLOT) return user.unlocked_ultimate || reached("Ultimate");
  if (slot == Cst::COMBOBREAKER_SLOT) return user.unlocked_breaker || reached("ComboBreaker");
  return true;
}

}  // namespace

void SkillSlot::UpdateLocks() {
  if (!lockSprite || !showPlayer) return;
  IsOpen(slot, *showPlayer->user, showPlayer->isForDrafts) ? Unlocked() : Locked();
}

void SkillSlot::Locked() {
  lockSprite->SetActive(true);
  myCollider->SetEnabled(false);
}

void SkillSlot::Unlocked() {
  lockSprite->SetActive(false);
  myCollider->SetEnabled(true);
}

// A slot without a lock sprite counts as open.
bool SkillSlot::IsLocked() const { return lockSprite && lockSprite->IsActive(); }

void SkillSlot::UpdateAutocastAnim() {
  if (AutocastAnim) {
    // The combo breaker shows as automatic even without its autocast flag.
    AutocastAnim->SetActive(skill && (skill->autocast || slot == Cst::COMBOBREAKER_SLOT));
  }
  if (autocastSwitch) autocastSwitch->SetActive(skill && !skill->disabled);
}

void SkillSlot::MarkAsTarget(bool marked) {
  if (deposerSprite) deposerSprite->SetActive(marked && slot != Cst::DEFENSE_SLOT && !IsLocked());
}

}  // namespace tharn
