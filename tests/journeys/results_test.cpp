// How the results sit on a screen wider than the game was drawn for.
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/ui/box.h"
#include "game/data/cst.h"
#include "game/data/pet_data.h"
#include "game/data/prices.h"
#include "game/data/reward_records.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/searching_box.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/placing.h"
#include "game/sheet/show_player.h"
#include "game/sheet/skill_slot.h"
#include "journeys/stage_journey.h"
#include "server/rules/item_rolls.h"
#include "server/storage/database.h"

namespace tharn {
namespace {

// Brings up the results on screens of several shapes or with chosen rewards, then checks where
// things stand and which words they carry. Positions are compared as rectangles from AreaOf,
// against the camera's visible area and against each other. Screen size, gold and rewards are set
// before the battle is entered, so the results are built with them. Checks that concern several
// panels run in the callback of WalkResults, while the panel in question is open. The last test
// builds its own Party for each case, as the language has to be set before a player exists.
class Results : public StageJourney {};

TEST_F(Results, OnAWideScreenThePanelsStayUnderTheOutcomeAndTheSummaryKeepsTogether) {
  Gamer& ada = Champion("Ada", 7);
  ada.world.Use<Screen>() = {2400, 1080};
  // The map has its three graded lines under the track.
  ChangeRewards(ada, [](UserRewards& rewards) {
    rewards.tharnDetails = GradedTharn();
    rewards.gainedStars = 1;
  });
  {
    // The pilot lasts as long as this block: it plays the battle and is gone before the test walks
    // through the results itself.
    const Autopilot pilot(ada);
    TapIntoBattle(ada, "tharn");
    WaitForResults(ada);
  }
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const std::vector<std::string> panels = WalkResults(ada, [&](const std::string& name) {
    // Both areas are measured anew for each panel, since the callback runs while that one is on
    // the screen.
    const Rect view = Camera::Main()->VisibleArea();
    const Rect outcome = AreaOf(*screen.outcome->Self().Parent());
    // The summary has a rule of its own: the sheet and the skills beside it must stand less than 1
    // apart, with equal margins outside them. In a view from -10 to 10, a sheet starting at -6
    // asks for skills ending at 6.
    if (name == "Summary") {
      const Rect sheet = AreaOf(screen.showPlayer->Self());
      const Rect side = AreaOf(*screen.showSkills);
      EXPECT_LT(side.min.x - sheet.max.x, 1);
      EXPECT_NEAR(sheet.min.x - view.min.x, view.max.x - side.max.x, 0.1f);
      return;
    }
    const Ref<Object> step = screen.Self().Child(name);
    if (!step) return;  // a choice of cards, a screen of its own
    for (const Object* panel : step->Children()) {
      // Children that are switched off or have no Box take no part in the layout and are passed
      // over.
      if (!panel->IsActive() || !panel->Get<Box>()) continue;
      EXPECT_TRUE(view.Contains(AreaOf(*panel))) << name;
      EXPECT_FALSE(AreaOf(*panel).Overlaps(outcome)) << name;
    }
  });
  // Makes sure that the walk really went from the map to the summary, as the checks above run only
  // for panels that were visited.
  EXPECT_EQ(panels.front(), "Map");
  EXPECT_EQ(panels.back(), "Summary");
}

// The loot arrives with a flash in its tray, which leaves the tip under it to be read.
TEST_F(Results, TheLootsFlashLeavesTheTipToBeRead) {
  Gamer& ada = Champion("Ada", 6);
  // The gold is there to bring a tip: a lone helm has no remark of its own, but a player with
  // enough gold is pointed to the mods.
  seed::Gold(party.Storage(), ada.User().main_id, 4200);
  ChangeRewards(ada, [&](UserRewards& rewards) {
    rewards.gold = 340;
    rewards.loots = {seed::Equipment(party.Storage(), ada.User().main_id, "helm", 30)};
  });
  TapIntoBattle(ada.Refresh(), "tharn");
  DecideBattle(ada, true);
  WalkResultsTo(ada, "Loot");
  ada.Wait(0.5f);
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const Label& tip = *screen.lootDialog;
  // Without a tip, or without images in the flash, the loop below would have nothing to prove, so
  // both are required first.
  ASSERT_FALSE(tip.PlainText().empty());
  const std::vector<Ref<Image>> flash = screen.lootFlash->FindAllInChildren<Image>();
  ASSERT_FALSE(flash.empty());
  for (const Ref<Image>& light : flash) {
    const Rect drawn = light->Bounds();
    const Vec2 read = AreaOf(tip.Self()).Center();
    // A light may reach over the tip as long as a clip cuts it off there. The point tested is the
    // centre of the tip, and the image's path names the culprit.
    if (drawn.Contains(read)) EXPECT_TRUE(IsClipped(light->Self(), read)) << light->Self().Path();
  }
}

// A search for players may be started on the results, and its bar leaves the outcome and every
// panel in sight, on each screen.
TEST_F(Results, ASearchForPlayersKeepsClearOfTheOutcomeAndThePanels) {
  // The shapes run from 4:3 at 1024x768 through 16:9 to 20:9 at 2400x1080. The widths differ, so
  // they also serve to give each player a name of their own.
  for (const Screen size : {Screen{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}}) {
    Gamer& ada = Champion(Fill("Ada{0}", size.width), 7);
    ada.world.Use<Screen>() = size;
    TapIntoBattle(ada, "tharn");
    DecideBattle(ada, true);
    const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
    // The search box is switched on by hand, so its bar stands there without a search having been
    // started through the menu.
    SearchingBox& search = *ada.Find<SearchingBox>(Search::All);
    search.SetActive(true);
    ada.Wait(0.1f);
    // The bar has no field of its own here and is reached as the parent of its cancel button.
    const Object& bar = *search.cancelButton->Self().Parent();
    WalkResults(ada, [&](const std::string& name) {
      const World::Scope scope(ada.world);
      const Rect shown = AreaOf(bar);
      std::vector<const Object*> kept{&screen.outcome->Self()};
      // On the summary the sheet and the skills take the place of the outcome in the list; on the
      // other panels the outcome stays and the step's active boxes join it.
      if (name == "Summary") kept = {&screen.showPlayer->Self(), &*screen.showSkills};
      if (const Ref<Object> step = screen.Self().Child(name)) {
        for (const Object* panel : step->Children()) {
          if (panel->IsActive() && panel->Get<Box>()) kept.push_back(panel);
        }
      }
      EXPECT_TRUE(Camera::Main()->VisibleArea().Contains(shown)) << size.width << " " << name;
      for (const Object* other : kept) {
        // What is not on show cannot be covered, so it does not count.
        if (!other->IsShown()) continue;
        EXPECT_FALSE(shown.Overlaps(AreaOf(*other))) << size.width << " " << other->Path();
      }
    });
  }
}

// Once another build is bought, a word on builds comes beside their buttons, and leaves the stats,
// the buttons and the equipment in sight, on each screen.
TEST_F(Results, TheWordOnABoughtBuildLeavesTheSheetInSight) {
  for (const Screen size : {Screen{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}}) {
    Gamer& ada = Champion(Fill("Ada{0}", size.width), Cst::LAST_THARN - 1);
    ada.world.Use<Screen>() = size;
    // Pays for the build bought below; the account is refreshed before the battle so that the game
    // knows of the gold.
    seed::Gold(party.Storage(), ada.User().main_id, 30'000);
    TapIntoBattle(ada.Refresh(), "tharn");
    DecideBattle(ada, true);
    WalkResults(ada);
    const Texts& texts = Texts::Instance();
    // The purchase asks for confirmation, so the test waits until that button can be tapped before
    // going on.
    ada.Tap(Target("Buy").In("Alternate Build")).WaitToTap(texts.confirm).Tap(texts.confirm);
    const ShowPlayer& sheet = *ada.Find<ShowPlayer>();
    // The word appears after the purchase has gone through, and is given a moment more before it
    // is measured.
    ada.WaitUntil([&] { return sheet.switchBuildsExplanation->IsShown(); }).Wait(0.2f);

    const World::Scope scope(ada.world);
    const Rect word = AreaOf(*sheet.switchBuildsExplanation);
    EXPECT_TRUE(Camera::Main()->VisibleArea().Contains(word)) << size.width;
    std::vector<const Object*> kept;
    for (const Ref<Label>& stat : {sheet.health, sheet.power, sheet.castSpeed, sheet.moveSpeed,
                                   sheet.range, sheet.aoe, sheet.betterLoots}) {
      // The label's parent is kept clear, not just the label, so that whatever stands beside the
      // figure is covered by the check too.
      kept.push_back(stat->Self().Parent().Get());
    }
    for (const Ref<OnClick>& button : sheet.selectBuildButtons) kept.push_back(&button->Self());
    for (const Ref<ItemIcon>& icon : sheet.Self().FindAllInChildren<ItemIcon>()) {
      // Of the item icons only the fixed ones count, each with the parent it sits in; the word may
      // lie over the others.
      if (icon->isFixed) kept.push_back(icon->Self().Parent().Get());
    }
    for (const Ref<SkillSlot>& slot : sheet.Self().FindAllInChildren<SkillSlot>()) {
      kept.push_back(&slot->Self());
    }
    for (const Object* other : kept) {
      EXPECT_FALSE(word.Overlaps(AreaOf(*other))) << size.width << " " << other->Path();
    }
  }
}

// The loot tray gives one hint, the first that applies: an egg before a potion, and the mod shop
// only to a player who has the gold for a first mod and has never bought one.
TEST_F(Results, TheLootTrayGivesTheFirstHintThatApplies) {
  Item egg;
  egg.slot = "pet";
  const Item potion = server::MakeConsumable("Skill Reset Potion");
  // One row for each outcome. The potion stands before the egg in the first, so the egg must win
  // by its kind and not by its place. The hint is a plain function, to be called later with the
  // player's own texts.
  const struct {
    const char* what;
    std::vector<Item> loots;
    int boughtMod;
    std::string (*hint)(const Texts&);
  } kCases[] = {
      {"PotionAndEgg", {potion, egg}, 0, [](const Texts& t) { return t.amazingYouFoundEgg; }},
      {"Potion", {potion}, 0, [](const Texts& t) { return t.haveAPotion; }},
      {"Gold", {}, 0, [](const Texts& t) { return Fill(t.lookForMod, Cst::modPrices[0]); }},
      {"ModBought", {}, 1, [](const Texts&) { return std::string(); }},
  };
  for (const auto& game : kCases) {
    SCOPED_TRACE(game.what);
    Gamer& ada = Champion(game.what, 6);
    // The same gold goes to each case, so the egg and the potion are also shown to come before the
    // mod hint, which would apply there as well.
    seed::Gold(party.Storage(), ada.User().main_id, 4200);
    // Whether a mod was ever bought is kept in the preferences, so it is set there, in the
    // player's world, before the battle.
    ada.Do([&] { Use<Preferences>().SetInt("hasBoughtMod", game.boughtMod); });
    ChangeRewards(ada, [&](UserRewards& rewards) {
      rewards.gold = 340;
      rewards.loots = game.loots;
    });
    TapIntoBattle(ada.Refresh(), "tharn");
    DecideBattle(ada, true);
    WalkResultsTo(ada, "Loot");
    const std::string hint =
        ada.Do([&] { return std::string(Trim(game.hint(Texts::Instance()))); });
    const Label& dialog = *StageOf(ada)->endStageScreen->lootDialog;
    EXPECT_EQ(dialog.text, hint);
    // Without a hint the label's parent is switched off as well, so no empty box remains in the
    // tray.
    EXPECT_EQ(dialog.Self().Parent()->IsActive(), !hint.empty());
    party.Quit(ada);
  }
}

// Each piece of a pet's news stands apart; of a pet that learnt a skill and bettered another, the
// results tell only the new one.
TEST_F(Results, APetsNewsKeepsItsPiecesApart) {
  Gamer& ada = Champion("Ada", 7);
  // The pet is stored and the account refreshed before the gains are set; they exist only in this
  // copy, which the rewards carry as news.
  PetData medusa = seed::Pet(party.Storage(), ada.User().main_id, "Medusa", 3, 0);
  ada.Refresh();
  medusa.xp_gained = 120;
  medusa.levelup = medusa.breed_gained = 1;
  medusa.newSkill = "Fireball";
  // Meteor and its mastery are given so that something could be told of them; the text expected
  // below names Fireball alone.
  medusa.upgradedSkill = "Meteor";
  medusa.upgradedSkillMastery = 2;
  ChangeRewards(ada, [&](UserRewards& rewards) {
    rewards.tharnDetails = GradedTharn();
    rewards.pets = {medusa};
  });
  {
    const Autopilot pilot(ada);
    TapIntoBattle(ada, "tharn");
    WaitForResults(ada);
  }
  WalkResultsTo(ada, "Pets");
  // The whole text is compared, so a blank line too many or too few between the pieces fails as
  // much as a wrong word.
  EXPECT_EQ(StageOf(ada)->endStageScreen->petsDialog->text,
            "Medusa leveled up\n\nIt learned <color=green>Fireball</color>.\n\n"
            "It is able to <color=orange><b>breed with another Pet</b></color> now");
}

// Japanese and German have the longest words, and Thai a name that takes two lines beside a short
// one; the amount beside each takes the room it needs.
TEST(ResultsLayout, TheLootPanelsGainsKeepTheirWordsNearFullSizeAndStandLevel) {
  // Three languages on three screens make nine games, each with its own party; the label built
  // from them tells which one failed.
  for (const char* language : {"Japanese", "German", "Thai"}) {
    for (const Screen size : {Screen{1280, 720}, {1024, 768}, {2400, 1080}}) {
      const std::string where = fmt::format("{} {}x{}", language, size.width, size.height);
      // The language and the size are set while the world is being prepared, before any player or
      // panel is made with them.
      Party party({.prepare = [&](World& world) {
        world.Use<Device>().language = language;
        world.Use<Screen>() = size;
      }});
      // The callback is given the new player's id and fills the storage for it as part of making
      // the player.
      Gamer& ada = party.NewPlayer("Ada", {.endow = [&](int id) {
                                      seed::Tharns(party.Storage(), id, 6);
                                      seed::Strong(party.Storage(), id);
                                    }});
      // Gold and feed are both gained, so that the two panels stand side by side and can be
      // compared.
      ChangeRewards(ada, [&](UserRewards& rewards) {
        rewards.gold = 340;
        rewards.feedGain = 2;
      });
      TapIntoBattle(ada.Refresh(), "tharn");
      DecideBattle(ada, true);
      WalkResultsTo(ada, "Loot");
      ada.Wait(1.7f);
      const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
      for (const Label* amount : {&*screen.goldAmount, &*screen.feedAmount}) {
        const Ref<Label> name = amount->Self().Parent()->Child("Text")->Get<Label>();
        // The name is the child "Text" beside the amount. A factor of 1 is full size, so a name
        // drawn at 0.95 passes and one squeezed to 0.85 does not.
        EXPECT_GT(name->ShrinkFactor(), 0.9f) << where << " " << name->PlainText();
      }
      // The panels are compared, not their texts: a name on two lines must not make its panel
      // taller or lower than the neighbour's.
      const Rect gold = AreaOf(*screen.goldAmount->Self().Parent());
      const Rect food = AreaOf(*screen.feedAmount->Self().Parent());
      EXPECT_NEAR(gold.min.y, food.min.y, 1e-3f) << where;
      EXPECT_NEAR(gold.max.y, food.max.y, 1e-3f) << where;
      // Looks over the texts in the player's world as a whole, so a badly set one outside these
      // two panels fails the case too.
      ada.Do([&] { EXPECT_THAT(BadlySetTexts(), testing::ElementsAre()) << where; });
    }
  }
}

}  // namespace
}  // namespace tharn
