/*
 * Builds what stays around the menu's pages: camera, backdrop, top bar, the list of players in the
 * room and the confirmation popup. The frame comes first, because it creates the Pages object on
 * which the other menu builders hang their parts and store their references. Camera, room list and
 * confirmation popup have builders of their own, which take any parent and so do not depend on
 * that hub.
 */
#include "scenes/menu/menu_frame.h"

#include "engine/render/camera.h"
#include "game/assets/clicks_should_be_blocked.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_camera.h"
#include "game/menu/pages.h"
#include "game/online/room_controller.h"
#include "game/online/ui_player_in_room.h"
#include "game/sheet/show_player.h"
#include "scenes/kit/kit.h"
#include "scenes/results/notices.h"

namespace tharn {
namespace {

using namespace kit;

// A grey tint that darkens the backdrop, so that the pages stand out from it.
constexpr Color kBehindPages{0.6f, 0.6f, 0.6f, 1};

struct EntryLook {
  const char* icon;
  Caption text;
};

// Makes an ordinary tab button and then rearranges its parts, so it relies on the button having a
// title, a box and an icon.
ButtonMenu& AddEntry(Object& bar, std::string_view name, const EntryLook& look) {
  auto& entry = Button<ButtonMenu>(bar, {.text = look.text,
                                         .icon = look.icon,
                                         .name = std::string(name),
                                         .size = Extent{kFill, 1.04f},
                                         .style = Style::Tab});
  // The word goes under the picture, which leaves room in the bar for the room's players.
  Box& box = *entry.Get<Box>();
  box.flow = Flow::Column;
  box.padding = {Space::Hair, Space::Hair, Space::Hair, Space::Tight};
  box.gap = 0;
  entry.title->size = Type::Note;
  entry.title->Get<Box>()->size = Size::Full;
  // The child can be looked up by this name because the button was given an icon above.
  entry.Self().Child("Icon")->Get<Box>()->size = {0.54f, 0.54f};
  return entry;
}

void AddEntries(Object& bar, MainMenu& menu) {
  // Looks are matched to kMenuEntries by index: the third one, at index 2, dresses
  // kMenuEntries[2]. Too many looks fail to compile, but too few leave empty ones at the end, so
  // change both lists together and in the same order.
  const EntryLook looks[kMenuEntries.size()] = {
      {"icon/items", &Texts::inventory},
      {"icon/play", &Texts::gameModes},
      {"icon/friends", &Texts::friends},
      {"icon/shop", &Texts::shop},
      {"icon/market", &Texts::market},
      {"icon/skins", &Texts::skins},
      {"icon/news", [](const Texts& texts) { return texts.news + ", " + texts.bugs; }},
      {"icon/options", &Texts::options},
      {"icon/characters", &Texts::characters},
  };
  for (size_t i = 0; i < kMenuEntries.size(); ++i) {
    menu.buttons.emplace_back(AddEntry(bar, kMenuEntries[i].name, looks[i]));
  }
}

void BuildPlayerRow(Object& root) {
  MakeBox(root, Flow::Row,
          {.size = Extent{kFit, 0.84f},
           .surface = Surface::Inset,
           .padding = Edges(Space::Tight, Space::Hair),
           .gap = Space::Tight});
  auto& row = root.Add<UiPlayerInRoom>();
  row.picture = Picture(root, {}, {.size = {0.62f, 0.62f}});
  // A fixed width keeps rows equally wide whatever the length of the name.
  Object& words = Column(root, {.size = Extent{1.35f, kFit}, .gap = 0});
  row.nameTag = Text(words, {}, {.align = Align::Left, .em = Type::Note, .literal = true});
  Object& details = Row(words, {.gap = 0, .align = Anchor::Left});
  row.level = Note(details, {}, {.color = Palette::Gold, .em = Type::Tiny});
  row.state = Note(details, {}, {.em = Type::Tiny});
  // Starts hidden, and one button serves both kicking and leaving, so the row's component has to
  // reveal it.
  row.kickOrLeave = Button<ButtonKickOrLeave>(root, {.icon = "kit/cross",
                                                     .name = "Leave room",
                                                     .size = Extent{0.56f, 0.56f},
                                                     .style = Style::Danger,
                                                     .hidden = true});
}

void BuildTopMenu(Pages& pages) {
  Object& canvas = kit::Canvas(pages.Self(), "MainMenu", Layer::Menu);
  // The bar starts switched off, so building the frame alone does not show it.
  canvas.SetActive(false);
  // Must be assigned before AddEntries, which dereferences it to collect the buttons.
  pages.mainMenu = canvas.Add<MainMenu>();
  Object& bar = Row(canvas, {.size = Extent{kFill, kMenuBarHeight},
                             .pin = Anchor::Top,
                             .surface = Surface::TopBar,
                             .gap = Space::Hair});
  AddEntries(bar, *pages.mainMenu);

  pages.playerListDiv = BuildRoomList(bar, Flow::Row);
  // A search runs while the player looks at any page, so it shows here rather than over them.
  Object& search = Row(bar, {.name = "Searching",
                             .surface = Surface::Inset,
                             .padding = Edges(Space::Tight, Space::Hair),
                             .gap = Space::Tight,
                             .hidden = true});
  BuildSearchingBar(search, search, true);

  Object& status = Column(bar, {.size = Extent{0.9f, kFit}, .gap = 0});
  pages.versionText = Note(status, {}, {.name = "Version", .em = Type::Tiny});
  pages.regionText = Note(status, {}, {.name = "Region", .em = Type::Tiny});
  // The object is stored rather than the button component, since the whole button starts hidden
  // and is shown by its object.
  pages.logoutButton =
      Button<ButtonDisconnect>(
          bar,
          {.text = &Texts::logout, .name = "Logout", .size = Size::SmallButton, .hidden = true})
          .Self();
}

}  // namespace

Object& BuildRoomList(Object& parent, Flow flow) {
  Object& list = parent.AddChild("Players");
  MakeBox(list, flow, {.gap = Space::Tight, .hidden = true});
  // The list gets a builder for its rows and starts empty and hidden.
  list.Add<PlayerListDiv>().row = {"Player", BuildPlayerRow};
  return list;
}

void BuildMenuCamera(Object& root) {
  Object& object = root.AddChild("Camera");
  auto& camera = object.Add<Camera>();
  // The camera takes half extents, so a design 16 units wide would need 8 here. Halving both sides
  // makes the view cover exactly the design size.
  camera.halfWidth = kDesignSize.x / 2;
  camera.halfHeight = kDesignSize.y / 2;
  camera.background = Palette::Night;
  object.Add<MenuCamera>();
}

Pages& BuildMenuFrame(Object& root) {
  BuildMenuCamera(root);
  auto& pages = root.AddChild("Pages").Add<Pages>();
  pages.mainBackground = Backdrop(pages.Self(), "backdrop/menu");
  pages.mainBackground->color = kBehindPages;
  BuildTopMenu(pages);
  // Placed beside the hub, not under it, so it does not share the hub's active state.
  root.AddChild("Inspected").Add<InspectPlayerGO>();
  return pages;
}

// The component sits on an outer object and the modal is its child, so the popup can be hidden
// without switching off the component that has to open it again. Picture, description and choices
// are left empty, to be set for each question.
void BuildConfirmationPopup(Object& parent) {
  auto& question = parent.AddChild("ConfirmationPopup").Add<ConfirmationPopup>();
  question.popup = Modal(question.Self(), "Question");
  question.popup->Add<ClicksShouldBeBlocked>();
  Object& panel =
      Panel(*question.popup,
            {.size = Size::Dialog, .padding = Edges(0.7f, 0.7f, 0.7f, 0.55f), .gap = Space::Wide});
  Object& content = Row(panel, {.gap = Space::Wide});
  question.border =
      Stack(content, {.name = "Border", .size = Extent{1.9f, 1.9f}, .surface = Surface::Slot});
  question.image = Picture(*question.border, {}, {.size = Size::Full});
  question.description = Paragraph(content, {}, {.name = "Description", .em = 0.34f});
  // Caps the height of a long description, which would otherwise push the choices down and out of
  // the dialog.
  question.description->Get<Box>()->maxSize.y = 6.5f;

  question.buttonListZone = Row(panel, {.name = "Choices"});
  // Choices differ in number from question to question, so the zone stays empty and the component
  // gets a builder for the buttons.
  question.buttonPrefab = {"Choice",
                           [](Object& root) { MakeButton(root, {.style = Style::Primary}); }};
  // Only the reference is kept; no handler is connected here, so the component must do that
  // itself.
  question.close = CloseButton(panel);
}

}  // namespace tharn
