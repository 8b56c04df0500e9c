// A marker for popups. While one is shown, item icons open no tooltip and the market sells nothing.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class ClicksShouldBeBlocked : public Component {};

}  // namespace tharn
