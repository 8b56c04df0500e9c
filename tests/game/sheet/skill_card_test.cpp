#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/tools.h"
#include "game/data/tools_gradients.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/mod_output.h"
#include "game/sheet/show_skill_details.h"
#include "game/skills/skill.h"
#include "scenes/kit/containers.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/icons.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::HasSubstr;

class SkillCardView : public WorldTest {
 protected:
  SkillCardView() {
    world.Make([&](Object& root) { card = BuildSkillCard(kit::PageCanvas(root, "Page")); });
    card->user = user;
  }

  Skill& Own(const char* name, int mastery, int slot, int mods = 0) {
    const ModData mod{.tier = 1, .amount = 0.05f, .chosen = "aoe"};
    user->equippedSkills = {{.slotEquipped = slot,
                             .mastery = mastery,
                             .skillName = name,
                             .mods = std::vector(mods, mod)}};
    auto& skill = Instantiate<Skill>(SkillTileTemplate());
    skill.Self().name = name;
    skill.belongsToUser = true;
    skill.SkillVariables(user.get(), {.updateValues = true});
    skill.UpdateValues(user.get());
    skill.BuildDescription();
    return skill;
  }

  std::vector<Ref<ModOutput>> ModLines() {
    world.Step();
    return card->modsList->FindAllInChildren<ModOutput>();
  }

  std::shared_ptr<UserData> user = std::make_shared<UserData>();
  Ref<ShowSkillDetails> card;
};

TEST_F(SkillCardView, AnUpgradeShowsTheOldValuesUnlessItIsReshaped) {
  Skill& skill = Own("Fireball", 3, 1);
  card->ShowDetails(skill, {.isSkillChoice = true});
  EXPECT_EQ(card->upgrade->PlainText(), "Rare Upgrade III");
  EXPECT_THAT(card->mainStat.value->text, HasSubstr("<color=#04AEFF>"));
  EXPECT_THAT(card->mainStat.before->text, HasSubstr("("));
  EXPECT_FALSE(card->mods->IsActive());
  EXPECT_FALSE(card->aoe.row->IsActive());

  card->ShowDetails(skill, {.isSkillChoice = true, .reshaped = true});
  EXPECT_THAT(card->mainStat.value->text, testing::Not(HasSubstr("<color=")));
  EXPECT_EQ(card->mainStat.before->text, "");

  card->ShowDetails(Own("Fireball", 99, 1), {.withAnim = true, .isSkillChoice = true});
  EXPECT_THAT(card->upgrade->PlainText(), HasSubstr(Texts::Instance().astrine + "+"));
}

// The rarity word runs out at Astrine, and any mastery beyond it adds a "+".
TEST_F(SkillCardView, AnUpgradeIsNamedByItsRarity) {
  for (const auto& [mastery, header] : std::vector<std::pair<int, std::string>>{
           {2, "Uncommon Upgrade II"}, {7, "Astrine Upgrade VII"}, {8, "Astrine+ Upgrade VIII"}}) {
    Skill& skill = Own("Fireball", mastery, 1);
    card->ShowDetails(skill, {.isSkillChoice = true});
    EXPECT_EQ(card->upgrade->PlainText(), header);
    skill.Self().Destroy();
  }
}

// A skill new to the player marks what its mastery brings, but it had no values before and none
// of its lines are news.
TEST_F(SkillCardView, ANewSkillMarksItsFiguresButNoOldValuesOrLines) {
  for (const bool isNew : {false, true}) {
    Skill& skill = Own("Fireball", 3, -1);
    skill.isNewSkill = isNew;
    card->ShowDetails(skill, {.isSkillChoice = true});
    EXPECT_EQ(card->upgrade->PlainText(), isNew ? "New Skill +2" : "Rare Upgrade III");
    EXPECT_THAT(card->mainStat.value->text, HasSubstr("<color=#04AEFF>")) << isNew;
    EXPECT_EQ(card->mainStat.before->text.empty(), isNew);
    EXPECT_EQ(card->description->text.find("<color=#04AEFF>") == std::string::npos, isNew);
    skill.Self().Destroy();
  }
}

// The short card of a novice lists no types but a drop's, and no range unless details are asked
// for.
TEST_F(SkillCardView, TheShortCardKeepsToTheEssentials) {
  const auto shown = [&](const char* name, bool detailed) {
    Use<Preferences>().SetString("DetailedSkills", detailed ? "true" : "false");
    Skill& skill = Own(name, 1, -1);
    skill.isNewSkill = true;
    card->ShowDetails(skill, {.isSkillChoice = true, .completelyHideDetails = true});
    const auto seen = std::pair(!card->types->text.empty(), card->range.row->IsActive());
    skill.Self().Destroy();
    return seen;
  };
  EXPECT_EQ(shown("Jump Attack", false), std::pair(false, false));
  EXPECT_EQ(shown("Jump Attack", true), std::pair(true, true));
  EXPECT_EQ(shown("Meteor", false), std::pair(true, false));
}

TEST_F(SkillCardView, AModOnOfferIsPreviewedWithAllTheFigures) {
  Skill& skill = Own("Meteor", 1, 1);
  const float cooldown = skill.cooldown;
  const ModData mod{.tier = 3, .amount = 0.15f, .chosen = "cooldown"};
  card->ShowDetails(skill, {.isSkillChoice = true, .modData = &mod});
  EXPECT_EQ(card->upgrade->PlainText(), "+15% CD Reduction\n(10% - 15%)");
  EXPECT_LT(skill.cooldown, cooldown);
  EXPECT_THAT(card->cd.value->text, HasSubstr("<color=purple>"));
  EXPECT_TRUE(card->castTime.row->IsActive() && card->aoe.row->IsActive());
}

TEST_F(SkillCardView, ListsEightModsAndOffersWhatTheGoldAllows) {
  user->itemMods.assign(6, {.tier = 2, .amount = 0.1f, .chosen = "power", .skill_name = "Meteor"});
  user->gold = 2000;
  card->ShowDetails(Own("Meteor", 1, 1, 3));
  ASSERT_EQ(ModLines().size(), 8u);
  EXPECT_FALSE(ModLines()[2]->reroll->isEnabled);
  EXPECT_FALSE(ModLines()[3]->reroll->IsActive());
  EXPECT_FALSE(card->buyNewMod->isEnabled);

  user->gold = 20000;
  card->ShowDetails(Own("Meteor", 1, 1, 3));
  EXPECT_TRUE(ModLines()[2]->reroll->isEnabled && card->buyNewMod->isEnabled);
  // The price reads in thousands, and goes to the server as a plain number.
  EXPECT_THAT(card->buyNewMod->title->text, HasSubstr(","));
  EXPECT_EQ(card->buyNewMod->variation2.find(','), std::string::npos);
  // The eighth mod's price, for exactly what it costs.
  user->gold = Prices::NextMod(7);
  card->ShowDetails(Own("Meteor", 1, 1, 7));
  EXPECT_TRUE(card->buyNewMod->IsActive() && card->buyNewMod->isEnabled);
  EXPECT_EQ(card->buyNewMod->variation2, std::to_string(user->gold));
  card->ShowDetails(Own("Meteor", 1, 1, 8));
  EXPECT_FALSE(card->buyNewMod->IsActive());
}

// Beside its icon, a skill cast on its own shows how long it really waits, in the colour of its
// kind of slot; a buff, which waits for no one, shows its plain cooldown.
TEST_F(SkillCardView, AnAutocastShowsTheCooldownItReallyWaits) {
  const struct {
    const char* name;
    int slot;
    const char* shown;
  } cases[] = {
      {"Bolt", 3, "<color=yellow>13''</color>"},
      {"Bolt", 6, "<color=orange>16.9''</color>"},
      {"Shield", 3, "10''"},
  };
  for (const auto& [name, slot, shown] : cases) {
    Skill& skill = Own(name, 1, slot);
    skill.autocast = true;
    skill.cooldown = 10;
    skill.castTime = 0.5f;
    card->ShowDetails(skill);
    EXPECT_EQ(card->cd.value->text, shown) << name << " " << slot;
    skill.Self().Destroy();
  }
}

// The figures beside the icon open with the colour of the slot, if any, and always close one: a
// cast time of nothing reads "-". Range and area take the slot's colour too, the cooldown of a slot
// that is not on the bar reads "- ".
TEST_F(SkillCardView, AFigureWearsItsSlotsColour) {
  Use<Preferences>().SetString("DetailedSkills", "true");
  const struct {
    int slot;
    const char *opened, *cd;
  } cases[] = {{1, "", nullptr},
               {11, "<color=yellow>", "<color=green>- </color>"},
               {12, "<color=orange>", "<color=green>- </color>"}};
  for (const auto& [slot, opened, cd] : cases) {
    Skill& skill = Own("Meteor", 1, slot);
    skill.castTime = 0;
    card->ShowDetails(skill);
    const std::string stat = opened + Tools::NiceNumberString(skill.damage, 10) + "</color>";
    const std::string area = Tools::NiceNumberString(skill.aoe, 10);
    EXPECT_EQ(card->mainStat.value->text, stat) << slot;
    EXPECT_EQ(card->range.value->text,
              opened + Tools::NiceNumberString(skill.range, 10) + "</color>")
        << slot;
    EXPECT_EQ(card->aoe.value->text, *opened ? opened + area + "</color>" : area) << slot;
    // Only the ultimate's cast time is coloured.
    EXPECT_EQ(card->castTime.value->text, (slot == 11 ? opened : "") + std::string("-</color>"))
        << slot;
    if (cd) EXPECT_EQ(card->cd.value->text, cd) << slot;
    skill.Self().Destroy();
  }
}

// A combo breaker's lines that stun, push or break are orange, in the skill's own lines too.
TEST_F(SkillCardView, ABreakersControlLinesAreOrange) {
  Skill& skill = Own("Kick", 1, 12);
  card->ShowDetails(skill);
  const auto orange = [](const std::string& line) { return line.starts_with("<color=orange>"); };
  EXPECT_GE(std::ranges::count_if(skill.descriptions, orange), 2);
  EXPECT_EQ(card->description->text, Join(skill.descriptions, "\n\n"));
  EXPECT_TRUE(std::ranges::any_of(skill.descriptions, [&](const std::string& line) {
    return orange(line) && line.find(Texts::Instance().knockback) != std::string::npos;
  }));
  // Shown again, as a tooltip is on every hover, the lines keep the one mark they have.
  const std::vector<std::string> once = skill.descriptions;
  card->ShowDetails(skill);
  EXPECT_EQ(skill.descriptions, once);
}

// A card's lines stand a blank line apart. Those of a plain offer of up to four lines show at full
// size; the longest, on a mod's card with every figure, shrink but still read; none leaves the
// card.
TEST_F(SkillCardView, EverySkillsLinesFitItsCard) {
  const ModData mod{.tier = 3, .amount = 0.25f, .chosen = "aoe"};
  for (const bool detailed : {false, true}) {
    Use<Preferences>().SetString("DetailedSkills", detailed ? "true" : "false");
    for (const std::string_view name : Cst::ALL_SKILLS_PLAYERS) {
      for (const int mastery : {1, 5}) {
        for (const ModData* offered : {static_cast<const ModData*>(nullptr), &mod}) {
          Skill& skill = Own(std::string(name).c_str(), mastery, -1);
          card->ShowDetails(skill, {.isSkillChoice = true, .modData = offered});
          world.Step();
          const Label& description = *card->description;
          const std::vector<std::string>& lines = skill.descriptions;
          const std::string where =
              fmt::format("{} {}{}{}", name, mastery, offered ? " mod" : "", detailed ? " +" : "");
          size_t gaps = 0;
          for (size_t at = 0; (at = description.text.find("\n\n", at)) != std::string::npos;
               at += 2)
            ++gaps;
          if (!lines.empty()) EXPECT_EQ(gaps + 1, lines.size()) << where;
          EXPECT_FALSE(description.Overflows()) << where;
          EXPECT_GT(description.ShrinkFactor(), 0.5f) << where;
          if (!offered && !detailed && lines.size() <= 4)
            EXPECT_EQ(description.ShrinkFactor(), 1) << where;
          skill.Self().Destroy();
        }
      }
    }
  }
}

// A mod line takes its tier's gradient, tiers outside 2 and 3 that of tier 1, and the reroll's
// question names the mod's first line alone, in the same colour.
TEST_F(SkillCardView, AModLineWearsItsTiersColours) {
  const std::string text = "+8% Damage\n<size=85%>(5% - 10%)</size>";
  for (const auto& [tier, color] : std::vector<std::pair<int, std::string>>{
           {0, "#5AFB50"}, {1, "#5AFB50"}, {2, "#04AEFF"}, {3, "purple"}, {4, "#5AFB50"}}) {
    ModOutput& line = Instantiate<ModOutput>(card->ModOutputPrefab);
    line.Output(text, 17, 2000, false, tier);
    EXPECT_EQ(line.title->gradient, Tools::CreateVertexGradient(color)) << tier;
    EXPECT_EQ(line.title->color, kWhite);
    EXPECT_EQ(line.reroll->variation4, "<color=" + color + ">+8% Damage</color>") << tier;
    EXPECT_EQ(std::tie(line.reroll->variation2, line.reroll->variation3), std::tie("2000", "17"));
    EXPECT_FALSE(line.reroll->isEnabled);

    ModOutput& lent = Instantiate<ModOutput>(card->ModOutputPrefab);
    lent.Output(text, tier);
    EXPECT_EQ(lent.title->gradient, Tools::CreateVertexGradient(color)) << tier;
    EXPECT_FALSE(lent.reroll->IsActive());
  }
}

}  // namespace
}  // namespace tharn
