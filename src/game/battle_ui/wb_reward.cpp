#include "game/battle_ui/wb_reward.h"

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/menu/pages.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"

namespace tharn {

// The dialog is hidden until it opens, so the hub runs the wait.
void WBReward::Output(std::string dialog1Text, std::string dialog2Text, Item item) {
  FindInScene<Pages>()->StartRoutine(
      WaitUser(std::move(dialog1Text), std::move(dialog2Text), std::move(item)));
}

Routine WBReward::WaitUser(std::string dialog1Text, std::string dialog2Text, Item item) {
  // The same login may be about to bring news of the pets.
  constexpr float kPollInterval = 0.1f;
  do {
    co_await GameSeconds(kPollInterval);
  } while (FindInScene<PetUpgradesPopup>());

  SoundManager::Instance().ui->PlayLootSound();
  SetActive(true);
  dialog1->text = std::move(dialog1Text);
  dialog2->text = std::move(dialog2Text);
  itemShowdown->Output(std::move(item), true);
  // A skill's card would stand over the dialog; an item's tooltip is where the player left it.
  if (const Ref<ShowPlayer> sheet = FindInScene<ShowPlayer>())
    sheet->skillTooltip->SetActive(false);
}

}  // namespace tharn
