// The message popup and the battle's banner, wired to their components.
#pragma once

#include "game/assets/global_text.h"
#include "game/assets/main_text.h"

namespace tharn::kit {

// Its `quitApp` button opens the store's page and ends the game.
MainText& MessagePopup(Object& parent);

GlobalText& Banner(Object& parent);

}  // namespace tharn::kit
