/*
 * Each frame sets the icon's opacity: 1 over a visible unit, 0.05 over an invisible enemy of the
 * local player, otherwise 0.6.
 */
#include "game/units/buff_anim.h"

#include "engine/render/image.h"
#include "game/battle_ui/ui.h"
#include "game/units/player.h"

namespace tharn {

void BuffAnim::OnFrame() {
  if (!chara) chara = Self().FindInParents<Character>();
  if (!chara) return;
  if (!chara->isInvisible) {
    icon->opacity = 1;
    return;
  }
  const Ref<Player> viewer = chara->ui ? chara->ui->player : nullptr;
  icon->opacity = viewer && viewer->IsEnemy(chara) ? 0.05f : 0.6f;
}

}  // namespace tharn
