/*
 * Draws a skill's icon and opens its card. OnCreate settles first whether the icon belongs to a
 * sheet or to the battle's HUD, and the other methods branch on that: a sheet opens the card on
 * hover, the HUD on a press. Output sets the picture and remembers the rim colour, which the frame
 * updates dim during a cooldown or while charge is missing and then restore. Output needs a skill
 * to be set, whereas the frame update and the pointer handlers cope without one.
 */
#include "game/sheet/skill_icon.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/placing.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/character.h"

namespace tharn {
namespace {

constexpr Color Grey(float level) { return {level, level, level}; }

constexpr Color kPlainRim = Color::Hex(0xB9A58A);
constexpr Color kUltimateRim = Color::Hex(0xFFD24A);
constexpr float kClearOfMenu = 0.1f;  // units between a skill's card and the game's menu

std::string Bonus(int count) { return count > 0 ? "+" + ToText(count) : ""; }

// The share still missing, from 0 to 1: 30 gathered of 40 needed gives 0.25. The max keeps the
// divisor at 1 or more.
float Lacking(float gathered, int needed) {
  return gathered < needed ? Clamp01(1 - gathered / std::max(needed, 1)) : 0;
}

}  // namespace

void SkillIcon::OnCreate() {
  showPlayer = Self().FindInParents<ShowPlayer>();
  stageManager_ = FindInScene<StageManager>();
  // An icon inside a sheet counts as the sheet's even when the scene has a stage manager.
  inGame = stageManager_ && !showPlayer;
  if (showPlayer) tooltip = showPlayer->skillTooltip;
  if (const Ref<GameVariables> game = inGame ? FindInScene<GameVariables>() : nullptr) {
    tooltip = game->skillTooltip;
  }
}

bool SkillIcon::IsPlaceholder() const { return skill && skill->Name().empty(); }

void SkillIcon::Output(int numItems, int layerIndex) {
  // Everything is shifted by the same amount, so the parts keep their order among themselves: with
  // the icon at 3 and a wanted layer of 10, all move by 7.
  if (layerIndex >= 0) ShiftOrders(Self(), layerIndex - icon->order);
  // The HUD shows only what changes in a fight.
  if (!skill->isInGame) {
    // Level 1 adds nothing and stays blank; level 3 shows "+2".
    plusSkill->text = Bonus(skill->level - 1);
    modsCount->text = Bonus(Count(skill->mods));
    OutputMastery();
  }

  const bool placeholder = IsPlaceholder();
  icon->SetActive(!placeholder);
  border->SetActive(!placeholder);
  if (placeholder) {
    Instantiate(prize, {Self()}).SetSiblingIndex(0);
    // A count of 2 or more from the caller wins over the skill's own amount, and a total of 1 is
    // not printed.
    const int count = numItems >= 2 ? numItems : skill->amount;
    cd->text = count >= 2 ? ToText(count) : "";
    return;
  }
  icon->sprite = thisSkillIcon = SkinLoader::Instance().SkillPicture(skill->Name());
  // The breaker takes the ultimate's frame only once it has been used in a fight.
  border->color = rim_ = skill->isUltimate() ? kUltimateRim : kPlainRim;
}

void SkillIcon::OutputMastery() {
  if (skill->mastery < 2) return;
  masteryOutput->text = Tools::Roman(skill->mastery);
  masteryOutput->gradient =
      Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[skill->mastery], true);
}

void SkillIcon::OnFrame() { UpdateCD(false); }

void SkillIcon::UpdateCD(bool updateMastery) {
  if (!skill) return;
  // The HUD's cooldown is redrawn each frame except while the stage manager is showing something;
  // a call that updates the mastery redraws it even then.
  if (inGame && (updateMastery || !stageManager_->showing)) OutputCooldown();
  if (updateMastery) OutputMastery();
}

void SkillIcon::OutputCooldown() {
  const bool coolingDown = skill->coolingDown > 0;
  hourglass->SetActive(coolingDown);
  if (coolingDown) {
    // What casts itself is nearly always waiting, and must not look switched off.
    const bool imminent = skill->autocast && skill->coolingDown <= 1;
    icon->color = Grey(imminent ? 0.8f : 0.35f);
    border->color = imminent ? rim_ : rim_ * Grey(0.2f);
    // The divisor is kept above zero for a skill without a cooldown, and the clamp covers a wait
    // longer than the cooldown.
    hourglass->fill = Clamp01(skill->coolingDown / std::max(skill->cooldown, kTiny));
    // Rounded up, so the last 0.2 seconds still read 1 and 0 never appears during the wait.
    cd->text = ToText(CeilToInt(skill->coolingDown));
    return;
  }
  const float missing = MissingCharge();
  cd->text.clear();
  icon->color = kWhite;
  greyFilling->SetActive(missing > 0);
  greyFilling->fill = missing;
  border->color = missing > 0 ? rim_ * Grey(0.15f) : rim_;
}

float SkillIcon::MissingCharge() const {
  // Without a caster or its account there is nothing to measure, and the skill is drawn as fully
  // charged.
  if (!skill->caster || !skill->caster->user) return 0;
  const Character& caster = *skill->caster;
  if (skill->isUltimate())
    return Lacking(caster.enemyHits, caster.user->enemyHitsNeededForUltimate);
  if (!skill->isComboBreaker()) return 0;
  return Lacking(caster.damageReceived, caster.user->damageReceivedNeededForComboBreaker);
}

void SkillIcon::ActiveBorder() { OutputBorder(true); }

void SkillIcon::InactiveBorder() { OutputBorder(false); }

void SkillIcon::OutputBorder(bool active) {
  if (!inGame || !skill) return;
  // The rim is stored as well, so later frame updates keep the new colour. Since this also runs
  // when the border is switched off, a combo breaker keeps the ultimate's frame afterwards.
  border->color = rim_ = skill->isUltimate() || skill->isComboBreaker() ? kUltimateRim : kPlainRim;
  activeBorder->SetActive(active);
}

void SkillIcon::OnPointerPress() {
  if (IsPlaceholder() && showPlayer) return showPlayer->OpenChoice();
  if (!inGame || !skill || !stageManager_->showing) return;
  const Ref<ChooseSkillInGame> choice = stageManager_->chooseSkillInGame;
  // While the choice of a new skill is open, a press leaves the card closed.
  if (!choice || !choice->IsActive()) ShowTooltip();
}

void SkillIcon::OnPointerEnter() {
  if (!skill || !tooltip || inGame) return;
  IsPlaceholder() ? ShowSkillRewardTooltip() : ShowTooltip();
}

// The card sees for itself when the pointer has gone.
void SkillIcon::OnPointerExit() {
  if (IsPlaceholder() && showPlayer) showPlayer->itemTooltip->SetActive(false);
}

void SkillIcon::ShowTooltip() {
  if (!tooltip) return;
  tooltip->SetActive(true);
  tooltip->ShowDetails(*skill);
  tooltip->StayWith(Self());
  const Rect area = AreaOf(Self());
  // Skills in no slot, with a negative number, get the card on their left, the others above. The
  // returned area is where the card ended up, which the check against the menu needs.
  const Rect shown =
      PlaceBeside(tooltip->Self(), area, skill->slotEquipped < 0 ? Side::Left : Side::Above);
  // In a pause the game's menu may be open beside the skills, and its buttons stay in reach.
  const Ref<Object> menu = inGame && stageManager_->ui ? stageManager_->ui->menuInGame : nullptr;
  if (!menu || !menu->IsShown() || !shown.Overlaps(AreaOf(*menu))) return;
  // Still above the skill and only moved clear of the menu, or else beside both.
  const Rect kept = AreaOf(*menu);
  const float right = kept.min.x - kClearOfMenu;
  // A column as wide as the card that ends just short of the menu, at the icon's height. With the
  // menu's left edge at 5 and a card 3 wide, it runs from 1.9 to 4.9.
  const Rect column{{right - shown.Width(), area.min.y}, {right, area.max.y}};
  if (PlaceBeside(tooltip->Self(), column, Side::Above).Overlaps(kept)) {
    PlaceBeside(tooltip->Self(), area.Including(kept), Side::Left);
  }
}

void SkillIcon::ShowSkillRewardTooltip() {
  Item reward;
  reward.special = true;
  reward.slot = "Skill Reward";
  // Other tooltips are closed before this one is filled and placed.
  showPlayer->hideTooltips();
  showPlayer->itemTooltip->Output(reward, showPlayer->user.get());
  PlaceBeside(showPlayer->itemTooltip->Self(), AreaOf(Self()));
}

}  // namespace tharn
