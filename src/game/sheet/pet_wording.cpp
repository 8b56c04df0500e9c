/*
 * Puts a pet's state into rich text: its stats, meals, chances at the next level-up, skills,
 * breeding and the news of a level gained. Each public function joins short lines into one
 * finished string, with the wording taken from Texts and the numbers from the pet or from its
 * computed stats. Helpers for a single line bring their own line break, so the order of the calls
 * is the order on screen. Nothing is kept between calls.
 */
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/cst_looks.h"
#include "game/data/pet_data.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_wording.h"
#include "game/units/unit_stats.h"

namespace tharn {
namespace {

constexpr int kFirstBreedingLevel = 2;
constexpr int kSecondBreedingLevel = 15;

std::string MealsLine(const PetData& pet, bool ownerHasMeals, const Texts& texts) {
  if (pet.feed_left != 0) return "\n" + Fill(texts.mealsLeft, pet.feed_left) + "\n";
  return Fill("<color=red>-50% {0}.</color> <color=#9A9A9A>{1}</color>\n", texts.power,
              ownerHasMeals ? "" : texts.mealsInShop);
}

// Shows one outcome, the first that applies: a new skill while skill3 is free, then a parent's
// skill while skill4 is free and parent1 is not -1, and otherwise an upgrade. In that last case a
// pet of tier 2 reads 3%.
std::string LearningLine(const PetData& pet, const Texts& texts) {
  const auto line = [](const std::string& what, int percent) {
    return Fill("{0} <color=green>{1}</color>%\n", what, percent);
  };
  const LearningPercentages chances = CalculateLearningPercentages(pet);
  if (chances.newSkill > 0 && pet.skill3.empty()) {
    return line(texts.newSkillOnLevelup, RoundToInt(chances.newSkill));
  }
  if (pet.parent1 != -1 && pet.skill4.empty() && chances.parentSkill > 0) {
    return line(texts.learnParentSkillOnLevelup, RoundToInt(chances.parentSkill));
  }
  return line(texts.upgradeASkill, pet.tier + 1);
}

std::string SkillLine(const std::string& skill, int mastery, const Texts& texts) {
  if (skill.empty()) return {};
  return Fill("<color=yellow><b>{0} {1}</b></color>\n", texts.skillTitle(skill),
              Tools::Roman(mastery));
}

}  // namespace

// The gain is rounded by itself, so it can differ from the gap between two rounded totals: a stat
// going from 10.4 to 11.6 reads 12 with +1.
std::string PetStatsText(const UnitStats& stats, const Texts& texts, const UnitStats* before) {
  const auto line = [&](const char* form, auto UnitStats::* stat, const std::string& name) {
    std::string text = Fill(form, RoundToInt(stats.*stat), name);
    if (before)
      text += Fill("(<color=green>+{0}</color>)", RoundToInt(stats.*stat - before->*stat));
    return text + "\n";
  };
  constexpr const char* kPercent = "<color=green>{0}<size=2.1>%</size></color> {1}";
  return line("<color=orange>{0}</color> {1}", &UnitStats::maxHealth, texts.health) +
         line(kPercent, &UnitStats::power, texts.power) +
         line(kPercent, &UnitStats::moveSpeed, texts.movespeed) +
         line(kPercent, &UnitStats::cdreduc, texts.cdReduction);
}

std::string PetDetailsText(const PetData& pet, bool showUpgrade, bool ownerHasMeals,
                           const Texts& texts) {
  const int level = pet.GetLevel();
  // Computed at level 1 too, for level 0, but handed on only from level 2.
  const UnitStats before = PetStats(pet.type, pet.tier, level - 1);
  return PetStatsText(PetStats(pet.type, pet.tier, level), texts,
                      showUpgrade && level >= 2 ? &before : nullptr) +
         MealsLine(pet, ownerHasMeals, texts) + "\n" + LearningLine(pet, texts) + "\n" +
         SkillLine(pet.skill1, pet.mastery_skill1, texts) +
         SkillLine(pet.skill2, pet.mastery_skill2, texts) +
         SkillLine(pet.skill3, pet.mastery_skill3, texts) +
         SkillLine(pet.skill4, pet.mastery_skill4, texts);
}

std::string PetBreedingText(const PetData& pet, const Texts& texts) {
  const auto line = [](const std::string& text, const char* color) {
    return "<b>" + Colored(text, color) + "</b>";
  };
  if (pet.breeds_left != 0) return line(Fill(texts.breedsLeft, pet.breeds_left), "green");
  // The levels must ascend, as the first one not yet reached is named: a pet of level 1 reads 2,
  // one of level 7 reads 15, and from 15 on the loop falls through to noBreed.
  for (const int level : {kFirstBreedingLevel, kSecondBreedingLevel}) {
    if (pet.GetLevel() < level) return line(Fill(texts.canBreed, level), "purple");
  }
  return line(texts.noBreed, "red");
}

std::string PetLevelupText(const PetData& pet, const Texts& texts) {
  std::string text = Fill(texts.leveledUp, pet.type) + "\n\n";
  if (!pet.newSkill.empty()) {
    text += Fill(texts.itLearned, texts.skillTitle(pet.newSkill));
    // A skill that sits in skill4 is the one that came from the parents.
    if (pet.skill4 == pet.newSkill) text += texts.fromItsParents;
    text += ".\n\n";
  }
  if (!pet.upgradedSkill.empty()) {
    const int mastery = pet.upgradedSkillMastery;
    const std::string skill = texts.skillTitle(pet.upgradedSkill) + " " + Tools::Roman(mastery);
    text += Fill(texts.itLearned, Colored(skill, Cst::MASTERY_COLOR[mastery + 1])) + ".\n\n";
  }
  if (pet.breed_gained > 0) text += texts.itIsAbleToBreed;
  return std::string(Trim(text));
}

}  // namespace tharn
