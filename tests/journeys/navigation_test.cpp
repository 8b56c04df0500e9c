// The menu's frame: its entries, scene buttons, play blocks and the confirmation popup.
#include <gmock/gmock.h>

#include <mutex>

#include "base/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/main_menu.h"
#include "game/menu/max_characters.h"
#include "game/menu/menu_camera.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play.h"
#include "game/menu/pages.h"
#include "game/online/button_loading.h"
#include "game/online/login_manager.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/menu_frame.h"
#include "support/game/party.h"

namespace tharn {
namespace {

// The lines that the log hears while it exists, the server's threads' among them.
class HeardLines {
 public:
  // Hands out a copy taken under the lock, so a test can go through the lines while other threads
  // go on logging.
  std::vector<std::string> Lines() {
    const std::scoped_lock lock(mutex_);
    return lines_;
  }

 private:
  // Declared before the listener, so the mutex and the list exist when the first line arrives, and
  // outlive the listener when members are destroyed in reverse order.
  std::mutex mutex_;
  std::vector<std::string> lines_;
  // The callback holds this object's address, so the object has to stay where it was built. Each
  // line is copied into a string of its own, because a string_view does not keep its text alive.
  Log::Listener listener_{[this](Log::Level, std::string_view line) {
    const std::scoped_lock lock(mutex_);
    lines_.emplace_back(line);
  }};
};

struct Navigation : testing::Test {
  Pages& Hub() { return *player.Session().pages; }
  Object& Overlay() { return kit::Canvas(Hub().Self(), "Overlay", kit::Layer::Window); }

  // Names come in the order of page_list. The tests match them with ElementsAre, which also fails
  // on a second page left open, not just on a missing one.
  std::vector<std::string> ShownPages() {
    std::vector<std::string> names;
    for (const Ref<Page>& page : Hub().page_list) {
      if (page->IsShown()) names.push_back(page->Name());
    }
    return names;
  }

  // A scene without a hub, with one button that leads back to the menu.
  void TapAwayFromTheMenu(const kit::ButtonOptions& options) {
    // The options are captured by value, so the scene's builder does not depend on the caller's
    // argument still being there.
    player.world.AddScene({"away", [options](Object& root) {
                             BuildMenuCamera(root);
                             kit::Button<OnClick>(kit::Canvas(root, "Hud", kit::Layer::Hud),
                                                  options);
                           }});
    player.world.LoadScene("away");
    // The button is found by its action's name, as the callers give it no text. The wait for the
    // menu follows because the tap itself sets off the change of scene.
    player.WaitToTap(options.action).Tap(options.action);
    player.WaitForMenu().Wait(0.1f);
  }

  // The player's initialiser calls the party, so the party has to be declared first.
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
};

TEST_F(Navigation, EachEntryOpensItsPageAlone) {
  EXPECT_THAT(ShownPages(), testing::ElementsAre("ShowPlayer"));
  // Entry i of kMenuEntries belongs to button i of the main menu, so the two have to keep the same
  // order. std::ssize is signed, which lets the countdown end below 0; an unsigned index would
  // wrap around instead.
  for (int index = std::ssize(kMenuEntries) - 1; index >= 0; --index) {
    const Ref<ButtonMenu> entry = Hub().mainMenu->buttons[index];
    player.Tap(entry);
    EXPECT_THAT(ShownPages(), testing::ElementsAre(kMenuEntries[index].page));
    // The entry of the page that is already open cannot be tapped a second time.
    EXPECT_FALSE(player.CanTap(entry));
  }
}

TEST_F(Navigation, AButtonInAnotherSceneOpensItsPageInAWorkingMenu) {
  // Listening has to start before the tap, since lines logged earlier are not heard.
  HeardLines log;
  TapAwayFromTheMenu({.action = "GoToPage", .variation = "Game Modes", .variation2 = "5"});
  EXPECT_THAT(ShownPages(), testing::ElementsAre("Game Modes"));
  const Ref<Page_Play> modes = player.Find<Page_Play>();
  EXPECT_TRUE(modes->gameModesList[Page_Play::kDraft]->IsShown());
  // The page was opened by name and not through an entry of the menu, so no entry counts as the
  // current one.
  EXPECT_EQ(Hub().mainMenu->currentShownPageIndex, -1);
  EXPECT_THAT(log.Lines(),
              testing::IsSupersetOf({"Trying to open page Game Modes", "Opening page Game Modes"}));

  // An ordinary entry still works after such an opening, and leaving the page hides the draft list
  // that the button had brought up.
  player.Tap(Hub().mainMenu->buttons[1]);
  EXPECT_FALSE(modes->gameModesList[Page_Play::kDraft]->IsShown());

  // The request to open a page is spent once: a later load of the menu starts on its usual page
  // again.
  player.world.LoadScene("menu");
  player.WaitForMenu();
  EXPECT_THAT(ShownPages(), testing::ElementsAre("ShowPlayer"));
}

// The button stays behind with its scene, so the rest is up to the session.
TEST_F(Navigation, ADraftButtonInAnotherSceneStartsTheDraftFromItsPage) {
  HeardLines log;
  TapAwayFromTheMenu({.action = "MoveAndStartDraft"});
  // The request goes out some time after the menu is back, so it is waited for. The count at the
  // end of the test then makes sure that the draft was asked for just once.
  player.WaitUntil([&] { return !player.web.SentTo("draft_new").empty(); });
  EXPECT_THAT(log.Lines(), testing::IsSupersetOf({"Waiting load of pages",
                                                  "No draft user found, so starting new draft"}));
  EXPECT_THAT(ShownPages(), testing::ElementsAre("Game Modes"));
  EXPECT_TRUE(player.Find<Page_Play>()->gameModesList[Page_Play::kDraft]->IsShown());
  EXPECT_EQ(player.web.SentTo("draft_new").size(), 1u);
}

TEST_F(Navigation, TheMenuShowsItsWholeWidthOnAnyScreenAndStaysTurnedOnceAsked) {
  Screen& screen = player.world.Use<Screen>();
  const Camera& camera = *player.Find<MenuCamera>()->Get<Camera>();
  // Half the height that is seen: a narrow screen sees more of it, a wide one no less.
  const std::tuple<int, int, float> screens[] = {
      {2340, 1080, 5.5f}, {1600, 1200, 7.884f}, {1280, 720, 5.913f}};
  // Half the width seen is the half height times width / height: 7.884 x 4/3 and 5.913 x 16/9 both
  // give 10.512. At 2340x1080 that width would leave a half height of only 4.85, so the lower
  // bound of 5.5 holds and more width is seen.
  for (const auto& [width, height, seen] : screens) {
    screen.width = width;
    screen.height = height;
    EXPECT_NEAR(camera.VisibleSize().y / 2, seen, 0.002f) << width << "x" << height;
  }

  player.Tap(kit::Button<OnClick>(Overlay(), {.action = "FlipScreen"}));
  player.Wait(0.1f);
  EXPECT_EQ(player.world.Use<Preferences>().GetString("RotateScreen"), "true");
  // Loading the scene anew shows that the turn is taken from the stored preference. The camera is
  // looked up again afterwards, because the earlier reference belongs to the scene that was left.
  player.world.LoadScene("menu");
  player.WaitForMenu();
  EXPECT_EQ(player.Find<MenuCamera>()->Self().Rotation(), 180);
}

TEST_F(Navigation, AnActionRunsInAPauseButNotOnceItsButtonIsDisabled) {
  auto& button = kit::Button<OnClick>(Overlay(), {.action = "Unpause"});
  SetTimeScale(0);
  // The press is delivered directly and the button disabled before any time passes. The action
  // must therefore not run at the moment of the press, and must look at the button again before it
  // does.
  button.OnPointerPress();
  button.Disable();
  player.Wait(0.1f);
  EXPECT_EQ(TimeScale(), 0);
  button.Enable();
  // Time still stands at 0 here, so an action that waited for scaled time would never run.
  player.Tap(button);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(Navigation, PlayButtonsWaitForTheLastReasonToGo) {
  auto& start = kit::Button<OnClick>(Overlay(), {.text = "Onward"});
  start.Self().Add<ButtonLoading>();
  // Being in this list is what puts the button under BlockPlay and UnblockPlay.
  Hub().playButtons.emplace_back(start);

  BlockPlay("Dead");
  // A reason given twice is held once: the single UnblockPlay("Dead") below is enough to lift it.
  BlockPlay("Dead");
  BlockPlay("WaitingForFriend");
  player.Wait(0.1f);
  // WaitingForFriend decides the caption although Dead came first. With only Dead left it reads
  // "Loading..", and the button's own text returns when no reason remains.
  EXPECT_EQ(start.title->text, "Waiting..");
  UnblockPlay("WaitingForFriend");
  player.Wait(0.1f);
  EXPECT_EQ(start.title->text, "Loading..");
  EXPECT_FALSE(player.CanTap(start));
  UnblockPlay("Dead");
  player.WaitToTap("Onward");
}

TEST_F(Navigation, AQuestionIsModalAndItsActionsNeedTheGold) {
  ConfirmationPopup& popup = *ConfirmationPopup::Instance();
  int bought = 0;
  const ConfirmationPopup::Choices choices{{"Take it", [&] { ++bought; }}, {"Leave it", {}}};
  player.User().gold = 500;

  // The last argument is the price. At 501 a player with 500 is one short, which bars "Take it"
  // but not the answer without an action; at exactly 500 the purchase goes through.
  popup.Output("Buy?", nullptr, choices, 0, 501);
  player.WaitToTap("Leave it");
  EXPECT_FALSE(player.CanTap("Take it"));
  EXPECT_FALSE(player.CanTap("Options"));

  popup.Output("Buy?", nullptr, choices, 0, 500);
  player.WaitToTap("Take it").Tap("Take it").Tap("Leave it").WaitToTap("Options");
  EXPECT_EQ(bought, 1);
}

// A gold purchase asks first, at the price that the button's digits make, and not the poor.
TEST_F(Navigation, AGoldPurchaseAsksAtThePriceOfItsDigits) {
  HeardLines log;
  ConfirmationPopup& popup = *ConfirmationPopup::Instance();
  player.User().gold = 1499;
  // Neither item is known to the item table, as the log lines below show, yet the question is
  // still put. The second case has a wording of its own, with the skill's name in place of the
  // item's.
  const struct {
    std::string item, skill, question, variation4;
  } cases[] = {
      {"Moonstone", "", "Buy Moonstone for 1,500 gold ?", "Reroll "},
      {"RerollSkillMod", "Fireball", "Reroll Fireball ? (1,500 Gold)", "Reroll Fireball"},
  };
  for (const auto& [item, skill, question, variation4] : cases) {
    // The digits of variation2 are joined and the rest is dropped: "1 5 gold 0 x0" gives 1, 5, 0,
    // 0, so 1500. The player's 1499 is one short, and the confirm button shows but cannot be
    // tapped.
    auto& button = kit::Button<OnClick>(Overlay(), {.text = "Buy " + item,
                                                    .action = "BuyItemWithGold",
                                                    .variation = item,
                                                    .variation2 = "1 5 gold 0 x0"});
    button.variation3 = "7";
    button.variation4 = skill;
    player.WaitToTap(button).Tap(button).WaitToTap(popup.close);
    EXPECT_EQ(popup.description->text, question);
    EXPECT_EQ(popup.variation, item);
    EXPECT_EQ(popup.variation2, "gold");
    EXPECT_EQ(popup.variation3, "7");
    // The prefix "Reroll " is put before the skill whatever the item is, so an empty skill leaves
    // the prefix alone with its trailing space.
    EXPECT_EQ(popup.variation4, variation4);
    EXPECT_TRUE(player.Sees(Texts::Instance().confirm));
    EXPECT_FALSE(player.CanTap(Texts::Instance().confirm));
    EXPECT_THAT(log.Lines(),
                testing::IsSupersetOf({"Trying to buy " + item + " with 1 5 gold 0 x0 gold",
                                       "Item " + item + " not found in Cst.itemNamedToIndex"}));
    // The question is modal, so it has to be closed before the next case's button can be reached.
    player.Tap(popup.close);
  }
}

// A question without a picture leaves no frame of the last one, and one with no answers has
// only the panel's own close button.
TEST_F(Navigation, AQuestionDrawsOnlyWhatItIsGiven) {
  ConfirmationPopup& popup = *ConfirmationPopup::Instance();
  const Sprite* picture = SkinLoader::Instance().Front("Lila");
  // Without a picture the check of the border below would prove nothing, so the test stops here.
  ASSERT_TRUE(picture);
  // An empty list of choices is not the same as no list: this one gives no buttons, while the call
  // below that leaves the argument out gets one close button. A bare {} would mean no list.
  popup.Output("Pictured", picture, ConfirmationPopup::Choices{});
  player.WaitToTap(popup.close);
  EXPECT_TRUE(popup.border->IsShown());
  EXPECT_THAT(popup.buttonListZone->Children(), testing::IsEmpty());

  popup.Output("Plain");
  player.Wait(0.1f);
  EXPECT_FALSE(popup.border->IsShown());
  EXPECT_EQ(popup.description->align, Align::Center);
  EXPECT_EQ(popup.buttonListZone->Children().size(), 1u);
  player.Tap(Texts::Instance().close).Wait(0.1f);
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(Navigation, AQuestionsTimerDoesNotCloseTheNextOne) {
  ConfirmationPopup& popup = *ConfirmationPopup::Instance();
  popup.Output("Brief", nullptr, std::nullopt, 1);
  player.Wait(1.1f);
  EXPECT_FALSE(popup.IsOpen());

  popup.Output("Brief", nullptr, std::nullopt, 1);
  // The second question replaces the first while its one second is still running. The wait of 2
  // goes well past that moment, and the load in between shows that the popup outlasts its scene
  // and is not doubled by the new one.
  popup.Output("Lasting");
  player.world.LoadScene("menu");
  player.Wait(2);
  EXPECT_TRUE(player.Sees("Lasting"));
  EXPECT_EQ(FindAllInScene<ConfirmationPopup>().size(), 1u);
}

TEST_F(Navigation, ALimitedFieldTakesBackWhatIsTooLong) {
  TextField& field = kit::TextField(Overlay());
  field.Self().Add<MaxCharacters>();
  // One place is left after the accented letters. The emoji is a single code point but two UTF-16
  // units, and it is refused where the "a" below still fits, so the limit does not count code
  // points. The "b" then finds the field full.
  player.WaitToTap(field).Type(field, "ééééééééééé").Type("😀");
  EXPECT_EQ(field.Text(), "ééééééééééé");
  player.Type("a").Type("b");
  EXPECT_EQ(field.Text(), "éééééééééééa");
}

}  // namespace
}  // namespace tharn
