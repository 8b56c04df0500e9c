#include "game/units/level_offer.h"

#include "base/lists.h"
#include "base/maths.h"
#include "base/random.h"
#include "game/data/cst.h"
#include "game/data/starter_skills.h"

namespace tharn {
namespace {

constexpr int kChoices = 3;
constexpr int kSkillsBeforeBuffs = 7;
constexpr int kTopMastery = 10;
constexpr int kLastLevelWithPlainBreaker = 30;

int RandomMasteryNewSkill(Random& random) {
  if (random.Int(0, 100) >= 30) return 1;
  return random.Int(0, 100) < 20 ? 3 : 2;
}

std::vector<HeldSkill> NewSkills(const std::vector<HeldSkill>& held, std::string_view affinity,
                                 Random& random) {
  std::vector<HeldSkill> candidates;
  for (const std::string_view name : Cst::ALL_SKILLS_PLAYERS) {
    const bool barred =
        FindIf(held, [&](const HeldSkill& skill) { return skill.name == name; }) ||
        (affinity == "physical" && Contains(Cst::SKILLS_REMOVE_FROM_PHYSICAL, name)) ||
        (affinity == "magic" && Contains(Cst::SKILLS_REMOVE_FROM_MAGIC, name)) ||
        (Count(held) < kSkillsBeforeBuffs && Contains(Cst::ALL_BUFFS, name));
    if (!barred) candidates.push_back({std::string(name), RandomMasteryNewSkill(random)});
  }
  return candidates;
}

std::vector<HeldSkill> Upgrades(const std::vector<HeldSkill>& held, int accountLevel) {
  std::vector<HeldSkill> candidates = held;
  std::erase_if(candidates, [&](const HeldSkill& skill) {
    return skill.mastery >= kTopMastery ||
           (skill.isComboBreaker && accountLevel <= kLastLevelWithPlainBreaker);
  });
  if (Count(candidates) < kChoices) candidates = held;
  for (HeldSkill& skill : candidates) ++skill.mastery;
  return candidates;
}

}  // namespace

int XpForNextLevel(int level) {
  return ToInt(static_cast<double>(Cst::XP_INCREASE) * level + Cst::FIRST_XP_NEEDED);
}

NewSkillChoice MakeLevelOffer(int level, const std::vector<HeldSkill>& held, std::string_view skin,
                              int accountLevel, Random& random) {
  NewSkillChoice offer;
  offer.is_mastery = !held.empty() && (level % 3 != 1 || Count(held) >= Cst::MAX_SKILLS_INGAME);
  std::vector<HeldSkill> candidates =
      offer.is_mastery ? Upgrades(held, accountLevel) : NewSkills(held, GetAffinity(skin), random);
  random.Shuffle(candidates);
  candidates.resize(kChoices, {"", 0});

  offer.choice1 = candidates[0].name;
  offer.choice2 = candidates[1].name;
  offer.choice3 = candidates[2].name;
  offer.mastery_skill_1 = candidates[0].mastery;
  offer.mastery_skill_2 = candidates[1].mastery;
  offer.mastery_skill_3 = candidates[2].mastery;
  return offer;
}

}  // namespace tharn
