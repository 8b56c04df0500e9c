/*
 * Fills one enemy's portrait from its name, tier and cleared state.
 */
#include "game/battle_ui/enemy_icon.h"

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"

namespace tharn {

void EnemyIcon::Output(std::string_view enemyName, int enemyTier, int layerIndex, bool isCleared) {
  icon->sprite = SkinLoader::Instance().Front(enemyName);
  icon->color = isCleared ? kGrey : kWhite;
  clearedIcon->SetActive(isCleared);
  tier->SetActive(enemyTier >= 2);
  tierText->text = ToText(enemyTier);
  // The shift is a difference: an icon at order 3 that is wanted at 10 moves by 7.
  ShiftOrders(Self(), layerIndex - icon->order);
}

}  // namespace tharn
