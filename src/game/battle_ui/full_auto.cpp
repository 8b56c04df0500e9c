/*
 * Shows and flips the full-auto preference, then recalculates and redraws the sheet.
 */
#include "game/battle_ui/full_auto.h"

#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"

namespace tharn {

void FullAuto::Output() { tick->SetActive(Use<Preferences>().GetInt("FullAuto") == 1); }

void FullAuto::ToggleAuto() {
  if (!showPlayer->user) return;
  // The new value is the opposite of the shown user's flag, not of the stored number.
  Use<Preferences>().SetInt("FullAuto", showPlayer->user->fullAuto ? 0 : 1);
  DeriveTotals(*showPlayer->user);
  showPlayer->OutputFields("items", {}, false,
                           showPlayer->isForDrafts ? "skills" : "equippedSkills");
}

}  // namespace tharn
