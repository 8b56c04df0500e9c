// The fixed ids of the views that every client has without anyone creating them.
#pragma once

#include "rooms/protocol/ids.h"

namespace tharn::SceneView {

inline constexpr rooms::ViewId kRpcManager = 1;
inline constexpr rooms::ViewId kStageManager = 2;
inline constexpr rooms::ViewId kGlobalText = 3;

}  // namespace tharn::SceneView
