#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/text/markup.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/rank.h"
#include "game/skills/rules/skill_rules.h"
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
  for (const auto& [elo, name, stars, progress, needed] : kCases) {
    const Rank rank = RankAndStar(elo, texts);
    EXPECT_EQ(
        std::tie(rank.name, rank.stars, rank.currentEloInStar, rank.totalEloNeededForNextStar),
        std::tie(name, stars, progress, needed))
        << elo;
  }
  EXPECT_EQ(RankAndStar(3600, texts, true).name, "A+");
}

TEST_F(SheetWording, TitlesTakeTheColourOfTheirKind) {
  Item item;
  item.slot = "helm";
  item.gear_power = 30;
  EXPECT_EQ(ItemName(item, texts, true), "<color=#04AEFF>Rare Helm</color>");
  item.set_name = "Minos";
  EXPECT_THAT(ItemName(item, texts, true), AllOf(HasSubstr("=orange>"), HasSubstr("Minos")));
  item.slot = "artifact";
  item.name = "Windwhisper Bolts";
  item.level = 5;
  EXPECT_THAT(ItemName(item, texts, true), AllOf(HasSubstr("=red>"), HasSubstr(" V<")));
  EXPECT_THAT(ItemName(item, texts, false), Not(HasSubstr("<")));
  item.name = "Prismatic Talisman";
  item.level = 3;
  EXPECT_EQ(ItemName(item, texts, true), "<color=purple>Pure Sapphire III</color>");
}

TEST_F(SheetWording, AnItemSaysWhatIsAtItsBestAndWhatReachesTheAccount) {
  user.equippedSkills = {{.skillName = "Fireball"}, {.skillName = "Meteor"}, {.skillName = "Kick"}};
  user.numberSetsEquipped.Set("Cerberus", 3);
  Item item;
  item.health = 25;
  item.power = 14;
  item.plusSkill = 1;
  item.plusSkillType = "fire";
  item.set_name = "Cerberus";
  std::tie(item.mod_skill1, item.mod_type1, item.mod_amount1) = std::tuple("Kick", "stun", 15);
  std::tie(item.mod_skill2, item.mod_type2, item.mod_amount2) = std::tuple("Bolt", "instances", 1);

  const std::string text = ItemStatsText(item, user, texts);
  EXPECT_THAT(WithoutTags(text), AllOf(HasSubstr("+25 Health (max)\n"), HasSubstr("+14% Power\n"),
                                       HasSubstr("(2 " + texts.equipped), HasSubstr("+1.5'' "),
                                       HasSubstr("+1 " + texts.instance + "\n")));
  EXPECT_THAT(text, AllOf(HasSubstr("=yellow>Kick<"), HasSubstr("=#9A9A9A>Bolt<"),
                          HasSubstr("=green>[2/7]"), HasSubstr("=#9A9A9A>[4/7]")));
  EXPECT_EQ(ItemTooltip::CalculateAbilityValue("Faster Projectiles", 3), "30");
  EXPECT_EQ(SetBonuses("No such set", 1, texts), "");
}

TEST_F(SheetWording, AModIsCutByCharactersAndShowsItsTiersRange) {
  SkillRules blizzard("Blizzard");
  blizzard.SkillVariables(nullptr);
  const auto word = [&](const char* kind, float amount, int tier, int limit = -1) {
    const ModData mod{.tier = tier, .amount = amount, .chosen = kind};
    return WithoutTags(GetModDetails(mod, blizzard, texts, 80, "grey", limit));
  };
  EXPECT_EQ(word("cooldown", 0.07f, 2), "+7% CD Reduction\n(5% - 10%)");
  EXPECT_EQ(word("cooldown", 0.07f, 4, 16), "+7% CD Reduction");
  EXPECT_EQ(word("cooldown", 0.07f, 0, 15), "+7% CD Reducti.");
  EXPECT_THAT(word("instances", 3, 1), HasSubstr("(2 - 4)"));
  EXPECT_EQ(word("nonsense", 3, 1), "");
}

TEST_F(SheetWording, APetTellsWhenItCanBreed) {
  const auto at = [&](int level) {
    PetData pet;
    pet.xp = PetData::GetXpForLevel(level);
    return WithoutTags(PetBreedingText(pet, texts));
  };
  EXPECT_EQ(at(1), WithoutTags(Fill(texts.canBreed, 2)));
  EXPECT_EQ(at(14), WithoutTags(Fill(texts.canBreed, 15)));
  EXPECT_EQ(at(15), WithoutTags(texts.noBreed));
}

}  // namespace
}  // namespace tharn
