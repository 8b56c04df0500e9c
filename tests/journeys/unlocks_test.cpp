// What the results announce once a level or a run has opened something new, and where the
// announcement leads.
#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "journeys/stage_journey.h"
#include "support/game/results_walk.h"

namespace tharn {
namespace {

class Unlocks : public StageJourney {};

// The level that opens drafts says so once on a device, and its button begins one at once.
TEST_F(Unlocks, TheLevelThatOpensDraftsAnnouncesThemAndItsButtonBeginsOne) {
  Gamer& ada = Champion("Ada", 53);
  EXPECT_EQ(TapIntoBattle(ada, "tharn").tier, 54);
  DecideBattle(ada, true);
  ASSERT_EQ(WalkResultsTo(ada, "Unlocks").back(), "Unlocks");

  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  EXPECT_TRUE(HasText(screen.unlockedTitle->text, Fill(Texts::Instance().unlockedDraft1, 3)));
  EXPECT_TRUE(screen.draftTickets->IsShown());
  ada.WaitToTap(screen.unlockedGameMode).Tap(screen.unlockedGameMode);
  ada.WaitUntil([&] {
    const Ref<ShowDraftChoices> window = ada.Find<ShowDraftChoices>();
    return ada.Scene() == "menu" && window && ada.Find<DraftChoiceSelector>();
  });
  EXPECT_EQ(ada.Do([] { return Use<Preferences>().GetInt("UnlockedDraft"); }), 1);
}

// A run that takes a character past the level of every mode announces them all at once; the last
// one stays on the panel, and its button starts that game.
TEST_F(Unlocks, ARunPastEveryModeEndsOnTheArenaAndItsButtonStartsOne) {
  Gamer& ada = Champion("Ada");
  TapIntoBattle(ada, "survivor");
  DecideBattle(ada, true);
  ASSERT_EQ(WalkResultsTo(ada, "Unlocks").back(), "Unlocks");

  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  EXPECT_TRUE(HasText(screen.unlockedTitle->text, Texts::Instance().unlockedArena1));
  for (const char* mode : {"Draft", "Survival", "Worldboss", "Competitive", "Arena"}) {
    EXPECT_EQ(ada.Do([&] { return Use<Preferences>().GetInt(std::string("Unlocked") + mode); }), 1)
        << mode;
  }
  ada.WaitToTap(screen.unlockedGameMode).Tap(screen.unlockedGameMode);
  party.RunUntil([&] { return StageOf(ada) && StageOf(ada)->IsMode("arena"); }, 30);
}

// A lost level shows the tip on moving by pointing, but only the first time on a device.
TEST_F(Unlocks, TheFirstLostLevelOnADeviceShowsThePointerTip) {
  Gamer& ada = Weakling("Ada", 0);
  for (const bool isFirst : {true, false}) {
    SCOPED_TRACE(isFirst);
    TapIntoBattle(ada, "tharn");
    DecideBattle(ada, false);
    std::string tip;
    WalkToMenu(ada, [&](const std::string& panel) {
      if (panel == "Unlocks") tip = StageOf(ada)->endStageScreen->unlockedTitle->text;
    });
    EXPECT_EQ(tip, isFirst ? Texts::Instance().didYouKnowPointer : "");
  }
  EXPECT_EQ(ada.Do([] { return Use<Preferences>().GetInt("MobilePointerShown"); }), 1);
}

}  // namespace
}  // namespace tharn
