// The message popup and the battle's banner, wired to their components.
#pragma once

#include "game/assets/global_text.h"
#include "game/assets/main_text.h"

namespace tharn::kit {

// Its `quitApp` button is a PushButton that the scene connects to quitting.
MainText& MessagePopup(Object& parent);

GlobalText& Banner(Object& parent);

}  // namespace tharn::kit
