/*
 * Builds the options page and the region chooser. An option is a row of checkboxes, and each box
 * carries the preference it changes and the value it stands for as strings, so the single action
 * "ChangeOption" serves them all. Sections only arrange such rows, buttons and shortcut caps into
 * cards. The parts that the page must update later, such as the language list and the shortcuts,
 * are stored in its component.
 */
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/menu/on_click.h"
#include "game/menu/page_options.h"
#include "game/menu/small_tooltip.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"

namespace tharn {
namespace {

using namespace kit;

// Titles are keys of the options' labels.
struct Value {
  const char* title;
  // Passed on as text even for yes and no, so that one handler can deal with switches and with
  // options of several values.
  const char* stored;
};
constexpr Value kYesOrNo[] = {{"Yes", "true"}, {"No", "false"}};
constexpr Value kWaysToMove[] = {
    {"Joystick", "joystick"}, {"Fixed Joystick", "fixedJoystick"}, {"Pointer", "pointer"}};
constexpr Value kSides[] = {{"Left", "left"}, {"Right", "right"}};

// Each in its own words, for a player who cannot read the present one.
constexpr std::array<const char*, kSelectableLanguages.size()> kLanguageNames = {
    "English", "Français", "Deutsch", "Português", "Español", "Italiano", "Русский",
    "日本語",  "中文",     "한국어",  "ไทย",       "Polski",  "Türkçe"};

// Full width and a fixed height, so the buttons under the language list line up.
constexpr Extent kListButton{kFill, 0.66f};

// The lambda keeps the bare pointers, not copies of the text, so key and suffix must outlive the
// caption. String literals do; the c_str() of a temporary would not.
Caption OptionLabel(const char* key, const char* suffix = "") {
  return [key, suffix](const Texts& texts) { return texts.optionsLabels[key] + suffix; };
}

// Values default to yes and no. The span only refers to the caller's array, which is enough
// because it is read before the function returns.
Object& AddOption(Object& card, const char* title, const char* preference,
                  std::span<const Value> values = kYesOrNo) {
  Object& row = Row(card, {.name = title,
                           .surface = Surface::Stripe,
                           .padding = Edges(0.18f, 0.03f),
                           .gap = Space::Hair});
  // Where a language's words leave no room, the label takes a second line and the choices keep
  // their size.
  Label& label =
      Text(row, OptionLabel(title, " :"), {.align = Align::Left, .em = 0.28f, .wrap = true});
  label.Self().Get<Box>()->minSize.x = 1.5f;
  Object& boxes = Row(row, {.gap = 0});
  // One box per value. For "How to move" this makes three, and the first carries "ChangeOption",
  // "WayToMove" and "joystick".
  for (const Value& value : values) {
    Acheckbox& box = Option(boxes, value.title);
    box.title->size = 0.27f;
    auto& click = box.Self().Add<OnClick>();
    click.methodToStart = "ChangeOption";
    click.variation = preference;
    click.variation2 = value.stored;
  }
  return row;
}

// The heading row is left unnamed, and AddShortcuts finds it by the name "Row", so naming it here
// would break that lookup.
Object& AddSection(Object& parent, const char* icon, const Caption& title, Extent size) {
  Object& card = Card(parent, {.size = size, .gap = 0.08f});
  Object& heading = Row(card, {.size = Extent{kFill, 0.6f}, .gap = Space::Tight});
  Picture(heading, icon, {.size = {0.5f, 0.5f}});
  Heading(heading, title, {.size = Size::Wide, .align = Align::Left});
  return card;
}

void AddGameplay(Object& card, Page_Options& page) {
  AddOption(card, "How to move", "WayToMove", kWaysToMove);
  AddOption(card, "Joystick position", "JoystickPosition", kSides);
  AddOption(card, "Detailed Skills", "DetailedSkills");
  AddOption(card, "Hide ally animations", "HideAllyAnims");
  AddOption(card, "Refuse group offers", "RefuseLadder");
  // The one row that the page keeps, so that it can be reached as a whole later.
  page.hideAuras = AddOption(card, "Hide aura for you", "HideAura");
}

void AddSound(Object& card) {
  AddOption(card, "Mute all sounds", "Mute_All");
  AddOption(card, "Mute music", "Mute_Music");
  AddOption(card, "Mute UI", "Mute_UI");
  AddOption(card, "Mute autocasts", "Mute_Autocasts");
}

void AddGeneral(Object& card, Page_Options& page) {
  // Options follow the order of kLanguageNames, whose size comes from kSelectableLanguages. A
  // language added there without a name here would leave a null entry at the end.
  page.languageDropdown = kit::Dropdown(
      card, {.options = {kLanguageNames.begin(), kLanguageNames.end()}, .name = "Language"});
  page.arabicName = "العربية";
  // Returns the button so that a caller may keep it, as is done for full screen; the others need
  // no reference.
  const auto add = [&](const Caption& text, const char* action,
                       Style style = Style::Normal) -> OnClick& {
    return Button<OnClick>(card,
                           {.text = text, .action = action, .size = kListButton, .style = style});
  };
  page.fullscreen = add(&Texts::fullScreen, "ToggleFullScreen");
  add(&Texts::flipScreen, "FlipScreen");
  add(&Texts::changeRegion, "OpenChangeRegion");
  add(&Texts::leaveComment, "OpenCommentPage");
  add(&Texts::quit, "LeaveApp", Style::Danger);
}

void AddShortcut(Object& parent, int slot) {
  Object& place = Column(parent, {.size = Extent{kFill, kFit}, .gap = 0});
  Object& cap = Stack(
      place,
      {.name = "Shortcut " + ToText(slot), .size = Extent{kFill, 0.8f}, .surface = Surface::Slot});
  LightUpOnHover(cap);
  // The component sits on the cap, the part that lights up, and not on the column that also holds
  // the description.
  auto& shortcut = cap.Add<Shortcut>();
  shortcut.index = slot;
  shortcut.border = AddOverlay(cap, "Waiting", "kit/selected", 0.125f).Self();
  shortcut.icon = Picture(cap, "icon/mouse", {.size = {0.56f, 0.56f}}).Self();
  shortcut.shortcutText = Text(cap, {}, {.size = Size::Full, .bold = true, .literal = true});
  shortcut.description = Note(place, {}, {.size = Extent{kFill, 0.3f}, .em = Type::Tiny});
}

Object& AddShortcuts(Object& parent) {
  Object& card = AddSection(parent, "icon/keyboard", OptionLabel("Shortcuts"), Size::Wide);
  card.Get<Box>()->padding.bottom = Space::Tight;
  // Must come before the row of keys is added, because that row is unnamed too and the heading is
  // looked up by name.
  Note(*card.Child("Row"), &Texts::rebindHint);
  Object& keys = Row(card);
  // The bound is inclusive, so the ultimate gets a cap as well: a last slot of 5 would make six
  // caps, 0 to 5.
  for (int slot = 0; slot <= Cst::ULTIMATE_SLOT; ++slot) AddShortcut(keys, slot);
  return card;
}

}  // namespace

void BuildOptionsPage(Pages& pages) {
  auto& page = AddPage<Page_Options>(pages, "Options");
  Object& body = AddPageFrame(page, "icon/options", &Texts::options, kFit).body;
  Object& rows = Column(body, {.size = Size::Wide, .gap = 0.14f});
  // The cards have a fixed height, and the shortcuts go in the row beneath them.
  Object& cards = Row(rows, {.size = Extent{kFill, 5.6f}, .gap = 0.14f});
  AddGameplay(AddSection(cards, "icon/joystick", &Texts::gameplay, Size::Full), page);
  AddSound(AddSection(cards, "icon/sound", &Texts::sound, {6, kFill}));
  AddGeneral(AddSection(cards, "icon/language", &Texts::general, {3.9f, kFill}), page);
  page.shortcutsGO = AddShortcuts(rows);
}

// Only the shell is built here: title, text and button labels stay empty until the tooltip is
// filled.
void BuildRegionChooser(Pages& pages) {
  Object& modal = Modal(pages.Self(), "Regions");
  auto& chooser = modal.Add<SmallTooltip>();
  pages.smallTooltip = chooser;
  Object& panel = Panel(modal, {.size = Size::Fit});
  Picture(panel, "icon/language", {.size = Size::Slot});
  chooser.title = Title(panel);
  chooser.text = Text(panel);
  Object& grid = Grid(panel, {.size = Size::Fit, .columns = 2});
  // Iterates by reference, since each new button has to be written back into the chooser's own
  // array. The array's length decides how many buttons there are, in two columns.
  for (Ref<OnClick>& button : chooser.buttons) {
    button = Button<OnClick>(grid, {.size = Extent{3.8f, 0.8f}});
    button->title->nominalSize = 30;
  }
  CloseButton<OnClick>(panel).methodToStart = "CloseSmallTooltip";
}

}  // namespace tharn
