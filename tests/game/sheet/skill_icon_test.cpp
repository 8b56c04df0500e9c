/*
 * Checks the numbers and tints that an icon shows for its skill, first on the sheet and then in a
 * fight. Skills come from the tile template, are changed through their fields and get their icon
 * from the CreateIcon routine. For a fight the icon is drawn the same way, then switched over with
 * inGame and refreshed by UpdateCD.
 */
#include "game/sheet/skill_icon.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/skills/skill.h"
#include "scenes/sheet/icons.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class SkillIconLook : public WorldTest {
 protected:
  // Drawn as the sheet draws it, `numItems` being the count of a placeholder.
  SkillIcon& Drawn(Skill& skill, int numItems = 1) {
    // The icon is read on the next line without a world step, so the routine must have made it by
    // the time StartRoutine returns.
    skill.StartRoutine(skill.CreateIcon({.numItems = numItems}));
    return *skill.icon;
  }
  Skill& Named(const char* name) {
    Skill& skill = Instantiate<Skill>(SkillTileTemplate());
    skill.Self().name = name;
    return skill;
  }
};

TEST_F(SkillIconLook, CountsLevelsAndModsOnTheSheet) {
  Skill& bonused = Named("Meteor");
  bonused.level = 3;
  bonused.mods.resize(2);
  const SkillIcon& icon = Drawn(bonused);
  // The level shows what it adds to the first, so 3 reads +2, while two mods read +2 by plain
  // count.
  EXPECT_EQ(icon.plusSkill->text, "+2");
  EXPECT_EQ(icon.modsCount->text, "+2");

  const SkillIcon& plain = Drawn(Named("Meteor"));
  EXPECT_EQ(plain.plusSkill->text, "");
  EXPECT_EQ(plain.modsCount->text, "");
}

TEST_F(SkillIconLook, APlaceholderCountsItsRewards) {
  const struct {
    int amount, numItems;
    const char* shown;
  } cases[] = {{3, 1, "3"}, {3, 4, "4"}, {1, 1, ""}, {0, 0, ""}};
  for (const auto& [amount, numItems, shown] : cases) {
    Skill& placeholder = Named("");
    placeholder.amount = amount;
    // The larger of the two counts is shown, 4 for an amount of 3 with 4 items, and a count of 1
    // or 0 stays blank.
    EXPECT_EQ(Drawn(placeholder, numItems).cd->text, shown) << amount << " " << numItems;
  }
}

// In a fight: seconds rounded up, and what casts itself nearly ready is hardly greyed.
TEST_F(SkillIconLook, ShowsTheCooldownInAFight) {
  const struct {
    float left;
    bool autocast;
    const char* shown;
    float tint;
  } cases[] = {{2.1f, false, "3", 0.35f},
               {0.4f, false, "1", 0.35f},
               {0.9f, true, "1", 0.8f},
               {1.5f, true, "2", 0.35f},
               {0, false, "", 1}};
  for (const auto& [left, autocast, shown, tint] : cases) {
    Skill& skill = Named("Meteor");
    SkillIcon& icon = Drawn(skill);
    // Copied before UpdateCD, which recolours the rim in some of the cases.
    const Color rim = icon.border->color;
    icon.inGame = true;
    skill.cooldown = 5;
    skill.coolingDown = left;
    skill.autocast = autocast;
    icon.UpdateCD(true);
    EXPECT_EQ(icon.cd->text, shown) << left;
    EXPECT_FLOAT_EQ(icon.icon->color.r, tint) << left;
    EXPECT_EQ(icon.hourglass->IsActive(), left > 0) << left;
    // The rim keeps its colour in two rows: the ready skill, and the autocast with 0.9 left.
    EXPECT_EQ(icon.border->color == rim, left == 0 || tint == 0.8f) << left;
  }
}

}  // namespace
}  // namespace tharn
