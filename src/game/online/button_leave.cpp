/*
 * Takes the player back to the menu by a scene load through the room client, and in some cases
 * leaves the room too. The load has to come first: after leaving there would be no room to take
 * along.
 */
#include "game/online/button_leave.h"

#include "game/assets/sound_manager.h"
#include "game/stage/stage_manager.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"
#include "engine/scene/world.h"

namespace tharn {

void ButtonLeave::OnPointerPress() {
  LeaveRoomAndLoadMenu();
  SoundManager::Instance().music->SlowOff(1);
}

void ButtonLeave::LeaveRoomAndLoadMenu() {
  auto& rooms = Use<rooms::Client>();
  rooms.LoadScene("menu");  // the master takes everyone along
  const Ref<StageManager> stage = FindInScene<StageManager>();
  const bool playedAlone =
      stage && stage->IsMode("tharn", "draft", "survivor") && Tools::NonSpecPlayers().size() < 2;
  if (isEmergency || playedAlone) rooms.Leave();
}

}  // namespace tharn
