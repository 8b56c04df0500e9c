#include "game/online/ui_player_in_room.h"

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/web_api.h"
#include "rooms/client/client.h"

namespace tharn {

void ButtonKickOrLeave::OnPointerPress() {
  RoomController::Instance()->tryToJoinRoom.clear();
  Use<rooms::Client>().Leave();
  // Only now, or the others would take a watcher's leaving for a partner's.
  StopSpectating();
  CancelLadderSearch("left room");
}

void UiPlayerInRoom::Output(const UserData& user) {
  const std::shared_ptr<UserData> me = LoginManager::Instance()->user;
  const bool isMine = me && me->id == user.id;
  const bool watches = isMine && IsSpectator(Use<rooms::Client>().LocalPlayer());
  nameTag->text = user.username;
  state->text = watches ? Texts::Instance().spectate : "";
  level->text = watches ? "" : Fill("T{0}", user.tharn);
  picture->sprite = watches ? nullptr : SkinLoader::Instance().Front(user.skin);
  kickOrLeave->SetActive(isMine);
}

// On the session, since the row may be waiting under a top menu that is not shown yet.
void UiPlayerInRoom::OutputByName(std::string nickname) {
  LoginManager::Instance()->StartRoutine(GetUserInfo(this, std::move(nickname)));
}

Routine UiPlayerInRoom::GetUserInfo(Ref<UiPlayerInRoom> row, std::string nickname) {
  const std::shared_ptr<UserData> user =
      ReadAccount(co_await WebApi::Post("other_player_info", {{"name", nickname}}));
  if (user && row) row->Output(*user);
}

}  // namespace tharn
