// What a player sees of a skill and does with it by hand: its icon, its slot and its range.
#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/battle_ui/area_circle.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/drag_drop.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kHudPollInterval = 0.1f;
// A quick tap casts without the range flashing up.
constexpr float kRangeDelay = 0.2f;

// Where a skill of that name comes among the player's manual skills, by slot.
int PlaceAmongManualSkills(const Character& player, const std::string& name) {
  std::vector<Ref<Skill>> manual = player.skillList;
  std::erase_if(manual, [](Ref<Skill> skill) { return !skill || skill->autocast; });
  std::ranges::stable_sort(manual, {}, [](Ref<Skill> skill) { return skill->slotEquipped; });
  const auto* found = FindIf(manual, [&](Ref<Skill> skill) { return skill->Name() == name; });
  return found ? IndexOf(manual, *found) : -1;
}

}  // namespace

void Skill::ShowOnBar(bool wasMoved, bool ingameAdd) {
  // A manual skill for which no slot was left has neither a key nor an icon.
  if (!autocast && slotEquipped < 0) return;
  StartRoutine(CreateIcon({.inGame = true,
                           .autocast = autocast && !isComboBreaker(),
                           .isMoveIngame = wasMoved,
                           .ingameAdd = ingameAdd}));
}

Ref<Object> Skill::IconParent(const SkillIconOptions& options) const {
  if (options.inTransform) return options.inTransform;
  const Ref<Ui> ui = Hud();
  if (!ui || !ui->uiSkills) return Self();
  if (options.autocast && !isComboBreaker()) return ui->uiSkills->autocastSlots;

  const bool keepsSlot = options.inGame || isUltimate() || isComboBreaker();
  const int index = keepsSlot    ? slotEquipped
                    : ui->player ? PlaceAmongManualSkills(*ui->player, Name())
                                 : -1;
  const auto& slots = ui->uiSkills->slots;
  return IsIndexOf(slots, index) ? slots[index]->Self() : Self();
}

Routine Skill::CreateIcon(SkillIconOptions options) {
  if (options.disabled) Disable();
  isInGame = options.inGame;
  while (options.inGame && !(Hud() && Hud()->uiSkills)) co_await GameSeconds(kHudPollInterval);

  const Ref<Object> parent = IconParent(options);
  const Template& look = _skillIcon ? _skillIcon : GetWorld().FindTemplate("SkillIcon");
  if (!look) co_return;
  icon = Instantiate<SkillIcon>(look, {.parent = parent, .position = {}});
  if (options.noTooltip) icon->tooltip = {};
  if (options.disabled) icon->dragDrop->disabled = true;
  icon->skill = this;
  icon->Output(options.numItems, options.layerIndex);
  if (options.isMoveIngame) icon->myCollider->SetEnabled(true);
  if (options.ingameAdd && Hud() && Hud()->autoPick) icon->upgradeAnim->SetActive(true);
  if (const Ref<SkillSlot> slot = parent->FindInParents<SkillSlot>()) slot->skill = this;
}

Routine Skill::Equip(int slot, bool update, int switchWithSlot, int draftId) {
  const Form form{{"slotEquipped", slot},
                  {"switchWithSlot", switchWithSlot},
                  {"id", id},
                  WebApi::kUserId,
                  WebApi::kPassword,
                  {"draft_id", draftId}};
  const Answer answer = co_await WebApi::Post("skill", form, WebApi::kTimeout);
  if (answer) Log::Info("{}", answer.text);
  if (!update) co_return;
  // It runs on the session, since its redraw of the sheet does away with this skill.
  const Ref<LoginManager> session = LoginManager::Instance();
  co_await session->StartRoutine(draftId < 0
                                     ? session->UpdatePlayerCo("items", "skills_no_mods", "skills")
                                     : session->LoadDraft(draftId, true));
}

void Skill::Use(bool byShortcut) {
  if (!caster || !caster->IsLocalPlayer() || !IsReady(false)) return;
  caster->ui->CancelUse();
  UpdateValues();
  // The numbers may have made it an instinct skill, or no longer one. Now an autocast that is
  // trying to cast holds it back too.
  if (!instinct && (caster->isAttacking || !caster->isCastingNonAutocast.empty() ||
                    !caster->isTryingToCast.empty()))
    return;

  caster->skillRangeCor = caster->StartRoutine(ShowRangeOnMap());
  if (icon) icon->ActiveBorder();
  caster->skillBeingUsed = this;
  if (byShortcut) caster->skillBeingUsedByShortcut = true;
}

float Skill::ShownRange() const {
  if (skillName == "Jump Attack") return range + aoeOffset();
  if (skillName == "Charge") return range;
  if (HasType("360")) return aoe / 2;
  if (IsMelee()) return aoeOffset();
  // What is not cast from the centre starts at the edge of the body.
  const Rect body = caster->myCollider->Bounds();
  return projectileStartFromCenter ? range : range + (body.Width() + body.Height()) / 4;
}

Routine Skill::ShowRangeOnMap() {
  const Ref<Skill> self = this;
  co_await GameSeconds(kRangeDelay);
  // This runs on the caster, which may outlive the skill.
  if (!self) co_return;

  const float radius = ShownRange();
  const bool surrounds = HasType("360");
  if (aoe > 0 && (needsTarget || followsCaster())) {
    Object& area =
        Instantiate(_areaFutureTarget, {.parent = caster->game->activeSkills, .position = {}});
    area.SetPosition(caster->Position());
    caster->skillFutureTargetArea = area.FindInChildren<AreaCircle>();
    caster->skillFutureTargetArea->Output(caster, radius, !surrounds, this);
  }
  if (!surrounds) {
    caster->skillRangeArea = Instantiate(_areaCastable, {.parent = caster->mover, .position = {}});
    caster->skillRangeArea->SetLocalScale(radius / caster->mover->Scale().x);
  }
}

}  // namespace tharn
