/*
 * Builds the friends page and the corner list of invitations, and wires both to the components
 * that run them. Friend rows and invitation popups are not made here: the page and the invites
 * manager each receive a name and a builder function to make them with. The form for a new friend
 * is built at once but starts hidden, and its component opens, closes and submits it. The builders
 * only create objects and fill in references, so a component field that is left unset here stays
 * empty for the code that uses it.
 */
#include "game/menu/max_characters.h"
#include "game/menu/on_click.h"
#include "game/menu/page_friends.h"
#include "game/online/invites_manager.h"
#include "game/online/ui_player_in_friend_list.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"

namespace tharn {
namespace {

using namespace kit;

// Rows ask for the full size of the list, so without this cap a short list would stretch its few
// rows over the whole page.
constexpr float kTallestRow = 1.1f;
constexpr float kRowButton = 0.66f;

void BuildFriendRow(Object& root) {
  MakeBox(root, Flow::Row,
          {.size = Size::Full,
           .surface = Surface::Stripe,
           .padding = Edges(0.14f, 0.04f),
           .gap = 0.16f,
           .solid = true})
      .maxSize.y = kTallestRow;
  LightUpOnHover(root);
  // The component sits on the row's root, and the fields below are its handles on the parts.
  // Portrait, level and name are created empty, to be filled per friend.
  auto& row = root.Add<UiPlayerInFriendList>();
  row.portrait = Picture(root, {}, {.size = {0.82f, 0.82f}});
  row.level = Heading(root, {}, {.size = Extent{0.9f, kFit}, .em = 0.34f});
  row.nameTag =
      Text(root, {}, {.size = Size::Wide, .align = Align::Left, .em = 0.34f, .nominalSize = 210});

  // Badges start hidden and are kept as objects rather than pictures, so that a whole badge can be
  // shown or hidden.
  const auto badge = [&](const char* sprite) -> Object& {
    return Picture(root, sprite, {.size = {0.52f, 0.52f}, .hidden = true}).Self();
  };
  row.auraUkognos = badge("front/Aura of Ukognos");
  row.auraLight = badge("front/Aura of Light");
  row.auraHardcore = badge("icon/hardcore");

  // Actions are given as strings, so the compiler does not notice when one is misspelt or its
  // target is renamed.
  row.buttonSpectate = Button<OnClick>(
      root,
      {.text = &Texts::spectate, .action = "SpectateFriend", .size = Extent{2.1f, kRowButton}});
  row.buttonInvite = Button<ButtonInvite>(
      root, {.name = "Invitation", .size = Extent{3.9f, kRowButton}, .style = Style::Primary});
  // It also gives the reason why there can be no invitation, which may take two lines.
  row.buttonInvite->title->wrap = true;
  // Wrapping needs a width to wrap at, so the title takes the whole button instead of the size of
  // its words.
  row.buttonInvite->title->Get<Box>()->size = Size::Full;
  Button<ButtonFriendDelete>(
      root,
      {.icon = "icon/delete", .name = "Remove friend", .size = Extent{kRowButton, kRowButton}});
}

// The input component lives on the panel that it shows and hides, while the button that opens it
// stays outside, in the side card, and so remains reachable while the panel is hidden.
void AddNameInput(Object& side, Page_Friends& page) {
  PushButton& open =
      Button(side, {.text = &Texts::addFriend, .size = Size::WideButton, .style = Style::Primary});
  Object& panel = Column(side, {.name = "New friend", .gap = Space::Tight, .hidden = true});
  auto& input = panel.Add<ButtonAddFriend>();
  input.page_Friends = page;
  input.openAddFriend = open.Self();
  input.friendName =
      kit::TextField(panel, {.placeholder = &Texts::friendsName, .name = "Friend name"});
  input.friendName->Self().Add<MaxCharacters>();
  Object& choices = Row(panel, {.gap = Space::Tight});
  PushButton& cancel = Button(choices, {.text = &Texts::cancel, .size = Size::WideButton});
  Button<OnClick>(choices, {.text = &Texts::add,
                            .action = "AddFriend",
                            .size = Size::WideButton,
                            .style = Style::Primary});

  // The handlers capture the component by reference, so they are valid only as long as it lives;
  // the Ref passed along ties each connection to it. The name field must be assigned before this
  // point, because its submitted signal is connected here too.
  open.clicked.Connect(Ref(input), [&input] { input.Open(); });
  cancel.clicked.Connect(Ref(input), [&input] { input.Close(); });
  // A name can be sent in two ways: submitting the field calls Add directly, while the button goes
  // through the "AddFriend" action. Keep both in mind when changing one.
  input.friendName->submitted.Connect(Ref(input), [&input](auto) { input.Add(); });
}

void BuildInvitePopup(Object& root) {
  MakeBox(root, Flow::Column,
          {.size = Extent{5.4f, kFit}, .surface = Surface::Panel, .padding = Edges(0.4f, 0.35f)});
  auto& popup = root.Add<InvitePopup>();
  Object& who = Row(root);
  popup.icon = Picture(who, {}, {.size = Size::Slot});
  Object& words = Column(who, {.size = Size::Wide, .gap = 0});
  Note(words, &Texts::invitedToJoin, {.align = Align::Left});
  popup.nameTag = Heading(words, {}, {.align = Align::Left});
  popup.tharn = Text(who, {}, {.bold = true});

  Object& choices = Row(root);
  Button(choices, {.text = &Texts::deny, .size = Size::WideButton})
      .clicked.Connect(Ref(popup), [&popup] { popup.Respond(false); });
  Button(choices, {.text = &Texts::accept, .size = Size::WideButton, .style = Style::Primary})
      .clicked.Connect(Ref(popup), [&popup] { popup.Respond(true); });
}

}  // namespace

void BuildFriendsPage(Pages& pages) {
  auto& page = AddPage<Page_Friends>(pages, "Friends");
  const auto [header, body] = AddPageFrame(page, "icon/friends", &Texts::friends);
  AddPaging(header, page, "ChangeFriendsPage");

  Object& side = Card(body, {.size = Extent{4.5f, kFill}, .gap = 0.3f});
  Picture(side, "mode/survivor", {.size = {kFill, 3}, .fit = Fit::Cover});
  Paragraph(side, &Texts::pleaseInviteFriend);
  Spacer(side);
  AddNameInput(side, page);

  // A stack lets the notice lie over the same area as the list of rows.
  Object& list = Stack(body, {.size = Size::Full, .surface = Surface::Inset});
  page.playerListDiv = Column(list, {.name = "List", .size = Size::Full, .gap = 0.07f});
  page._uiPlayerInFriendListPrefab = {"Friend", BuildFriendRow};
  page.notice = AddNotice(list, "icon/friends");
}

void BuildInvitations(Pages& pages) {
  Object& canvas = kit::Canvas(pages.Self(), "Invitations", Layer::Window);
  canvas.SetActive(false);
  auto& manager = canvas.Add<InvitesManager>();
  manager._invitePopupPrefab = {"Invite", BuildInvitePopup};
  // The offsets count from the top right corner, so negative values move the list left and down.
  // The bar's height is part of the vertical one, to keep popups clear of the top menu.
  manager.invitePopupListDiv = Column(
      canvas,
      {.pin = {Anchor::TopRight, {-Space::Wide, -kMenuBarHeight - Space::Wide}}, .gap = 0.3f});
  pages.invitesManager = manager;
}

}  // namespace tharn
