/*
 * Creates pet eggs, for the shop or from two parents, and turns XP into levels. GrowPet climbs one
 * level at a time and rolls one lesson for each: a new skill of the pet's kind, else one from its
 * parents, else a higher mastery in a skill it has. The lessons share four skill places in
 * PetData, of which the first three fill in order and the fourth is kept for inheritance.
 */
#include "server/rules/pet_growth.h"

#include "base/maths.h"
#include "game/data/account_totals.h"
#include "game/data/cst.h"
#include "server/rules/balance.h"
#include "server/rules/chance.h"

namespace tharn::server {
namespace {

// The name is compared with PetData::type, so both must be spelt alike. A pet whose type is not in
// the table finds nothing of its own to learn.
struct Kind {
  std::string_view name;
  std::array<std::string_view, 4> skills;  // it hatches with the first
};

// clang-format off
constexpr Kind kKinds[] = {
    {"Cerberus",  {"Fireball",    "Meteor",         "Detonate",     "Fire Trap"}},
    {"Phlegyas",  {"Slash",       "Kick",           "Bloody Bite",  "Charge"}},
    {"Nimrod",    {"Cleave",      "Crush",          "Heal",         "Grapple"}},
    {"Medusa",    {"Dark Matter", "Spiral",         "Bolt",         "Implode"}},
    {"Minos",     {"Crush",       "Slash",          "Charge",       "Jump Attack"}},
    {"Scutarius", {"Sting",       "Poison Cloud",   "Static Field", "Lightning Wall"}},
    {"Laminex",   {"Slash",       "Cleave",         "Bloody Bite",  "Wildfire Rush"}},
    {"Glacius",   {"Slash",       "Frost Nova",     "Charge",       "Blizzard"}},
    {"Luci",      {"Meteor",      "Dark Matter",    "Fireball",     "Spiral"}},
    {"Vulpyro",   {"Fireball",    "Hellfire",       "Static Field", "Ice Pike"}},
};
// clang-format on

struct SkillPlace {
  std::string PetData::* name;
  int PetData::* mastery;
};
// The order matters: RollLesson fills the first empty place, so skill1 is always the one that
// hatching fills.
constexpr SkillPlace kOwnPlaces[] = {{&PetData::skill1, &PetData::mastery_skill1},
                                     {&PetData::skill2, &PetData::mastery_skill2},
                                     {&PetData::skill3, &PetData::mastery_skill3}};
constexpr SkillPlace kInheritedPlace{&PetData::skill4, &PetData::mastery_skill4};

// Until skill1 is filled the only candidate is the first skill of the kind. After that Vulpyro
// draws from the players' skills instead of its own four.
std::vector<std::string> Learnable(const PetData& pet) {
  const Kind* kind = FindIf(kKinds, [&](const Kind& k) { return k.name == pet.type; });
  if (!kind) return {};
  if (pet.skill1.empty()) return {std::string(kind->skills.front())};
  if (pet.type != "Vulpyro") return {kind->skills.begin(), kind->skills.end()};
  std::vector<std::string> all(Cst::ALL_SKILLS_PLAYERS.begin(), Cst::ALL_SKILLS_PLAYERS.end());
  std::erase(all, "Teleport");  // its fighting never calls for it
  return all;
}

// Known skills are struck out first, inherited ones included, so a pet never holds a skill twice.
// False means that nothing was left to learn, and the pet is unchanged.
bool Learn(Random& random, PetData& pet, SkillPlace place, std::vector<std::string> candidates) {
  for (const std::string& known : SkillsOf(pet)) std::erase(candidates, known);
  if (candidates.empty()) return false;
  pet.newSkill = pet.*place.name = random.Pick(candidates);
  pet.*place.mastery = 1;
  return true;
}

// Empty places and skills at full mastery are dropped before the pick, so the upgrade is not
// wasted on them. With none left, the level teaches nothing.
void UpgradeASkill(Random& random, PetData& pet) {
  std::vector<SkillPlace> places(std::begin(kOwnPlaces), std::end(kOwnPlaces));
  places.push_back(kInheritedPlace);
  std::erase_if(places, [&](SkillPlace place) {
    return (pet.*place.name).empty() || pet.*place.mastery >= Cst::MAX_MASTERY;
  });
  if (places.empty()) return;
  const SkillPlace place = random.Pick(places);
  pet.upgradedSkill = pet.*place.name;
  pet.upgradedSkillMastery = ++(pet.*place.mastery);
}

// The odds are those that the tooltip showed before the level.
void RollLesson(Random& random, PetData& pet, const std::vector<std::string>& parentSkills) {
  const LearningPercentages odds = CalculateLearningPercentages(pet);
  const SkillPlace* free = FindIf(kOwnPlaces, [&](SkillPlace p) { return (pet.*p.name).empty(); });
  // The odds are percentages, hence the division. When Learn finds no candidate it returns false,
  // and the level still gets its chance at the lessons below.
  if (free && random.Chance(odds.newSkill / 100) && Learn(random, pet, *free, Learnable(pet)))
    return;
  if (pet.skill4.empty() && random.Chance(odds.parentSkill / 100) &&
      Learn(random, pet, kInheritedPlace, parentSkills))
    return;
  // A pet of tier 1 has a chance of 2 in 100, one of tier 4 a chance of 5 in 100.
  if (random.Chance((pet.tier + 1) / 100.f)) UpgradeASkill(random, pet);
}

}  // namespace

PetData MakeEgg(Random& random, std::string_view kind, int tier) {
  PetData egg;
  egg.type = egg.name = kind;
  egg.tier = tier;
  egg.gender = random.Int(0, 2);
  egg.parent1 = egg.parent2 = egg.subslot = -1;
  egg.color_r = egg.color_g = egg.color_b = 1;
  return egg;
}

PetData RollShopEgg(Random& random) {
  std::vector<std::string_view> kinds;
  for (const Kind& kind : kKinds) {
    if (!Contains(Cst::BOSSES, kind.name)) kinds.push_back(kind.name);
  }
  return MakeEgg(random, random.Pick(kinds), 1);
}

// The gain counts from the lower tier of the two: parents of tiers 2 and 4 with a gain of 1 give
// an egg of tier 3. The kind is that of either parent, at even odds.
PetData BreedEgg(Random& random, const PetData& mother, const PetData& father) {
  const int gain = DrawWeighted(
      random, BreedingOdds(mother.GetLevel(), father.GetLevel(), mother.tier, father.tier));
  const std::string& kind = (random.Chance(0.5f) ? mother : father).type;
  PetData egg = MakeEgg(random, kind, std::min(mother.tier, father.tier) + gain);
  egg.parent1 = mother.id;
  egg.parent2 = father.id;
  return egg;
}

void GrowPet(Random& random, PetData& pet, int xp, const std::vector<std::string>& parentSkills) {
  const int total = SaturatingAdd(pet.xp, xp);
  pet.xp_gained += xp;
  // `total` stays fixed while the level climbs, so one large gain can pass several levels.
  // Reaching a threshold exactly is enough.
  for (pet.level = pet.GetLevel(); total >= PetData::GetXpForLevel(pet.level + 1);) {
    RollLesson(random, pet, parentSkills);
    // XP moves to the threshold of the level just reached, so the next lesson is rolled for a pet
    // at that point and not for one that already has the whole total.
    pet.xp = PetData::GetXpForLevel(++pet.level);
    ++pet.levelup;
    if (pet.level == 1) pet.feed_left += balance::kNewbornMeals;
    if (Contains(balance::kBreedingLevels, pet.level)) {
      ++pet.breeds_left;
      ++pet.breed_gained;
    }
  }
  // Puts back what lies beyond the last threshold, and is the only step that stores the XP when no
  // level was gained.
  pet.xp = total;
}

std::vector<std::string> SkillsOf(const PetData& pet) {
  std::vector<std::string> skills{pet.skill1, pet.skill2, pet.skill3, pet.skill4};
  std::erase(skills, "");
  return skills;
}

}  // namespace tharn::server
