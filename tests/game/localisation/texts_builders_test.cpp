/*
 * Checks the Texts methods that build a phrase from identifiers and numbers: item titles, medals,
 * skills, abilities and flavour lines. Each test gets a fresh World and the Texts living in it,
 * and relies on that starting in English. Tables pin down the word order and the limits, and the
 * last test shows what comes back for identifiers the texts don't know.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/world.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

class TextBuilders : public testing::Test {
 protected:
  World world_;
  // Must stay below world_, from which it is initialised.
  Texts& texts_ = world_.Use<Texts>();
};

// A rarity of -1 drops the rarity word and leaves "Pants", while -2 and 4 lie outside the range
// and give an empty title. A slot without a text of its own, like "cloak", is used as written.
TEST_F(TextBuilders, ItemTitleIsUniqueNameThenSetThenRarity) {
  const struct {
    const char* language;
    int rarity;
    const char *slot, *set, *unique, *title;
  } cases[] = {
      {"english", 3, "artifact", "Luci", "Prismatic Talisman", "Pure Sapphire"},
      {"english", 3, "weapon", "Luci", "Thunder Fury", "Thunder Fury"},
      {"english", 3, "helm", "Nimrod", "", "Helm of Nimrod"},
      {"english", 0, "", "Nimrod", "", "Nimrod set"},
      {"german", 0, "", "Nimrod", "", "Nimrod set"},
      {"french", 0, "", "Nimrod", "", "Set Nimrod"},
      {"english", 2, "boots", "", "", "Epic Boots"},
      {"german", 0, "shield", "", "", "Shield Uncommon"},
      {"english", -1, "pants", "", "", "Pants"},
      {"english", 3, "cloak", "", "", "Legendary cloak"},
      {"english", 4, "helm", "", "", ""},
      {"english", -2, "helm", "", "", ""},
  };
  for (const auto& [language, rarity, slot, set, unique, title] : cases) {
    // The words stay English, which leaves only the language's word order to see.
    texts_.language = language;
    EXPECT_EQ(texts_.itemsTitle(rarity, slot, set, unique), title);
  }
}

TEST_F(TextBuilders, MedalsChangeAtTheirThresholds) {
  const struct {
    int lowest, highest;
    const char* medal;
  } steps[] = {
      {0, 9, "<color=grey>Unimpressive</color>"}, {10, 29, "<color=grey>Well done</color>"},
      {30, 49, "<color=white>Uncommon</color>"},  {50, 69, "<color=#84F38D>Rare</color>"},
      {70, 79, "<color=#5AFB50>Epic</color>"},    {80, 89, "<color=#FF0080>Legendary</color>"},
      {90, 99, "<color=#FF0080>Heroic</color>"},  {100, INT_MAX, "<color=#FF0080>Astrine</color>"},
  };
  // Testing both ends of each step catches a threshold that is off by one in either direction.
  for (const auto& [lowest, highest, medal] : steps) {
    EXPECT_EQ(texts_.RatingToMedal(lowest), medal);
    EXPECT_EQ(texts_.RatingToMedal(highest), medal);
  }
  // The fourth argument is added to the rating before the medal is chosen: 9 + 1 = 10 reaches
  // "Well done". The sum must also hold at INT_MAX without wrapping round to a low medal.
  EXPECT_EQ(texts_.RatingToMedal(9, false, false, 1), "Well done");
  EXPECT_EQ(texts_.RatingToMedal(INT_MAX, false, false, 10), "Astrine");
  // 60 + 10 = 70 is Epic, and the third argument asks for the bare colour, overriding the second,
  // which asks for tags.
  EXPECT_EQ(texts_.RatingToMedal(60, true, true, 10), "#5AFB50");
}

// The failure is decided on the rating alone, before the bonus: -1 with 50 added would otherwise
// be 49 and read "Uncommon". In the other direction, 0 with a bonus of -1 is still a medal.
TEST_F(TextBuilders, OnlyARatingOfMinusOneIsAFailure) {
  EXPECT_EQ(texts_.RatingToMedal(-1, true, false, 50),
            "<color=grey><color=grey>You fail this tharn</color></color>");
  EXPECT_EQ(texts_.RatingToMedal(-1, false, false, 50), "You fail this tharn");
  EXPECT_EQ(texts_.RatingToMedal(-1, false, true), "grey");
  EXPECT_EQ(texts_.RatingToMedal(0, false, false, -1), "Unimpressive");
}

TEST_F(TextBuilders, WordKnownIdentifiersAndSurviveUnknownOnes) {
  EXPECT_EQ(texts_.skillTitle("Bloody Bite"), "Steal Life");
  EXPECT_EQ(texts_.skillTitle("Blink"), "Blink");
  EXPECT_EQ(texts_.skillType("drop"), "Delay");
  EXPECT_EQ(texts_.skillType("attack"), "attack");
  EXPECT_EQ(texts_.AbilityName("Stun Resist"), "Stun Resist");
  // This ability's wording surrounds its value, so it has no separate name, and Ability inserts
  // the value as given, tags included.
  EXPECT_EQ(texts_.AbilityName("Stronger Magic Crits"), "");
  EXPECT_EQ(texts_.Ability("Stronger Magic Crits", "<b>5</b>"),
            "Your Magic Skills' crits are <b>5</b>% stronger");
  EXPECT_EQ(texts_.Ability("Flight", "5"), "");
  EXPECT_EQ(texts_.itemsFlavor("Ethereal Weave"), "Lighter than air.");
  EXPECT_EQ(texts_.itemsFlavor("Rubyred Heart"), "");
  // Shop articles and option titles may come from the server, or be newer than the texts.
  EXPECT_EQ(texts_.shopTitle["Skin Token"], "Character Slot");
  EXPECT_EQ(texts_.shopTitle["Golden Goose"], "Golden Goose");
  EXPECT_EQ(texts_.optionsLabels["Dance on wins"], "Dance on wins");
}

}  // namespace
}  // namespace tharn
