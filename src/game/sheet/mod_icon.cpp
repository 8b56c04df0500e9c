#include "game/sheet/mod_icon.h"

#include "game/sheet/show_player.h"

namespace tharn {

void ModIcon::OnPointerPress() { Self().FindInParents<ShowPlayer>()->OpenChoice(&modData); }

}  // namespace tharn
