// What dropping a skill means.
#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "game/data/cst_looks.h"
#include "game/data/prices.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/sheet/drag_drop.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/units/character.h"

namespace tharn {
namespace {

// Moving costs the charge and a full cooldown, or swapping would be a way to cast twice.
void MoveInRun(Skill& skill, int slot) {
  Log::Info("moving {} from {} to {}", skill.Name(), skill.slotEquipped, slot);
  Character& caster = *skill.caster;
  // The charge is kept on the caster, as hits for an ultimate and as damage received for a combo
  // breaker, so it is cleared there and not on the skill.
  if (skill.isUltimate()) caster.enemyHits = 0;
  if (skill.isComboBreaker()) caster.damageReceived = 0;
  if (skill.isUltimate() || skill.isComboBreaker()) skill.StartCooldown(skill.cooldown);

  if (skill.icon) skill.icon->Self().Parent()->Destroy();
  skill.view->Call<&Skill::AssignSkill>(rooms::Target::AllBuffered, caster.view->Id(),
                                        std::string(skill.Name()), slot, skill.trueMastery, false,
                                        false, false);
  // The icon is looked up again, because the one from before the call has been destroyed.
  if (skill.icon) skill.icon->UpdateCD(true);
}

}  // namespace

// A slot takes precedence over the sell zone. Reshaping reports false because it has so far only
// opened a question, and the skill keeps its place meanwhile.
bool DragDrop::DropSkill(const Hits& hits) {
  if (const Ref<SkillSlot> slot = hits.First<SkillSlot>()) return OnDropSkillSlot(*slot);
  if (hits.First<ItemSell>()) AskToReshape();
  return false;
}

bool DragDrop::OnDropSkillSlot(SkillSlot& slot) {
  Skill& skill = *skillIcon->skill;
  const int from = skill.slotEquipped;
  if (from == slot.slot) {
    Log::Info("same slot");
    return false;
  }
  // The defense slot takes no part in swaps, neither as the origin nor as the target.
  if (from == Cst::DEFENSE_SLOT || slot.slot == Cst::DEFENSE_SLOT) {
    Log::Info("defense slot");
    return false;
  }
  // The results screen shows a sheet while the HUD's slots are still there.
  if (slot.showPlayer != sheet_) return false;
  // During a run the skills change places at once in the scene. Otherwise the change is a request
  // on the session, which also names the slot that the skill leaves and the draft.
  if (skill.isInGame) {
    SwapInRun(slot);
  } else {
    StartOnSession(skill.Equip(slot.slot, true, from, sheet_->user->draft_id));
  }
  return true;
}

void DragDrop::SwapInRun(SkillSlot& slot) {
  Skill& skill = *skillIcon->skill;
  // The old slot and the displaced skill are both read before anything moves, since the moves
  // reassign them. With no autocast slot involved, a skill carried from slot 1 to slot 2 sends the
  // skill of slot 2 to slot 1. A skill displaced from the autocast slot is not moved to the
  // vacated one.
  const int from = skill.slotEquipped;
  const Ref<Skill> displaced = slot.slot == Cst::AUTOCAST_SLOT ? nullptr : slot.skill;
  // The whole scene is searched, as a sheet and the HUD can each have a slot that holds the skill.
  for (const Ref<SkillSlot>& left : FindAllInScene<SkillSlot>()) {
    if (left->skill == &skill) left->skill = nullptr;
  }
  MoveInRun(skill, slot.slot);
  if (displaced) MoveInRun(*displaced, from);
}

// Nothing is charged here. The popup carries the skill's id as text in `variation`, and the
// reshape starts from its confirm button.
void DragDrop::AskToReshape() {
  const Texts& texts = Texts::Instance();
  const Skill& skill = *skillIcon->skill;
  const int price = Prices::Reshape(skill.trueMastery);
  std::string question = Fill(texts.replaceSkill, Cst::MASTERY_COLOR[skill.trueMastery],
                              Tools::Roman(skill.trueMastery));
  // The refund depends on the number of mods, so a skill without mods gets no line about it.
  if (!skill.dbMods.empty()) {
    question += "\n\n" + Fill(texts.getGoldBack, Prices::ReshapeRefund(Count(skill.dbMods)));
  }

  const Ref<ConfirmationPopup> popup = ConfirmationPopup::Instance();
  popup->variation = ToText(skill.id);
  popup->Output(question, skillIcon->thisSkillIcon,
                {{Fill("{0} {1}", price, texts.gold), [popup] { popup->ReshapeSkillConfirmed(); }}},
                0, price);
}

}  // namespace tharn
