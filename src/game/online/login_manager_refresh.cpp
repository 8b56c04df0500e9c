// Fetching the account again after the server has changed it.
#include "base/log.h"
#include "game/assets/main_text.h"
#include "game/menu/page_characters.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/update_filter.h"
#include "game/online/web_api.h"
#include "game/sheet/show_player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// The room that the server is known to have on record; empty while that is in flux.
std::string SettledRoom() {
  const auto& rooms = Use<rooms::Client>();
  return rooms.InRoom() && !RoomController::Instance()->IsReportingRoom() ? rooms.RoomName() : "";
}

}  // namespace

void LoginManager::UpdatePlayer(std::string tab, std::string update_only, std::string reload) {
  StartRoutine(UpdatePlayerCo(std::move(tab), std::move(update_only), std::move(reload)));
}

Routine LoginManager::UpdatePlayerCo(std::string tab, std::string update_only, std::string reload,
                                     bool withOutput, bool withTharns) {
  const std::shared_ptr<UserData> account = user;
  if (!account) co_return;
  const std::string room = SettledRoom();
  const Answer answer = co_await WebApi::PostForm("login",
                                                  {{"id", account->id},
                                                   {"password", account->password},
                                                   {"update_only", update_only},
                                                   {"auth_code", playstoreAuthcode},
                                                   {"with_tharns", int{withTharns}}},
                                                  WebApi::kTimeout);
  if (user != account) co_return;  // the answer is about a character who has left

  const std::shared_ptr<UserData> fresh = ReadAccount(answer);
  if (fresh) {
    NotePetNews(*fresh);
    CopyFiltered(*fresh, *user, update_only);
    DeriveTotals(*user);
  } else if (answer) {
    ErrorLog("Unreadable account record", answer.text);
    MainText::Show("Unknown Error Code: 875. Please notify Grell on Discord", 3);
  }
  if (answer) {
    // A battle has no hub; its end brings the menu, which applies the block as it opens.
    if (pages) {
      ApplyDeathBlock();
    } else {
      Log::Info("Couldnt check death, normal if in endgame");
    }
  }
  if (!fresh) Log::Error("Couldnt update user data");
  ShowPetUpgrades();
  RedrawAccount(tab == "skills" ? "items" : tab, reload, withOutput);
  // An answer that crossed a change of rooms would drag the client back.
  if (!room.empty() && room == SettledRoom()) FollowRecordedRoom();
}

void LoginManager::RedrawAccount(const std::string& tab, const std::string& reload,
                                 bool withOutput) {
  if (pages && pages->pageCharacters && pages->pageCharacters->IsShown()) {
    return pages->pageCharacters->ResetOutput();
  }
  if (!withOutput) return;
  const bool ownIsShown = pages && pages->showPlayer && pages->showPlayer->IsShown();
  const Ref<ShowPlayer> sheet = ownIsShown ? pages->showPlayer : FindInScene<ShowPlayer>();
  // An inspected player's sheet is not about this account.
  if (sheet && !sheet->isForInspects) sheet->OutputFields(tab, {}, false, reload);
}

void LoginManager::FollowRecordedRoom() {
  const std::string recorded = ToText(user->current_roomid);
  const std::string& current = Use<rooms::Client>().RoomName();
  if (GetWorld().SceneName() == "game" || user->current_roomid == 0 || recorded == current) return;
  Log::Error("We are not in the right room compared to DB. {} vs {}", recorded, current);
  RoomController::Instance()->JoinPrivateRoom(recorded, false);
}

Routine LoginManager::UpdateTharns() {
  const std::shared_ptr<UserData> account = user;
  if (!account) co_return;
  const Answer answer = co_await WebApi::PostForm(
      "user_get_tharns", {{"id", account->id}, {"password", account->password}}, WebApi::kTimeout);
  if (auto results = WebApi::Read<TharnResults>(answer)) {
    account->tharnResults = std::move(results->list);
  }
}

}  // namespace tharn
