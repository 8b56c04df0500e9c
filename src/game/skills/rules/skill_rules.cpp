// The small questions that are asked of a skill.
#include "game/skills/rules/skill_rules.h"

#include <algorithm>
#include <cmath>

#include "base/lists.h"
#include "base/log.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"

namespace tharn {

SkillRules::SkillRules(std::string_view name, int startingMastery)
    : skillName(name), trueMastery(startingMastery) {
  mastery = startingMastery;
}

bool SkillRules::isUltimate() const { return slotEquipped == Cst::ULTIMATE_SLOT; }

bool SkillRules::isComboBreaker() const { return slotEquipped == Cst::COMBOBREAKER_SLOT; }

bool SkillRules::CanAutocast() const { return !HasType("movement") && skillName != "Grapple"; }

bool SkillRules::followsCaster() const {
  return (IsMelee() && !HasType("buff")) || skillName == "Jump Attack";
}

void SkillRules::SetAutocast(bool switchInGame, const SkillContext& context) {
  if (isUltimate()) {
    autocast = false;
  } else if (switchInGame) {
    const int manualSlots = context.usesPointer ? 9 : 7;
    autocast = slotEquipped >= manualSlots;
  } else if (context.owner || context.caster.kind == CasterKind::Player) {
    const bool wanted =
        slotEquipped >= Cst::FIRST_AUTOCAST_SLOT || (context.owner && context.owner->fullAuto);
    autocast = HasType("buff") || (wanted && CanAutocast());
  } else {
    autocast = false;
  }
}

std::string SkillRules::MainType() const {
  for (const char* type : {"buff", "heal", "attack", "movement"}) {
    if (HasType(type)) return type;
  }
  Log::Warning("Didn't find {}'s maintype", skillName);
  return "";
}

std::string SkillRules::SlotToString() const {
  if (isUltimate()) return "ultimate";
  if (isComboBreaker()) return "breaker";
  return autocast ? "autocast" : "active";
}

std::string SkillRules::AnimName() const {
  if (skillName == "Kick" || skillName == "Charge" || skillName == "Bloody Bite") return "Slash";
  return skillName == "Jump Attack" ? "Crush" : skillName;
}

float SkillRules::aoeOffset(float bodyHalfWidth, float bodyHalfHeight) const {
  return aoe * 0.5f + (bodyHalfWidth + bodyHalfHeight) / 7;
}

float SkillRules::CooldownForAutocasts() const {
  if (slotEquipped < Cst::FIRST_AUTOCAST_SLOT) return cooldown * (castTime * 0.6f + 1);
  return cooldown * (castTime * 0.9f + 1) + 2.4f;
}

int SkillRules::ModPrice() const { return Prices::NextMod(Count(dbMods)); }

float SkillRules::LevelBonus(int level) {
  constexpr int kHighestLevel = 9999;  // Keeps the sum short, whatever an item claims.
  const int gained = Clamp(level, 1, kHighestLevel) - 1;
  float growth = 0;
  for (int i = 1; i <= gained; ++i) growth += std::sqrt(static_cast<float>(i)) - 1;
  return RoundTo(growth * 0.4f + static_cast<float>(gained), 1);
}

}  // namespace tharn
