/*
 * Compares the wording of ranks, items, mods and pets with whole strings or telling fragments. The
 * functions under test work from plain data and the texts table, so the tests place no objects in
 * the world; the fixture lends them the texts and an empty account. Tags are stripped where the
 * words alone matter and kept where the colour is the point. Many expected strings are put
 * together from the same texts table, which ties them to the layout more than to the exact words.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/text/markup.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/rank.h"
#include "game/skills/rules/skill_rules.h"
#include "game/units/unit_stats.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class SheetWording : public WorldTest {
 protected:
  const Texts& texts = Texts::Instance();
  UserData user;
};

TEST_F(SheetWording, RanksSplitEachBandIntoWholeSteps) {
  const struct {
    int elo;
    std::string name;
    int stars, progress, needed;
  } kCases[] = {
      {0, texts.uncommon, 0, 0, 16},
      {99, texts.uncommon, 6, 3, 16},
      {300, texts.epic, 0, 0, 50},
      {3499, texts.astrine, 5, 249, 250},
      {5500, texts.astrine + "+", 5, 0, 10000},
      {6000, texts.astrine + "+", 6, 100, 400},
  };
  // Elo 99 is six steps of 16, which make 96, and 3 more. Elo 3499 leaves 249 after five steps of
  // 250, so its band starts at 2000 and the next star is one point away.
  for (const auto& [elo, name, stars, progress, needed] : kCases) {
    const Rank rank = RankAndStar(elo, texts);
    EXPECT_EQ(
        std::tie(rank.name, rank.stars, rank.currentEloInStar, rank.totalEloNeededForNextStar),
        std::tie(name, stars, progress, needed))
        << elo;
  }
  // The third argument asks for the short name, which keeps its plus sign.
  EXPECT_EQ(RankAndStar(3600, texts, true).name, "A+");
}

// Artifacts and set pieces close their title with a line break, and the plain title keeps it.
TEST_F(SheetWording, TitlesTakeTheColourOfTheirKind) {
  // The helms share a power of 30, so their colours differ by name and set alone: a set wins over
  // an own name, and the rarity shows when there is neither. The artifact is coloured by its level
  // instead, and its title is not the name it is stored under.
  const struct {
    const char *slot, *name, *set;
    int power, level;
    const char* title;
  } cases[] = {
      {"helm", "", "", 30, 0, "<color=#04AEFF>Rare Helm</color>"},
      {"helm", "", "Minos", 30, 0, "<color=orange>Helm of Minos</color>\n"},
      {"helm", "Minos' Horns", "", 30, 0, "<color=red>Minos' Horns</color>"},
      {"helm", "Minos' Horns", "Minos", 30, 0, "<color=orange>Minos' Horns</color>\n"},
      {"artifact", "Prismatic Talisman", "", 0, 3, "<color=purple>Pure Sapphire III</color>\n"},
      {"artifact", "Prismatic Talisman", "", 0, 5, "<color=red>Pure Sapphire V</color>\n"},
  };
  for (const auto& each : cases) {
    Item item;
    item.slot = each.slot;
    item.name = each.name;
    item.set_name = each.set;
    item.gear_power = each.power;
    item.level = each.level;
    EXPECT_EQ(ItemName(item, texts, true), each.title);
    EXPECT_EQ(ItemName(item, texts, false), WithoutTags(each.title));
  }
}

TEST_F(SheetWording, AnItemSaysWhatIsAtItsBestAndWhatReachesTheAccount) {
  // Two of these three count towards the fire bonus below. Kick is worn and Bolt is not, which is
  // why the item's mod for the one is yellow and for the other grey.
  user.equippedSkills = {{.skillName = "Fireball"}, {.skillName = "Meteor"}, {.skillName = "Kick"}};
  // Three pieces reach the bonus for two but not the one for four, so the first mark is green and
  // the second grey.
  user.numberSetsEquipped.Set("Cerberus", 3);
  Item item;
  item.health = 25;
  item.power = 14;
  item.plusSkill = 1;
  item.plusSkillType = "fire";
  item.set_name = "Cerberus";
  // A stun amount is in tenths of a second, so 15 reads as 1.5, whereas instances are shown as
  // they are.
  std::tie(item.mod_skill1, item.mod_type1, item.mod_amount1) = std::tuple("Kick", "stun", 15);
  std::tie(item.mod_skill2, item.mod_type2, item.mod_amount2) = std::tuple("Bolt", "instances", 1);

  const std::string text = ItemStatsText(item, user, texts);
  EXPECT_THAT(WithoutTags(text), AllOf(HasSubstr("+25 Health (max)\n"), HasSubstr("+14% Power\n"),
                                       HasSubstr("(2 " + texts.equipped), HasSubstr("+1.5'' "),
                                       HasSubstr("+1 " + texts.instance + "\n")));
  EXPECT_THAT(text, AllOf(HasSubstr("=yellow>Kick<"), HasSubstr("=#9A9A9A>Bolt<"),
                          HasSubstr("=green>[2/7]"), HasSubstr("=#9A9A9A>[4/7]")));
  EXPECT_EQ(ItemTooltip::CalculateAbilityValue("Faster Projectiles", 3), "30");
  // An unknown set gives an empty text, not an error.
  EXPECT_EQ(SetBonuses("No such set", 1, texts), "");
}

TEST_F(SheetWording, AModIsCutByCharactersAndShowsItsTiersRange) {
  SkillRules blizzard("Blizzard");
  blizzard.SkillVariables(nullptr);
  // Tags are stripped after the cut, so they must not use up any of the limit. The default of -1
  // leaves the text uncut.
  const auto word = [&](const char* kind, float amount, int tier, int limit = -1) {
    const ModData mod{.tier = tier, .amount = amount, .chosen = kind};
    return WithoutTags(GetModDetails(mod, blizzard, texts, 80, "grey", limit));
  };
  EXPECT_EQ(word("cooldown", 0.07f, 2), "+7% CD Reduction\n(5% - 10%)");
  // The words are exactly 16 characters long, so a limit of 16 keeps them whole, while 15 keeps 14
  // of them and spends the last place on a dot.
  EXPECT_EQ(word("cooldown", 0.07f, 4, 16), "+7% CD Reduction");
  EXPECT_EQ(word("cooldown", 0.07f, 0, 15), "+7% CD Reducti.");
  EXPECT_THAT(word("instances", 3, 1), HasSubstr("(2 - 4)"));
  // A kind that is not known gives an empty text.
  EXPECT_EQ(word("nonsense", 3, 1), "");
}

// A gain follows its figure straight away, before the line ends.
TEST_F(SheetWording, APetsGainsCloseTheirLines) {
  const UnitStats before{.maxHealth = 100, .moveSpeed = 5, .cdreduc = 2, .power = 10};
  const UnitStats after{.maxHealth = 112, .moveSpeed = 5, .cdreduc = 3.5f, .power = 12.5f};
  // Halves go to the even neighbour: a power of 12.5 shows 12 and its gain of 2.5 shows +2, while
  // a reduction of 3.5 shows 4 and its gain of 1.5 also +2. A figure that did not change still
  // gets its +0.
  EXPECT_EQ(PetStatsText(after, texts, &before),
            Fill("<color=orange>112</color> {0}(<color=green>+12</color>)\n"
                 "<color=green>12<size=2.1>%</size></color> {1}(<color=green>+2</color>)\n"
                 "<color=green>5<size=2.1>%</size></color> {2}(<color=green>+0</color>)\n"
                 "<color=green>4<size=2.1>%</size></color> {3}(<color=green>+2</color>)\n",
                 texts.health, texts.power, texts.movespeed, texts.cdReduction));
  // Without earlier stats to compare with, no gain is written, so no plus sign may appear
  // anywhere.
  EXPECT_FALSE(HasText(PetStatsText(after, texts, nullptr), "+"));
}

TEST_F(SheetWording, APetTellsWhenItCanBreed) {
  const auto at = [&](int level, int breeds = 0) {
    PetData pet;
    // A pet stores its xp and not its level, so the level asked for is turned into the xp that
    // reaches it.
    pet.xp = PetData::GetXpForLevel(level);
    pet.breeds_left = breeds;
    return WithoutTags(PetBreedingText(pet, texts));
  };
  // With no breeds left the text names the next level that brings some, 2 for level 1 and 15 for
  // level 14; from 15 on there is none to name.
  EXPECT_EQ(at(1), WithoutTags(Fill(texts.canBreed, 2)));
  EXPECT_EQ(at(14), WithoutTags(Fill(texts.canBreed, 15)));
  EXPECT_EQ(at(15), WithoutTags(texts.noBreed));
  // Breeds that are left come first, whatever the level.
  for (const int level : {1, 20}) EXPECT_EQ(at(level, 3), WithoutTags(Fill(texts.breedsLeft, 3)));
}

}  // namespace
}  // namespace tharn
