/*
 * Plans the ten levels of a draft from a seed, deals the cards between them and turns the taken
 * cards into worn items. RollDraftCards deals either skills or bonuses. A stat or ability card
 * carries a name from kStats or kAbilities, and Wear looks the same name up again to apply the
 * amount. WearDraftCards runs Wear over the cards and then numbers the items.
 */
#include "server/rules/draft_rolls.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "game/data/cst.h"
#include "server/rules/balance.h"
#include "server/rules/chance.h"
#include "server/rules/skill_rolls.h"

namespace tharn::server {
namespace {

constexpr int kCards = 3;

enum class Foes { Demons, Weak, Strong, Boss };

struct LevelPlan {
  Foes foes;
  int count;  // guardians, or waves
  int size;   // their tier, or the demons in a wave
};
// Rows are in level order. A missing row would be filled with zeros and read as Demons with no
// waves.
constexpr LevelPlan kPlan[balance::kDraftLevels] = {
    {Foes::Demons, 2, 5}, {Foes::Weak, 1, 1},    {Foes::Demons, 3, 8}, {Foes::Weak, 1, 2},
    {Foes::Weak, 2, 2},   {Foes::Demons, 4, 12}, {Foes::Strong, 1, 2}, {Foes::Weak, 2, 3},
    {Foes::Strong, 2, 2}, {Foes::Boss, 1, 1}};

std::vector<std::string> NamesOf(Foes foes) {
  switch (foes) {
    case Foes::Demons:
      return {Cst::ALL_DEMONS_SKINS.begin(), Cst::ALL_DEMONS_SKINS.end()};
    case Foes::Weak:
      return {"Cerberus", "Phlegyas", "Nimrod", "Medusa"};
    case Foes::Strong:
      return {"Minos", "Scutarius", "Laminex"};
    case Foes::Boss:
      break;
  }
  return {"Glacius", "Luci"};
}

struct Stat {
  std::string_view name;
  int Item::* field;
  int least, most;
};
constexpr Stat kStats[] = {
    {"health", &Item::health, 12, 34}, {"power", &Item::power, 12, 32},
    {"range", &Item::range, 18, 50},   {"moveSpeed", &Item::moveSpeed, 7, 20},
    {"aoe", &Item::aoe, 18, 50},       {"castSpeed", &Item::castSpeed, 18, 50}};

struct Ability {
  std::string_view name;
  int perLevel;  // as an artifact of that level would have it, which is what the card shows
};
constexpr Ability kAbilities[] = {
    {"Faster Projectiles", 10},   {"Faster Drops", 5},      {"Faster Cast Speed", 5},
    {"Projectile Knockback", 10}, {"Longer Durations", 5},  {"Better Buffs", 5},
    {"Better Debuffs", 5},        {"Longer Stuns", 3},      {"Piercing Projectiles", 1},
    {"Revive once", 5},           {"Stronger Backstabs", 5}};
constexpr auto kElements = Cst::Names("fire", "ice", "electric", "physical");

DraftChoice Card(std::string_view type, std::string_view name, int amount) {
  DraftChoice card;
  card.type = type;
  card.name = name;
  card.amount = amount;
  card.rewardTier = 1;
  return card;
}

std::vector<DraftChoice> RollSkillCards(Random& random, const UserData& drafted) {
  std::vector<SkillData> owned = drafted.equippedSkills;
  owned.insert(owned.end(), drafted.inventorySkills.begin(), drafted.inventorySkills.end());
  // A skill that comes late is worth taking only if it can keep up.
  auto skills = RollNewSkills(random, owned, drafted.skin, 1 + drafted.draft_tier / 3);
  if (drafted.draft_tier > 0) {
    auto upgrades = RollUpgrades(random, owned, drafted.skin);
    // At most two upgrades go in front, so the cut to three below still leaves a new skill when
    // one was rolled.
    skills.insert(skills.begin(), upgrades.begin(),
                  upgrades.begin() + std::min(2, Count(upgrades)));
  }
  // The minimum keeps resize from adding empty cards when fewer than three skills were rolled.
  skills.resize(std::min(kCards, Count(skills)));

  std::vector<DraftChoice> cards;
  for (const SkillCard& skill : skills)
    cards.emplace_back(Card("skill", skill.name, 1)).mastery = skill.mastery;
  return cards;
}

DraftChoice RollRareCard(Random& random, const UserData& drafted) {
  // The first card needs no condition, so Pick has something to choose from even when everything
  // else is unlocked.
  std::vector<DraftChoice> cards{Card("typeMasteryBonus", random.Pick(kElements), 1)};
  if (drafted.draft_tier >= balance::kDraftHealLevel)
    cards.push_back(Card("typeInstanceBonus", random.Pick(kElements), 1));
  if (!drafted.unlocked_ultimate) cards.push_back(Card("special", "ultimate", 1));
  if (!drafted.unlocked_breaker) cards.push_back(Card("special", "breaker", 1));
  // An extra autocast slot is offered only while the next one would come before the ultimate's.
  if (Cst::FIRST_AUTOCAST_SLOT + drafted.autocastSlots < Cst::ULTIMATE_SLOT)
    cards.push_back(Card("special", "extra_slot", 1));
  return random.Pick(cards);
}

std::vector<DraftChoice> RollBonusCards(Random& random, const UserData& drafted) {
  // These are all the indexes of kStats; a new stat needs its index here too before it can be
  // drawn.
  const auto stats = DrawDifferent<int>(random, {0, 1, 2, 3, 4, 5}, kCards);
  std::vector<DraftChoice> cards;
  for (const int index : stats) {
    const Stat& stat = kStats[index];
    cards.push_back(Card("stats", stat.name, random.Int(stat.least, stat.most + 1)));
  }
  // Cards 1 and 2 may be replaced, while card 0 stays a stat. All three stay stats in 0.3 x 0.5,
  // or 15 percent, of deals.
  if (random.Chance(0.7f))
    cards[1] =
        Card("ability", random.Pick(kAbilities).name, random.Int(2, 5 + drafted.draft_tier / 2));
  if (random.Chance(0.5f)) cards[2] = RollRareCard(random, drafted);
  return cards;
}

// Cards of one kind add up in one item, since some abilities do not stack across items.
Item& ItemFor(UserData& drafted, const std::string& ability, const std::string& element = {}) {
  // An item made here holds at most one of the two types, so joining them gives its element. The
  // returned reference lasts only until the next call, since adding an item can move the others.
  Item* item = FindIf(drafted.equippedItems, [&](const Item& worn) {
    return worn.ability == ability && worn.skill_mastery_type + worn.skill_instance_type == element;
  });
  if (item) return *item;
  item = &drafted.equippedItems.emplace_back();
  item->ability = ability;
  return *item;
}

void Wear(UserData& drafted, const DraftChoice& card) {
  if (card.type == "stats") {
    // All stat cards share the item with no ability and no element.
    ItemFor(drafted, "").*std::ranges::find(kStats, card.name, &Stat::name)->field += card.amount;
  } else if (card.type == "ability") {
    Item& item = ItemFor(drafted, card.name);
    // Levels are summed first and the value is worked out from the total: Faster Drops cards of 2
    // and 3 give level 5 and value 25.
    item.level += card.amount;
    item.ability_value =
        item.level * std::ranges::find(kAbilities, card.name, &Ability::name)->perLevel;
  } else if (card.type == "typeMasteryBonus") {
    Item& item = ItemFor(drafted, card.type, card.name);
    item.skill_mastery_type = card.name;
    item.level = item.skill_mastery_type_amount += card.amount;
  } else if (card.type == "typeInstanceBonus") {
    Item& item = ItemFor(drafted, card.type, card.name);
    item.skill_instance_type = card.name;
    item.level = item.skill_instance_type_amount += card.amount;
  } else if (card.type == "special") {
    drafted.unlocked_ultimate |= card.name == "ultimate";
    drafted.unlocked_breaker |= card.name == "breaker";
    if (card.name == "extra_slot") drafted.autocastSlots += card.amount;
  }
}

}  // namespace

std::vector<DraftPath> RollDraftPath(std::uint64_t seed) {
  // The path depends on the number and order of the draws, so changing either gives a known seed
  // another path.
  Random random(seed);
  std::vector<DraftPath> path;
  for (const auto& [foes, count, size] : kPlan) {
    DraftPath& level = path.emplace_back();
    level.id = Count(path);
    level.tier = level.id - 1;
    if (foes == Foes::Demons) {
      level.type = "demons";
      level.demons = Join(DrawDifferent(random, NamesOf(foes), level.tier == 0 ? 1 : 2), ",");
      level.howManyWaves = count;
      level.howManyDemons = size;
      level.demon_spawn_timer = 15;
      continue;
    }
    auto guardians = DrawDifferent(random, NamesOf(foes), count);
    for (std::string& name : guardians) name = fmt::format("{}:{}", name, size);
    level.type = foes == Foes::Boss ? "boss" : "guardians";
    level.guardians = Join(guardians, ",");
    level.guardian_spawn_percent = 30;
  }
  return path;
}

std::vector<DraftChoice> RollDraftCards(Random& random, const UserData& drafted, int picksLeft) {
  // The last pick of a round is a skill, so that a slot opened just before can be filled.
  const bool isSkill = drafted.draft_tier == 0 || picksLeft == 1;
  // With three picks after the opening level, two are bonuses and the third is a skill.
  return isSkill ? RollSkillCards(random, drafted) : RollBonusCards(random, drafted);
}

void WearDraftCards(UserData& drafted, const std::vector<DraftChoice>& cards) {
  // Amounts add to what is already worn, so passing a card again counts it twice.
  for (const DraftChoice& card : cards) Wear(drafted, card);
  // Ids are given last, once merging has settled how many items there are.
  for (int id = 0; Item & item : drafted.equippedItems) {
    item.id = ++id;
    item.equipped = 1;
  }
}

}  // namespace tharn::server
