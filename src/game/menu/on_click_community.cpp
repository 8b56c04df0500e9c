// The scene buttons' actions on friends, the market, the news and the bug board.
#include "base/log.h"
#include "base/strings.h"
#include "game/menu/on_click.h"
#include "game/menu/page_friends.h"
#include "game/menu/page_market.h"
#include "game/menu/page_news.h"
#include "game/online/bug_item.h"
#include "game/online/bug_report.h"
#include "game/online/login_manager.h"
#include "game/online/ui_player_in_friend_list.h"
#include "game/sheet/session.h"
#include "game/stage/stage_manager.h"

namespace tharn {
namespace {

// Most of these buttons belong to the page or the row that they act on.
template <class T>
T& OwnerOf(const OnClick& button) {
  // The result is not tested, so a button with one of these actions must sit somewhere below a T.
  return *button.Self().FindInParents<T>();
}

// Friends

void AddFriend(OnClick& button) { OwnerOf<ButtonAddFriend>(button).Add(); }

void SpectateFriend(OnClick& button) {
  // Presses on the rows do not count while the form for adding a friend is open.
  if (ButtonAddFriend::IsOpen()) return;
  auto& row = OwnerOf<UiPlayerInFriendList>(button);
  row.StartRoutine(row.Spectate());
  Log::Info("trying to spectate {}", row.id);
}

void ChangeFriendsPage(OnClick& button) {
  auto& page = OwnerOf<Page_Friends>(button);
  page.Turn(button.variation);
  page.Output();
}

// The market

void ChangeMarketPage(OnClick& button) {
  auto& page = OwnerOf<Page_Market>(button);
  // Both arrows go before the list is requested, so that the page cannot be turned again while it
  // loads.
  page.previousPage->SetActive(false);
  page.nextPage->SetActive(false);
  page.Turn(button.variation);
  page.StartRoutine(page.UpdateItemList());
}

Routine DeleteAllCor(Ref<OnClick> button) {
  button->Disable();
  co_await LoginManager::Instance()->DeleteAllCor();
  // The button may be gone after the wait. Unlike in SkipTharnCor, it is enabled again whatever
  // the outcome.
  if (button) button->Enable();
}

void DeleteAll(OnClick& button) { StartOnSession(DeleteAllCor(button)); }

// News and bugs

void ShowNewsSubpage(OnClick& button) {
  // A variation that is not a number is ignored, and the subpage on show stays.
  if (const auto index = ParseInt(button.variation)) OwnerOf<Page_News>(button).ShowSubpage(*index);
}

void TurnNews(const OnClick& button, int entries) {
  auto& news = OwnerOf<Page_News_ShowNews>(button);
  news.pageIndex += entries;
  if (news.pageIndex >= 0) news.Output();
}

void NextNews(OnClick& button) { TurnNews(button, 1); }
void PreviousNews(OnClick& button) { TurnNews(button, -1); }

void VoteForBug(OnClick& button) {
  auto& row = OwnerOf<BugItem>(button);
  if (const auto vote = ParseInt(button.variation)) row.StartRoutine(row.VoteForBug(*vote));
}

void ReportBug(OnClick&) {
  BugReport& report = *BugReport::Instance();
  // Only a stage has a game id to add to the report; the popup opens with or without one.
  if (const auto stage = FindInScene<StageManager>()) report.gameId = ToText(stage->gameid);
  report.bugReportPopup->SetActive(true);
}

// ShowNewsForVersion does nothing on purpose of its row: with the name in the table, a press on
// such a button is not logged as an unknown action.
constexpr OnClick::Action kActions[] = {
    {"AddFriend", AddFriend},
    {"SpectateFriend", SpectateFriend},
    {"ChangeFriendsPage", ChangeFriendsPage},
    {"ChangeMarketPage", ChangeMarketPage},
    {"DeleteAll", DeleteAll},
    {"ShowNewsSubpage", ShowNewsSubpage},
    {"NextNews", NextNews},
    {"PreviousNews", PreviousNews},
    {"ShowNewsForVersion", [](OnClick&) {}},
    {"VoteForBug", VoteForBug},
    {"ReportBug", ReportBug},
};

}  // namespace

// FindAction searches this topic last, so a row here is never reached if an earlier topic has the
// same name.
std::span<const OnClick::Action> CommunityActions() { return kActions; }

}  // namespace tharn
