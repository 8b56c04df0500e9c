/*
 * Keeps the list of received invitations up to date, answers them and sends new ones. CheckInvites
 * sets the pace and leaves each request to CheckInvitesCor, which rebuilds the popups from the
 * answer. A popup replies through Accept, which on a yes joins the room the server names. Send
 * first brings the host's room and the server's record together.
 */
#include "game/online/invites_manager.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/menu/page_friends.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/web_api.h"
#include "game/sheet/session.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kBetweenChecks = 8;
constexpr float kWhileBusy = 2;
constexpr float kWhileLoggedOut = 1;

// The server sends the guest to the room that it has on record, so the host has to be there too.
Form SettleRoomOnRecord() {
  Form form{{"new_room", ""}};
  const auto& rooms = Use<rooms::Client>();
  const int recorded = SessionUser()->current_roomid;
  // With 4711 on record and a room named "4711" nothing has to be moved.
  if (rooms.InRoom() && rooms.RoomName() == ToText(recorded)) return form;

  Log::Warning("We are not in the right room compared to DB, we move");
  // A recorded room wins over the present one, and the host moves there. With 0 on record the
  // present room's name goes into the form instead. With neither, the invitation is still sent,
  // after a warning.
  if (recorded != 0) {
    RoomController::Instance()->JoinPrivateRoom(ToText(recorded), false);
  } else if (rooms.InRoom()) {
    form.emplace_back("new_room", rooms.RoomName());
  } else {
    Log::Warning(
        "We are not in the right room compared to DB, we move but we don't know where to go {} ",
        recorded);
  }
  return form;
}

}  // namespace

void InvitePopup::Output(const Invite& received) {
  invite = received;
  nameTag->text = Literal(invite.username);
  tharn->text =
      SessionUser()->is_old_system ? Fill("T{0}", invite.tharn) : Fill("L{0}", invite.level);
  icon->sprite = SkinLoader::Instance().Front(invite.skin);
}

void InvitePopup::Respond(bool accept) {
  auto& manager = *Self().FindInParents<InvitesManager>();
  // The manager runs the routine because a refresh of the list may destroy this popup while the
  // reply is under way.
  manager.StartRoutine(manager.Accept(invite.id, accept, this));
}

// Whoever logs in next has other invitations.
void InvitesManager::OnHide() {
  if (!IsDying()) invitePopupListDiv->DestroyChildren();
}

Routine InvitesManager::CheckInvites() {
  while (true) {
    if (!LoginManager::Instance()->user) {
      co_await GameSeconds(kWhileLoggedOut);
      continue;
    }
    const auto& rooms = Use<rooms::Client>();
    // With a second player in the room no request is made, but the state is looked at again after
    // 2 seconds instead of 8, so invitations return soon after the other has left.
    const bool isFree = rooms.IsConnectedAndReady() && rooms.Players().size() < 2;
    if (isFree) RestartCheck();
    co_await GameSeconds(isFree ? kBetweenChecks : kWhileBusy);
  }
}

void InvitesManager::RestartCheck() {
  // A request still under way is dropped, so an older answer can't overwrite a newer list.
  checkingInvites_.Stop();
  checkingInvites_ = StartRoutine(CheckInvitesCor());
}

Routine InvitesManager::CheckInvitesCor() {
  const auto invites = WebApi::Read<InviteList>(co_await WebApi::Post("invites_check"));
  // A failed or unreadable answer leaves the popups as they are.
  if (!invites) co_return;
  invitePopupListDiv->DestroyChildren();
  for (const Invite& invite : invites->list) {
    Instantiate<InvitePopup>(_invitePopupPrefab, {invitePopupListDiv}).Output(invite);
  }
}

Routine InvitesManager::Accept(int inviteid, bool accept, Ref<InvitePopup> invitePopup) {
  const Answer answer = co_await WebApi::Post(
      "invites_response",
      {WebApi::kUserId, {"inviteid", inviteid}, {"accepted", int{accept}}, WebApi::kPassword});
  if (!answer) co_return;
  // The list may have been rebuilt during the wait, and the popup with it.
  if (invitePopup) invitePopup->SetActive(false);
  if (!accept) co_return RestartCheck();

  Log::Info("Invitation accepted, answer: {}", answer.text);
  // An answer that isn't a positive number names no room, and the player stays put.
  const int room = ParseInt(answer.text).value_or(0);
  if (room <= 0) co_return;
  Use<rooms::Client>().SetPlayerProperties({{"tharn", SessionUser()->tharn}});
  RoomController::Instance()->JoinPrivateRoom(ToText(room), false);
}

Routine InvitesManager::Send(int friend_id, int friend_main_id) {
  // The record is compared next, and a report of the present room that is still on its way would
  // make it look outdated. After the timeout the invitation goes ahead anyway.
  co_await WaitUntil([] { return !RoomController::Instance()->IsReportingRoom(); },
                     WebApi::kTimeout);
  Form form = SettleRoomOnRecord();
  form.insert(form.end(), {WebApi::kUserId,
                           {"friend_id", friend_id},
                           {"friend_main_id", friend_main_id},
                           WebApi::kPassword});
  if (!co_await WebApi::Post("invites_send", form)) co_return;
  if (const auto page = FindInScene<Page_Friends>()) page->StartRoutine(page->UpdateFriendList());
}

}  // namespace tharn
