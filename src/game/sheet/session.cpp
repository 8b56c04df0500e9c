/*
 * Gives the sheet and its icons short ways to the account, to requests that run on LoginManager,
 * and to the interface's sound channel.
 */
#include "game/sheet/session.h"

#include "engine/scene/world.h"
#include "game/assets/sound_channels.h"
#include "game/assets/sound_manager.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"

namespace tharn {

// The caller shares ownership, so its record lives on if LoginManager takes another. The blank one
// is new at each call, so changes to it are not seen by the next caller.
std::shared_ptr<UserData> SessionUser() {
  const std::shared_ptr<UserData>& user = LoginManager::Instance()->user;
  return user ? user : std::make_shared<UserData>();
}

RoutineHandle StartOnSession(Routine request) {
  return LoginManager::Instance()->StartRoutine(std::move(request));
}

Routine RefreshBelongings(std::string reload, std::string tab) {
  return LoginManager::Instance()->UpdatePlayerCo(std::move(tab), "items_and_skills",
                                                  std::move(reload));
}

Ref<ShowPlayer> SheetFor(const Object& object) {
  const Ref<ShowPlayer> around = object.FindInParents<ShowPlayer>();
  return around ? around : FindInScene<ShowPlayer>();
}

void PlayInterfaceSound(std::string_view name) { SoundManager::Instance().ui->QuickPlay(name); }

}  // namespace tharn
