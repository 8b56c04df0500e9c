/*
 * Checks buttons, checkboxes, message popups and the banner by tapping them as a player would. The
 * fixture builds one page with a lockable "Buy" button, which the popup test also uses to see
 * whether the page beneath is blocked. Timed behaviour is pinned by waiting to just before and
 * just after the moment it is due.
 */
#include <gmock/gmock.h>

#include "game/data/cst_looks.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/messages.h"
#include "support/world_test.h"

namespace tharn {
namespace {

// Counts when the deferred call runs, not at the press, so a press that is cancelled in between
// leaves no count.
struct CountingButton : Abutton {
  void OnPointerPress() override {
    CallLater("Act", 0, [this] { ++actions; });
  }

  int actions = 0;
};

class WidgetsTest : public WorldTest {
 protected:
  WidgetsTest() { world.AddCamera(); }

  Object& root = world.NewObject("Root");
  Object& panel = kit::Panel(kit::Canvas(root, "Page", kit::Layer::Page));
  CountingButton& button = kit::Button<CountingButton>(panel, {.text = "Buy", .lock = true});
};

TEST_F(WidgetsTest, OnlyAnEnabledButtonActs) {
  player.Tap("Buy");
  // The spot is kept because later taps must land there even when the button takes no press.
  const Vec2 place = button.Position().XY();

  button.Selected();
  player.TapAt(place);
  EXPECT_TRUE(button.isEnabled);
  EXPECT_EQ(button.title->gradient->topLeft, Cst::SELECTED_GRADIENT.topLeft);

  // This press queues an action, but disabling comes before it runs. The count stays at 1, from
  // the first tap.
  button.OnPointerPress();
  button.Disable(true);
  player.TapAt(place);
  EXPECT_EQ(button.actions, 1);
  EXPECT_EQ(button.Get<Image>()->color, (Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_TRUE(button.thisLock->IsShown());
  button.Disable();
  EXPECT_EQ(button.thisLock->FindInChildren<Image>()->color, kWhite);

  // Enable puts originalTitle back on the label, which is how the next tap finds the button.
  button.originalTitle = "Buy again";
  button.Enable();
  player.Tap("Buy again");
  EXPECT_EQ(button.actions, 2);
  EXPECT_FALSE(button.thisLock->IsShown());
}

TEST_F(WidgetsTest, AButtonDisabledBeforeItIsFirstShownGetsItsOwnColourBack) {
  // A yellow image gets yellow back, while a fully clear one comes back white.
  for (const auto& [own, expected] : {std::pair{kYellow, kYellow}, {kClear, kWhite}}) {
    auto& late = kit::Button<Abutton>(panel, {.hidden = true});
    late.Get<Image>()->color = own;
    late.Disable();
    late.SetActive(true);
    world.Run(0.1f);
    EXPECT_FALSE(late.isEnabled);
    late.Enable();
    EXPECT_EQ(late.Get<Image>()->color, expected);
  }
}

TEST_F(WidgetsTest, AButtonMayIgnorePressesForAWhileAfterItAppears) {
  button.delayedActivateCollider = 1;
  const auto reappear = [&] {
    button.SetActive(false);
    button.SetActive(true);
  };
  reappear();
  EXPECT_FALSE(player.Wait(0.8f).CanTap("Buy"));
  EXPECT_TRUE(player.Wait(0.3f).CanTap("Buy"));
  reappear();
  // Disabled during the delay, the button must stay dead after the 1 s has run out.
  button.Disable();
  EXPECT_FALSE(player.Wait(2).CanTap("Buy"));
}

TEST_F(WidgetsTest, ACheckedBoxTakesNoPress) {
  Acheckbox& box = kit::Option(panel, "Yes");
  // Enabled means checked here, so unlike a button the box can be pressed only while disabled.
  box.Enable();
  EXPECT_FALSE(player.CanTap(box));
  box.Disable();
  EXPECT_TRUE(player.CanTap(box));
}

TEST_F(WidgetsTest, MessagesPileUpAndBlockThePageUntilTheFirstTimerOrClose) {
  MainText& popup = kit::MessagePopup(root);
  popup.Output("First");
  player.Wait(3);
  // The 60 s do not extend the popup: it closes between 4.8 and 5.1 s after "First".
  popup.Output("Second", 60);
  EXPECT_EQ(popup.messageText->text, "First\nSecond\n");
  EXPECT_FALSE(player.Wait(1.8f).CanTap("Buy"));
  EXPECT_TRUE(player.Wait(0.3f).CanTap("Buy"));

  popup.Output("Third");
  player.Tap(Texts::Instance().close).Tap("Buy");
  // The text holds this message alone, and the popup offers the update but no way to close it.
  popup.VersionMismatch();
  EXPECT_EQ(popup.messageText->text, Texts::Instance().newVersionAvailable + "\n");
  EXPECT_TRUE(player.CanTap(Texts::Instance().update));
  EXPECT_FALSE(player.CanTap(Texts::Instance().close));
}

TEST_F(WidgetsTest, TheBannerGoesWhenItsFirstMessageIsDue) {
  GlobalText& banner = kit::Banner(root);
  banner.ShowMessage("Wave 1");
  player.Wait(2);
  // The second message does not restart the clock: the banner goes about 3 s after "Wave 1".
  banner.ShowMessage("Wave 2");
  EXPECT_TRUE(player.Wait(0.9f).Sees("Wave 2"));
  EXPECT_FALSE(player.Wait(0.2f).Sees("Wave"));
}

}  // namespace
}  // namespace tharn
