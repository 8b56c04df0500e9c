/*
 * Fills one row of the friends page and acts on its buttons. Output draws the friend and asks
 * InviteState::Of, which works from its arguments and the texts alone, what the invite button
 * should say and whether inviting and watching are possible. Presses start routines for
 * inspecting, inviting, deleting or spectating; inspecting and deleting run on the page, and
 * inviting on the invites manager, so that they do not hang on the row.
 */
#include "game/online/ui_player_in_friend_list.h"

#include "base/log.h"
#include "base/maths.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_friends.h"
#include "game/online/invites_manager.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/online/web_api.h"
#include "game/sheet/session.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Counted in decoded characters, not bytes.
constexpr size_t kLongestPlatformName = 15;

// Why the two cannot play together at all, if so.
std::optional<std::string> Obstacle(const UserData& other, const UserData& me,
                                    const InviteState::Circumstances& here) {
  const Texts& texts = Texts::Instance();
  // The first obstacle found gives the label, so the order matters: an offline friend reads
  // "Offline" even when the region and the version differ too.
  if (other.connected == 0) return "Offline";
  if (other.region != here.region) {
    // An online friend without a region gets the plain invite text, but it still counts as an
    // obstacle, so the button cannot be used.
    return other.region.empty() ? texts.invite : texts.server + " " + Literal(other.region);
  }
  // Zero means equal versions and lets the checks go on. Above zero the friend's is the newer one,
  // below zero ours is.
  if (const int order = Tools::VersionCompare(other.last_version_played, me.last_version_played)) {
    Log::Info("Friend's version {}, ours {}", other.last_version_played, me.last_version_played);
    return order > 0 ? texts.newVersionAvailable : texts.lowerVersion;
  }
  if ((me.is_old_system ? other.level : other.tharn) >= 2) return texts.beta;
  if (here.room == ToText(other.current_roomid)) {
    return "<color=green>" + texts.inYourGroup + "</color>";
  }
  return std::nullopt;
}

std::string NameOf(const UserData& user) {
  std::string name = "<u>" + Literal(user.username) + "</u>";
  if (!user.main_username.empty()) {
    name = "<size=150>" + Literal(user.main_username) + ": </size>" + name;
  }
  if (!user.steam_name.empty() && user.steam_name != user.username) {
    // Decoding before the cut keeps a character of several bytes from being split.
    const std::string start =
        EncodeUtf8(DecodeUtf8(user.steam_name).substr(0, kLongestPlatformName));
    name += " <size=150>(" + Literal(start) + ")</size>";
  }
  return name;
}

// The mark must travel with the join, lest the players take the watcher for a partner; but a
// partner in the room that is left behind must not see it.
void JoinToWatch(int room, int playerId) {
  auto& rooms = Use<rooms::Client>();
  // Read once, before the join can change it, so that exactly one of the two branches below joins.
  // From inside a room the join comes first and the mark after it; from outside, the mark is set
  // first.
  const bool leavesFirst = rooms.InRoom();
  if (leavesFirst) NetworkController::Instance()->JoinGameAsSpectator(ToText(room));
  rooms.SetPlayerProperties({{"isSpectator", true}, {"spectatedPlayer", playerId}});
  if (!leavesFirst) NetworkController::Instance()->JoinGameAsSpectator(ToText(room));
}

}  // namespace

// Three outcomes: an obstacle gives a label with both flags false; an invite sent today or a
// difficulty that bars the pair forbids inviting but keeps the friend in reach, so watching stays
// on offer; anything else is open.
InviteState InviteState::Of(const UserData& other, const UserData& me, const Circumstances& here) {
  if (std::optional<std::string> obstacle = Obstacle(other, me, here)) return {*obstacle};

  const Texts& texts = Texts::Instance();
  const InviteState open{texts.invite, true, true};
  if (!other.invite_date.empty()) {
    const std::optional<UnixTime> sent = ParseDate(other.invite_date);
    // The server writes the date in UTC; the player's today is that of the player's own clock.
    const auto day = [&](UnixTime time) { return DateToText(time + here.utcOffset, "%F"); };
    // An unreadable date counts as no invite. With an offset of two hours, an invite of 23:30 UTC
    // seen at 00:30 UTC falls at 01:30 and 02:30 of one day, so it still blocks; with no offset
    // the day has changed and the button is open again.
    if (!sent || day(*sent) != day(here.now)) return open;
    // The floor of zero covers a local clock that runs behind the server's. An invite 100 seconds
    // old is shown as 2 minutes.
    const int minutes = RoundToInt(std::max<UnixTime>(0, here.now - *sent) / 60.0f);
    return {Fill(texts.invited, minutes), false, true};
  }

  // Nobody is carried through a harder difficulty by a friend who is further on.
  const UserData& behind = other.tharn < me.tharn ? other : me;
  // Equal tharns are let through first, so it does not matter whom the line above picks on a tie.
  // Say the friend is at 3, below LAST_THARN, and the player at 5: the friend's difficulty
  // decides, where 1 leaves the invite open and 2 refuses it.
  if (other.tharn == me.tharn || behind.tharn >= Cst::LAST_THARN || behind.difficulty < 2)
    return open;
  return {Fill("{0} {1} {2}", texts.tooHighTharnYou, texts.difficulty, behind.difficulty), false,
          true};
}

void UiPlayerInFriendList::Output(const UserData& user) {
  id = user.id;
  main_id = user.main_id;
  portrait->sprite = SkinLoader::Instance().Front(user.skin);
  portrait->color = user.connected ? kWhite : kGrey;
  nameTag->text = NameOf(user);
  level->text = user.is_old_system ? Fill("T{0}", user.tharn) : Fill("L{0}", user.level);
  auraUkognos->SetActive(user.aura == "Aura of Ukognos");
  auraLight->SetActive(user.aura == "Aura of Light");
  auraHardcore->SetActive(user.hardcore);

  const auto& rooms = Use<rooms::Client>();
  // Needs a logged-in user, since the session's is dereferenced here. The room name is passed on
  // only while in a room.
  const InviteState state = InviteState::Of(user, *SessionUser(),
                                            {rooms.Region(), rooms.InRoom() ? rooms.RoomName() : "",
                                             GetWorld().clock.Now(), Use<Device>().utcOffset});
  buttonInvite->title->text = state.label;
  // Output disables the buttons but does not enable them again.
  if (!state.canInvite) buttonInvite->Disable();
  buttonSpectate->SetActive(state.inReach);
  // Both an empty text and "0" mean that there is no game to watch.
  if (user.spectatable_game.empty() || user.spectatable_game == "0") buttonSpectate->Disable();
}

Routine UiPlayerInFriendList::Spectate() {
  // Before the request goes out, so that a second press does not send another while this one
  // waits.
  buttonSpectate->Disable();
  buttonSpectate->title->text = Texts::Instance().loading;
  const Answer answer = co_await WebApi::Post("spectate_game", {{"friend_id", id}});
  // A failed request, an answer that is no number and a room of 0 all end here as 0, and nothing
  // is joined.
  const int room = answer ? ParseInt(answer.text).value_or(0) : 0;
  if (room > 0) JoinToWatch(room, id);
}

void UiPlayerInFriendList::OnPointerPress() {
  // An id of -1 is a row that Output has not filled yet.
  if (id == -1 || ButtonAddFriend::IsOpen()) return;
  // On the page, which may rebuild its rows before the answer.
  Self().FindInParents<Page>()->StartRoutine(LoginManager::Instance()->InspectPlayer(id));
}

void ButtonInvite::OnPointerPress() {
  const Ref<InvitesManager> invites = FindInScene<InvitesManager>();
  if (!invites || ButtonAddFriend::IsOpen()) return;
  const auto& row = *Self().FindInParents<UiPlayerInFriendList>();
  invites->StartRoutine(invites->Send(row.id, row.main_id));
  // Keeps a second press from sending the same invite again.
  Disable();
}

void ButtonFriendDelete::OnPointerPress() {
  auto& page = *Self().FindInParents<Page_Friends>();
  // On the page, because the row that was pressed may be gone before the answer comes.
  page.StartRoutine(page.DeleteFriend(Self().FindInParents<UiPlayerInFriendList>()->id));
}

}  // namespace tharn
