/*
 * Presses, drags and types on the kit's widgets as a player would, then checks what they show and
 * report. The fixture builds a camera, a page canvas and a panel, and buttons made through Counter
 * add to one shared click count, which tells a press that landed from one that was swallowed. Tap
 * looks its target up and throws DriverError if a player could not reach it, whereas TapAt presses
 * a bare point, so a test can also see what a blocked press does.
 */
#include "scenes/kit/kit.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class KitTest : public WorldTest {
 protected:
  void ExpectRefusal(const Target& target, const std::string& reason) {
    EXPECT_THAT([&] { player.Tap(target); }, ThrowsMessage<DriverError>(HasSubstr(reason)));
  }
  PushButton& Counter(Object& parent, const kit::ButtonOptions& options) {
    PushButton& button = kit::Button(parent, options);
    button.clicked.Connect([this] { ++clicks; });
    return button;
  }

  // Members are initialised in the order of declaration, so root must come before page and page
  // before panel.
  Object& camera = world.AddCamera();
  Object& root = world.NewObject("Root");
  Object& page = kit::Canvas(root, "Page", kit::Layer::Page);
  Object& panel = kit::Panel(page, {.size = kit::Size::Dialog});
  int clicks = 0;
};

TEST_F(KitTest, ACanvasHoldsToTheScreensEdgesUnderAnyCameraAndParent) {
  const PushButton& corner = Counter(page, {.text = "Corner", .pin = Anchor::BottomRight});
  camera.SetPosition({-5.4f, 27.2f, -37});
  root.SetLocalScale(3);
  for (const float halfHeight : {5.5f, 29.f}) {
    for (const Screen screen : {Screen{1024, 768}, Screen{1280, 720}, Screen{2520, 1080}}) {
      Use<Screen>() = screen;
      Camera::Main()->halfHeight = halfHeight;
      // A ratio that matches none of the three screens, so a canvas that trusted the camera's
      // width instead of the screen's would miss the edges.
      Camera::Main()->halfWidth = halfHeight * 2.154f;
      player.Tap("Corner");
      const Rect bounds = Camera::Main()->ScreenFromWorld().Bounds(corner.Get<Box>()->Bounds());
      EXPECT_NEAR(bounds.max.x, screen.width, 0.5f);
      EXPECT_NEAR(bounds.min.y, 0, 0.5f);
      // The tighter side sets the scale. At 1024x768 the width gives 48.7 pixels a unit against
      // 69.8 from the height, so the button is 39 high; at 2520x1080 the height decides, with
      // 98.2.
      EXPECT_NEAR(bounds.Height(), 0.8f * std::min(screen.height / 11.f, screen.width / 21.02f),
                  0.5f);
    }
  }
  EXPECT_EQ(clicks, 6);
}

TEST_F(KitTest, TheDriverRefusesWhatAPlayerCouldNotPress) {
  // Bears the same text as the button, so a tap on "Play" has to pick the one that can be pressed.
  kit::Title(panel, "Play");
  PushButton& play = Counter(panel, {.text = "Play"});
  Counter(page, {.text = "Far", .pin = {Anchor::Center, {40, 0}}});
  Object& modal = kit::Modal(root, "Question");

  player.Tap("Play");
  ExpectRefusal("Far", "off the screen");
  modal.SetActive(true);
  ExpectRefusal("Play", "covered by Root/Question");
  // The modal must swallow this press, as the disabled button must the later one; the final count
  // of 1 is the first tap alone.
  player.TapAt(play.Position().XY());
  modal.SetActive(false);
  play.interactable = false;
  ExpectRefusal("Play", "disabled");
  player.TapAt(play.Position().XY());
  panel.SetActive(false);
  ExpectRefusal("Play", "not shown");
  EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, ABoundLabelFollowsTheLanguageUntilCodeTakesItOver) {
  const Label& bound = kit::Text(panel, [](const Texts& texts) { return texts.language; });
  Label& taken = kit::Text(panel, &Texts::shop);
  EXPECT_EQ(taken.text, Texts::Instance().shop);
  // Writing the text from code ends the binding, so the language change below leaves this label
  // alone.
  taken.text = "Sold out";
  Texts::Instance().ChangeLanguage("french");
  EXPECT_EQ(bound.text, "french");
  EXPECT_EQ(taken.text, "Sold out");
}

TEST_F(KitTest, ATooltipStaysOnTheScreenAndLetsThePointerThrough) {
  Counter(page, {.text = "Below", .pin = Anchor::TopLeft});
  Object& tooltip = kit::Tooltip(panel);
  kit::Paragraph(tooltip, "One\nTwo\nThree");
  tooltip.SetActive(true);
  // Far beyond the top left corner, so the tooltip has to be pushed back into view, over the
  // button there, and still let the tap through.
  tooltip.SetPosition({-30, 30});
  player.Tap("Below");
  EXPECT_TRUE(Camera::Main()->VisibleArea().Contains(tooltip.Get<Box>()->Bounds()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, AListScrollsByWheelDragAndBarWithoutClickingItsRows) {
  Object& list = kit::Scroll(panel, {.size = Extent{kFill, 4}});
  for (int row = 0; row < 20; ++row) Counter(list, {.text = std::to_string(row)});
  const ScrollView& view = *list.FindInParents<ScrollView>();
  ExpectRefusal("5", "out of view");

  // Dragging by two rows scrolls by 2, and the press that began on row 3 must not count as a
  // click.
  player.Drag("3", "1").Wait(0.5f);
  EXPECT_NEAR(view.Offset(), 2, 0.05f);
  EXPECT_EQ(clicks, 0);
  player.Wheel(view.Self(), 50);
  EXPECT_EQ(view.Offset(), 0);
  player.DragBetween(view.bar->knob->Position().XY(), {0, -5}).Tap("19");
  player.ScrollTo("9").Tap("9");
  EXPECT_EQ(clicks, 2);

  // The list was scrolled down, so its offset has to shrink with the content or the single new row
  // would be out of reach.
  list.DestroyChildren();
  Counter(list, {.text = "Only"});
  player.Wait(0.1f).Tap("Only");
  EXPECT_FALSE(view.bar->IsShown());
}

TEST_F(KitTest, ADropdownReportsChangesAndAPressElsewhereOnlyClosesIt) {
  const PushButton& other = Counter(page, {.text = "Other", .pin = Anchor::Top});
  Dropdown& dropdown = kit::Dropdown(page, {.size = {4, 0.7f}, .pin = Anchor::Bottom});
  for (int option = 0; option < 30; ++option)
    dropdown.options.push_back("Option " + std::to_string(option));
  std::vector<int> changes;
  dropdown.changed.Connect([&](int index) { changes.push_back(index); });

  // The second choice changes nothing and is not reported. SetValue(99) is then held to the last
  // of 30 options, which gives 25 and 29.
  player.Choose(dropdown, "Option 25").Choose(dropdown, "Option 25");
  EXPECT_THAT(player.Texts(), testing::UnorderedElementsAre("Other", "Option 25"));
  dropdown.SetValue(99);
  EXPECT_THAT(changes, ElementsAre(25, 29));

  player.Tap(dropdown).TapAt(other.Position().XY());
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_EQ(clicks, 0);
}

TEST_F(KitTest, TogglesAndSlidersReportWhatThePlayerAndCodeChange) {
  Toggle& toggle = kit::Toggle(panel, "Named");
  Slider& slider = kit::Slider(panel);
  slider.maximum = 10;
  slider.step = 1;
  std::vector<float> heard;
  toggle.changed.Connect([&](bool on) { heard.push_back(on ? 100 : -100); });
  slider.changed.Connect([&](float value) { heard.push_back(value); });

  // A tap on the slider hits its middle, 5 of 10. Of the calls below, the repeated SetOn(false)
  // stays silent and 12 is cut to 10.
  player.Tap("Named").Tap(slider);
  toggle.SetOn(false);
  toggle.SetOn(false);
  slider.SetValue(12);
  EXPECT_THAT(heard, ElementsAre(100, 5, -100, 10));
}

TEST_F(KitTest, AFormIsFilledInWithTabAndReturn) {
  TextField& name = kit::TextField(panel, {.placeholder = "Name", .characterLimit = 6});
  TextField& password = kit::TextField(panel, {.masked = true});
  std::vector<std::string> events;
  name.editEnded.Connect([&](const std::string& text) { events.push_back("left " + text); });
  password.submitted.Connect([&](const std::string& text) { events.push_back("sent " + text); });

  // The limit counts characters, not bytes: five before the line break, which is dropped, then the
  // 1 as the sixth. The tag is kept as plain text.
  player.Type("Name", "<b>Жé\n12345").Press(KeyCode::Tab).Type("päss");
  EXPECT_THAT(player.Texts(), ElementsAre("<b>Жé1", "••••"));
  player.Press(KeyCode::A, KeyCode::LeftControl).Press(KeyCode::C, KeyCode::LeftControl);
  EXPECT_EQ(Use<Input>().clipboard, "");

  EXPECT_FALSE((player.Hold(KeyCode::Q), Use<Input>().KeyDown(KeyCode::Q)));
  // Return submits and gives up the focus, so the same key that the field kept to itself a moment
  // ago now reaches the game.
  player.Release(KeyCode::Q).Press(KeyCode::Return).Hold(KeyCode::Q);
  EXPECT_TRUE(Use<Input>().KeyDown(KeyCode::Q));
  EXPECT_THAT(events, ElementsAre("left <b>Жé1", "sent päss"));
}

TEST_F(KitTest, AFieldEditsByWordTakesComposedTextAndKeepsItsCaretInView) {
  TextField& field = kit::TextField(panel);
  Input& input = Use<Input>();
  // Deleting the last word leaves "one two " with its space. That is selected, cut and pasted
  // twice, hence the doubled text.
  player.Type(field, "one two three").Press(KeyCode::Backspace, KeyCode::LeftControl);
  player.Press(KeyCode::Home, KeyCode::LeftShift).Press(KeyCode::X, KeyCode::LeftControl);
  player.Press(KeyCode::V, KeyCode::LeftControl).Press(KeyCode::V, KeyCode::LeftControl);
  EXPECT_EQ(field.Text(), "one two one two ");

  input.Compose("にほん");
  // During composition Backspace belongs to the input method, so the field's own text must stay
  // whole.
  EXPECT_TRUE(player.Press(KeyCode::Backspace).Sees("two にほん"));
  player.Type("日本");
  EXPECT_EQ(field.Text(), "one two one two 日本");

  for (const bool wrap : {false, true}) {
    TextField& crowded = kit::TextField(panel, {.size = {4, 1.2f}, .wrap = wrap});
    player.Type(crowded,
                "Far more words than a little field such as this one could ever show at once");
    EXPECT_TRUE(crowded.view->Bounds().Contains(crowded.caret->Position().XY()));
    player.Press(KeyCode::Home);
    EXPECT_TRUE(crowded.view->Bounds().Contains(crowded.caret->Position().XY()));
  }
  player.TapAt({9, 0});
  EXPECT_FALSE(input.textCaret);
}

}  // namespace
}  // namespace tharn
