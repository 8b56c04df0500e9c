#include "game/sheet/mod_icon.h"

#include "engine/scene/world.h"
#include "game/sheet/show_player.h"

namespace tharn {

void ModIcon::OnPointerPress() {
  // The icon belongs to the sheet it stands in; one put elsewhere opens the scene's sheet.
  Ref<ShowPlayer> sheet = Self().FindInParents<ShowPlayer>();
  if (!sheet) sheet = FindInScene<ShowPlayer>();
  if (sheet) sheet->OpenChoice(&modData);
}

}  // namespace tharn
