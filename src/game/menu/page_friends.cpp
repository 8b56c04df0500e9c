/*
 * Shows the account's friends in pages and refreshes them from the server, with a panel for adding
 * one by name. In the menu a periodic routine asks for the list, and adding or deleting asks again
 * as soon as the server answers. Each request uses the page's stored filters, and the last list
 * that could be read is kept for drawing.
 */
#include "game/menu/page_friends.h"

#include "base/log.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/text_field.h"
#include "game/localisation/texts.h"
#include "game/online/ui_player_in_friend_list.h"
#include "game/online/web_api.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

// The filters ask for up to 12 friends at first, which makes one page of 7 and one of 5.
constexpr int kFriendsPerPage = 7;
constexpr float kUpdateDelay = 10;

}  // namespace

void Page_Friends::OnShow() {
  // A copy elsewhere, as on the results of a battle, loads only when its owner asks.
  if (GetWorld().SceneName() == "menu") StartRoutine(UpdatePeriodically());
}

Routine Page_Friends::UpdatePeriodically() {
  while (true) {
    // Started and not awaited, so the delay runs from the request and not from its answer.
    StartRoutine(UpdateFriendList());
    co_await GameSeconds(kUpdateDelay);
  }
}

Routine Page_Friends::UpdateFriendList(FriendFilters changes) {
  for (const auto filter : {&FriendFilters::target, &FriendFilters::connected_only,
                            &FriendFilters::max, &FriendFilters::min_tharn}) {
    // Changes are kept for later requests too. A value equal to its default is skipped: a max of
    // 20 replaces the stored 12, while a max of 7 leaves it.
    if (changes.*filter != FriendFilters{}.*filter) filters_.*filter = changes.*filter;
  }
  const Answer answer =
      co_await WebApi::PostAsAccount("friends_get", {{"target", filters_.target},
                                                     {"connected_only", filters_.connected_only},
                                                     {"max", filters_.max},
                                                     {"min_tharn", filters_.min_tharn}});
  std::optional<FriendList> received = WebApi::Read<FriendList>(answer);
  if (received && received->list.empty()) {
    // The rows of friends who are gone must not stay, so an empty answer is drawn as well.
    Log::Info("No friend found with target={} and connected={}", changes.target,
              changes.connected_only);
  }
  // An answer that cannot be read leaves the rows alone. With no answer at all Output still runs,
  // and draws the last list or, if there has been none, the notice.
  if (received) {
    friendList = std::move(received);
  } else if (answer) {
    co_return;
  }
  Output();
}

void Page_Friends::Output() {
  const Texts& texts = Texts::Instance();
  if (!friendList) {
    if (notice) notice->text = texts.noConnection;
    return;
  }
  playerListDiv->DestroyChildren();
  for (const UserData& record : LayOut(friendList->list, kFriendsPerPage, texts.noFriends)) {
    Instantiate<UiPlayerInFriendList>(_uiPlayerInFriendListPrefab, {playerListDiv}).Output(record);
  }
}

// The name is taken by value because it is used in a routine that outlives the caller's own
// string. Without an answer the list is not asked for again.
Routine Page_Friends::AddFriend(std::string friendsName) {
  const Answer answer = co_await WebApi::PostAsAccount("friends_add", {{"name", friendsName}});
  if (!answer) co_return;
  Log::Info("friends_add: {}", WebApi::WithoutPassword(answer.text));
  StartRoutine(UpdateFriendList());
}

Routine Page_Friends::DeleteFriend(int friendid) {
  if (co_await WebApi::PostAsAccount("friends_delete", {{"friendid", friendid}})) {
    StartRoutine(UpdateFriendList());
  }
}

// No flag is kept: Open and Close switch the panel's activity, and finding it in the scene means
// it is open.
bool ButtonAddFriend::IsOpen() { return static_cast<bool>(FindInScene<ButtonAddFriend>()); }

void ButtonAddFriend::Open() {
  openAddFriend->SetActive(false);
  SetActive(true);
  friendName->SetText("");
  friendName->Focus();
}

void ButtonAddFriend::Add() {
  const std::string name = friendName->Text();
  if (name.empty() || name == SessionUser()->username) return;
  page_Friends->addingFriend.Stop();
  // The routine runs on the page, since Close deactivates this panel right away. An earlier
  // addition still waiting is stopped first.
  page_Friends->addingFriend = page_Friends->StartRoutine(page_Friends->AddFriend(name));
  Close();
}

void ButtonAddFriend::Close() {
  SetActive(false);
  openAddFriend->SetActive(true);
}

}  // namespace tharn
