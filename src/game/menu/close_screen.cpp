#include "game/menu/close_screen.h"

#include "engine/scene/world.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/new_skill_option.h"
#include "game/menu/pages.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/show_skill_details.h"

namespace tharn {

void CloseScreen::CloseScreenNow() {
  CloseInspection();
  for (const auto& tooltip : FindAllInScene<ItemTooltip>()) tooltip->SetActive(false);
  for (const auto& card : FindAllInScene<ShowSkillDetails>()) {
    // The cards of an open choice stay, or it could never be made.
    if (!card->Get<NewSkillOption>() && !card->Get<DraftChoiceSelector>()) card->SetActive(false);
  }
  (screenToClose ? screenToClose : Self().Parent())->SetActive(false);
}

}  // namespace tharn
