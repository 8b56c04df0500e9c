// The kit's widgets in all their states, and the hard cases of text.
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/messages.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// Builds the bar for its looks: one tab is selected, one disabled and the other four enabled. No
// page hangs on any of them.
void BuildMenuBar(Object& root) {
  Object& canvas = kit::Canvas(root, "Menu", kit::Layer::Menu);
  Object& bar = kit::Row(canvas, {.size = Extent{kFill, kit::kMenuBarHeight},
                                  .pin = Anchor::Top,
                                  .surface = kit::Surface::TopBar,
                                  .gap = 0});
  // The captions are pointers to members of Texts, not strings, so a tab names which text it shows
  // and leaves the wording to the language.
  const auto tab = [&](const kit::Caption& text) -> Abutton& {
    return kit::Button<Abutton>(bar,
                                {.text = text, .size = kit::Size::Full, .style = kit::Style::Tab});
  };
  tab(&Texts::inventory).Selected();
  tab(&Texts::gameModes).Enable();
  tab(&Texts::friends).Enable();
  tab(&Texts::shop).Enable();
  tab(&Texts::market).Disable();
  tab(&Texts::options).Enable();
}

// Sets the styles and states of a button side by side. The captions double as names for the
// driver: "Hovered" is an ordinary button until the stop moves the pointer over it.
void BuildButtons(Object& page) {
  Object& panel = kit::Panel(page, {.size = kit::Size::Full, .gap = kit::Space::Tight});
  kit::Title(panel, "Buttons");
  kit::Divider(panel);
  kit::CloseButton(panel);
  kit::Button(panel,
              {.text = &Texts::start, .size = kit::Size::BigButton, .style = kit::Style::Primary});

  Object& grid = kit::Grid(panel, {.gap = kit::Space::Tight, .columns = 2});
  // The options are taken by value, so the size can be set here for the whole grid; a size given
  // by a caller would be overwritten.
  const auto button = [&](kit::ButtonOptions options) -> Abutton& {
    options.size = kit::Size::WideButton;
    return kit::Button<Abutton>(grid, options);
  };
  button({.text = "Normal"});
  button({.text = "Hovered"});
  button({.text = "Selected"}).Selected();
  button({.text = "Locked", .lock = true}).Disable(true);
  button({.text = "2,500", .gold = true});
  button({.text = &Texts::delete_, .style = kit::Style::Danger});

  Object& paging = kit::Row(panel);
  kit::Button(paging, {.icon = "kit/left"});
  kit::Button(paging, {.text = "Small", .size = kit::Size::SmallButton});
  kit::Button(paging, {.icon = "kit/right"}).interactable = false;

  Object& slots = kit::Row(panel, {.surface = kit::Surface::Inset, .gap = kit::Space::Tight});
  for (const char* sprite : {"skill/Fireball", "skill/Frost Nova", "skill/Bolt", ""}) {
    kit::Picture(kit::Stack(slots, {.size = kit::Size::Slot, .surface = kit::Surface::Slot}),
                 sprite, {.size = kit::Size::Full});
  }
  // The returned image is the filled part of the bar, and 0.62 matches the 620 of 1,000 written
  // over it. The note hangs on the image's parent, beside the fill and not inside it.
  Image& bar = kit::Bar(panel, {.color = kit::Palette::Health});
  bar.fill = 0.62f;
  kit::Note(*bar.Self().Parent(), "620 / 1,000", {.color = kWhite, .outlined = true});
}

void BuildInputs(Object& page) {
  Object& panel = kit::Panel(page, {.size = kit::Size::Full});
  kit::Title(panel, "Inputs");
  kit::Divider(panel);
  kit::TextField(panel, {.placeholder = &Texts::chooseName, .name = "Name"});
  kit::TextField(panel, {.masked = true}).SetText("open sesame");
  // Values count from 0, so 2 picks "Laminex". The stop later taps that caption to open the list,
  // so the two must change together.
  kit::Dropdown(panel, {.options = {"Cerberus", "Glacius", "Laminex", "Luci", "Medusa", "Minos",
                                    "Nimrod", "Phlegyas", "Scutarius", "Vulpyro"}})
      .SetValue(2);
  Object& choices = kit::Row(panel, {.gap = 0});
  kit::Toggle(choices, &Texts::special).SetOn(true);
  kit::Spacer(choices);
  kit::Option(choices, "Yes").Enable();
  kit::Option(choices, "No");
  kit::Slider(panel).SetValue(0.7f);

  Object& list = kit::Scroll(panel, {.surface = kit::Surface::Inset, .gap = kit::Space::Hair});
  // Ranks start at 1, which keeps the division valid. It drops fractions: rank 1 gets 90,000, rank
  // 7 gets 12,857 and rank 12 gets 7,500.
  for (int rank = 1; rank <= 12; ++rank) {
    kit::Stat(kit::Row(list, {.surface = kit::Surface::Stripe}), Fill("Rank {0}", rank),
              WithThousands(90'000 / rank, Use<Device>().digits));
  }
}

// Gathers what is hard to lay out: large banner text, a gradient, broken markup, several scripts
// and a line too long for its box.
void BuildTexts(Object& page) {
  Object& column = kit::Column(page, {.size = kit::Size::Full});
  Object& banner = kit::Row(column, {.surface = kit::Surface::Banner});
  kit::Display(banner, "Victory");

  Object& card = kit::Card(column, {.gap = kit::Space::Tight});
  kit::Heading(card, "Four corners", {.color = kWhite}).gradient = {
      kYellow, kRed, kit::Palette::Good, kit::Palette::Arcane};
  // The bold tag closes inside the colour that was opened within it, and the last closing tag has
  // no partner. The text has to survive both.
  kit::Paragraph(card,
                 "<b>Bold <color=orange>crossed</b> with a colour</color>, <u>a line</u>, "
                 "<size=140%>large</size> and a stray</color> tag.");
  kit::Rule(card);
  // Arabic runs from right to left, Thai stacks marks above and below its letters, and Japanese
  // and Cyrillic need glyphs beyond the Latin ones.
  for (const char* greeting : {"مرحبا بك في ساحة المعركة", "ยินดีต้อนรับสู่สนามรบ", "戦場へようこそ",
                               "Добро пожаловать на арену"}) {
    kit::Text(card, greeting);
  }

  Object& tip = kit::Column(column, {.surface = kit::Surface::Tooltip, .gap = kit::Space::Hair});
  kit::Heading(tip, "<color=orange>Helm of Nimrod</color>");
  kit::Rule(tip);
  kit::Stat(tip, &Texts::health, "+65");
  kit::Stat(tip, &Texts::power, "+35");
  kit::Note(tip, "A line that is much too long for its box shrinks until it fits");
}

// The three panels share one row on the page canvas, while the backdrop, the menu bar and the
// message popup hang on the root.
void BuildShowcase(Object& root) {
  kit::Backdrop(root);
  BuildMenuBar(root);
  Object& row =
      kit::Row(kit::PageCanvas(root, "Page"), {.size = kit::Size::Full, .gap = kit::Space::Wide});
  BuildButtons(row);
  BuildInputs(row);
  BuildTexts(row);
  kit::MessagePopup(root);
}

THARN_TOUR_STOP(kit) {
  TestWorld world;
  // The world is prepared before the camera and the widgets are made in it.
  tour.Prepare(world);
  world.AddCamera();
  world.Make(BuildShowcase);

  Driver player(world);
  // Typing leaves the field in use, and the left arrow with Shift then selects a letter back from
  // the end, so the picture shows text being edited.
  player.Type("Name", "Diana the Bold")
      .Press(KeyCode::LeftArrow, KeyCode::LeftShift)
      .Hover("Hovered")
      .Wait(0.2f);
  tour.Shoot(world, "widgets");
  player.Tap("Laminex").Hover("Medusa").Wait(0.2f);
  tour.Shoot(world, "list");
  // Choosing an entry closes the list, which would otherwise still be open when the message is
  // shot.
  player.Tap("Medusa");
  world.Find<MainText>()->Output(world.Use<Texts>().serverDown);
  player.Wait(0.2f);
  tour.Shoot(world, "message");
}

}  // namespace
}  // namespace tharn
