/*
 * Checks the text lines of a skill's card: which properties are listed, in what order and wording,
 * and which are left out for offers, short cards and detailed ones. A skill gets its values first,
 * then BuildDescription turns them into lines with the loaded English texts and a CardStyle. One
 * group of tests uses skills from the table, another a skill filled in by hand, and the last
 * compares the values before and after an upgrade.
 */
#include "game/skills/skill_description.h"

#include <gmock/gmock.h>

#include "game/data/user_data.h"
#include "game/localisation/text_file.h"
#include "game/settings.h"

namespace tharn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SkillCard : public testing::Test {
 protected:
  SkillCard() { user.UpdateFields(false); }

  // The style's isSkillChoice goes to UpdateValues as well as to the card, so that the numbers and
  // the wording describe the same kind of offer.
  std::vector<std::string> Lines(std::string_view name, int mastery, const CardStyle& style = {}) {
    SkillRules skill(name, mastery);
    skill.SkillVariables(&user);
    skill.UpdateValues(&user, style.isSkillChoice);
    return BuildDescription(skill, texts, style);
  }

  const TextKeys texts = LoadTexts("english", GameSettings{});
  UserData user;
};

TEST_F(SkillCard, ListsPropertiesAndMergesWhatIsBroken) {
  // ElementsAre demands the whole card in this order, so a line too many fails as well. Both
  // things that Shield breaks share one line.
  EXPECT_THAT(Lines("Shield", 5),
              ElementsAre("<b>Blocks</b> 9 Physical Damage", "<b>Breaks</b> Knockbacks, Stuns"));
  EXPECT_THAT(Lines("Ice Pike", 6),
              ElementsAre("+15% Damage per meter traveled", "<b>Piercing</b> 3",
                          "<b>Knockback</b> 0.4''", "<b>Slow</b> 50% during 2''"));
  // The hit count is written as a number until it has no limit, which is shown as ∞.
  EXPECT_THAT(Lines("Lightning Wall", 1), Contains("<b>Can hit 3 times</b>"));
  EXPECT_THAT(Lines("Lightning Wall", 10), Contains("<b>Can hit ∞ times</b>"));
  EXPECT_THAT(Lines("Vortex", 3),
              ElementsAre(texts.explodesAtTheEnd + " (150% " + texts.power + ")", "<b>Piercing</b>",
                          "<b>Stun</b> 0.8''"));
}

TEST_F(SkillCard, OnlyAPlainOfferSaysWhatTheNumbersShow) {
  EXPECT_THAT(Lines("Frost Nova", 4, {.isSkillChoice = true}),
              testing::IsSupersetOf({"Bigger Area", "<b>Instant</b>"}));
  // Outside an offer the area and instant lines are gone, because the card's numbers already show
  // them.
  EXPECT_THAT(Lines("Frost Nova", 4), ElementsAre("Hits around you", HasSubstr("Slow")));
  EXPECT_THAT(Lines("Fireball", 4, {.isSkillChoice = true}),
              ElementsAre("Bigger Range II", "<b>Piercing</b> 4"));
}

TEST_F(SkillCard, ShortCardsDropDetailsAndDetailedOnesAddDecimals) {
  EXPECT_THAT(Lines("Arctic Mist", 1, {.completelyHideDetails = true}),
              ElementsAre("<b>Hits every</b> 0.8''"));
  // Asking for details overrides hiding them: the duration returns, with its decimal.
  EXPECT_THAT(Lines("Arctic Mist", 1, {.completelyHideDetails = true, .detailed = true}),
              Contains("<b>Lasts</b> 3.5''"));
  EXPECT_THAT(Lines("Jump Attack", 1), Not(Contains("Dodges projectiles")));
  EXPECT_THAT(Lines("Jump Attack", 1, {.showsMod = true}), Contains("Dodges projectiles"));
}

// A skill that cannot cast itself says so, except Teleport; a short card leaves that out too.
TEST_F(SkillCard, SaysWhenItCannotCastItself) {
  // The line is compared as a whole, so the closing tags must stand in exactly this order.
  const std::string line = "<b><color=grey>" + texts.noAutocast + "</b></color>";
  EXPECT_THAT(Lines("Grapple", 1), Contains(line));
  EXPECT_THAT(Lines("Dodge", 1), Contains(line));
  EXPECT_THAT(Lines("Teleport", 1), Not(Contains(line)));
  EXPECT_THAT(Lines("Grapple", 1, {.completelyHideDetails = true}), Not(Contains(line)));
  EXPECT_THAT(Lines("Grapple", 1, {.completelyHideDetails = true, .detailed = true}),
              Contains(line));
}

// A skill whose final values are set by hand, so that every line can be told apart.
SkillRules Tough() {
  // Neither SkillVariables nor UpdateValues runs on this skill, since they would work out the
  // final values anew over the ones set here.
  SkillRules skill("Tough");
  skill.types = {"attack", "projectile"};
  // With an explosion at the end the card says only "Piercing", without the 5 set below, as it
  // does for Vortex.
  skill.travelingEnd = "explode";
  skill.finalMaxPierce = 5;
  skill.instant = true;
  // 12.5 percent, which the card shows as 12%.
  skill.finalLifesteal = 0.125f;
  // Stun time is counted in tenths of a second: 20 is shown as 2''.
  skill.stunTime = 20;
  skill.imuneKB = skill.imuneStun = true;
  skill.breaksSlow = true;
  return skill;
}

TEST_F(SkillCard, MergedLinesComeLastAndShortCardsKeepWhatMatters) {
  // The same skill in three styles. "Instant" appears only on the offer, and the short card drops
  // the stun and the immunities but keeps piercing, lifesteal and what is broken.
  const struct {
    CardStyle style;
    std::vector<std::string> lines;
  } cases[] = {
      {{},
       {"<b>Piercing</b>", "<b>Lifesteal</b> 12%", "<b>Stun</b> 2''",
        "<b>imune</b> Knockbacks, Stuns", "<b>Breaks</b> Slows"}},
      {{.isSkillChoice = true},
       {"<b>Piercing</b>", "<b>Instant</b>", "<b>Lifesteal</b> 12%", "<b>Stun</b> 2''",
        "<b>imune</b> Knockbacks, Stuns", "<b>Breaks</b> Slows"}},
      {{.completelyHideDetails = true},
       {"<b>Piercing</b>", "<b>Lifesteal</b> 12%", "<b>Breaks</b> Slows"}},
  };
  for (const auto& [style, lines] : cases) {
    EXPECT_EQ(BuildDescription(Tough(), texts, style), lines);
  }

  SkillRules weak = Tough();
  // 1.9 is only 0.19 of a second, too short to be listed.
  weak.stunTime = 1.9f;
  // The closing tag belongs to the search: the immunity line still contains "Stuns", and a search
  // for "Stun" alone would find it.
  EXPECT_THAT(BuildDescription(weak, texts), Not(Contains(HasSubstr("Stun</b>"))));
}

// A missing word would be found in every line, and so would empty the card.
TEST_F(SkillCard, AMissingWordRemovesNothing) {
  // The fixture's texts are const, so the word is removed from a copy.
  TextKeys lacking = texts;
  lacking.biggerArea.clear();
  EXPECT_THAT(BuildDescription(Tough(), lacking), Contains("<b>Lifesteal</b> 12%"));
}

TEST_F(SkillCard, ComparesAMasteryStepOrAMod) {
  const SkillRules skill("Fireball", 2);
  // The skill passed in already has the new mastery: "before" is mastery 1 with 6 damage, "after"
  // is mastery 2 with 6 + 1.2 = 7.2.
  const auto upgrade = Tools::BeforeAfterLevelup(skill, user, nullptr, texts, false, {});
  EXPECT_THAT(upgrade.Keys(), ElementsAre("range", "damage", "description0", "description1"));
  EXPECT_EQ(upgrade.At("damage").before, "6");
  EXPECT_EQ(upgrade.At("damage").after, "7.2");

  const ModData mod{.amount = 0.25f, .chosen = "cooldown"};
  const auto modded = Tools::BeforeAfterLevelup(skill, user, &mod, texts, false, {});
  // With a mod the mastery step is left out and only the value that the mod changes is compared.
  EXPECT_THAT(modded.Keys(), ElementsAre("cooldown"));
  EXPECT_EQ(modded.At("cooldown").after, "3");
}

}  // namespace
}  // namespace tharn
