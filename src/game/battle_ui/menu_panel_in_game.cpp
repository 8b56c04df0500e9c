/*
 * Opens and closes the battle menu by a press or Escape, pausing where that is allowed. Closing
 * only hides the panel; its OnHide then restores the gear and tries to resume, so other ways of
 * hiding it resume the game too.
 */
#include "game/battle_ui/menu_panel_in_game.h"

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/data/user_data.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"

namespace tharn {
namespace {

constexpr int kLastTharn = 65;

}  // namespace

void MenuPanelInGame::ButtonAccept() { buttonSprite->sprite = accept; }

void MenuPanelInGame::OnHide() {
  // A panel that is being destroyed must not resume the game.
  if (IsDying()) return;
  buttonSprite->sprite = gear;
  Resume();
}

void MenuPanelInGame::Resume() {
  // The results screen hides the HUD with this panel in it, and is no pause to be ended.
  if (stageManager->gameOver && TimeScale() > 0) return;
  if (stageManager->game->players.size() > 1 && !stageManager->AreAllReadyForUnpause()) return;
  // An open skill choice keeps the game paused after the menu closes.
  if (stageManager->chooseSkillInGame->IsActive()) return;
  // With several people playing, the end of the pause goes to all through the server, and a
  // spectator may not send it. Alone, it is a plain local call.
  if (Tools::NonSpecPlayers().size() > 1) {
    if (stageManager->isSpectator) return;
    stageManager->view->Call<&StageManager::UnpauseGameRPC>(rooms::Target::AllViaServerBuffered);
  } else {
    stageManager->UnpauseGame(true);
  }
}

void ButtonMenuInGame::OnFrame() {
  if (Use<Input>().KeyDown(KeyCode::Escape)) Toggle();
}

void ButtonMenuInGame::Toggle() {
  if (menu->IsActive()) return menu->SetActive(false);
  if (MayPause()) stageManager->PauseGame();
  menu->Get<MenuPanelInGame>()->ButtonAccept();
  menu->SetActive(true);
}

bool ButtonMenuInGame::MayPause() const {
  const StageManager& stage = *stageManager;
  if (stage.isSpectator || stage.game->players.size() > 1 || stage.IsMode("competitive"))
    return false;
  const UserData* user = stage.ui->player ? stage.ui->player->user.get() : nullptr;
  // A hardcore account cannot pause "tharn" at 64 but can at 65. Without a unit or user this rule
  // does not apply.
  return !(stage.IsMode("tharn") && user && user->hardcore && user->tharn < kLastTharn);
}

}  // namespace tharn
