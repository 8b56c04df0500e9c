/*
 * Switches between the tiles and the page of one mode, and keeps the tiles in step with the login
 * and with whatever blocks play. ShowGameMode settles currentShownPageIndex, from which
 * UpdateSubmenus decides whether the drawing routine runs.
 */
#include "game/menu/page_play.h"

#include "base/lists.h"
#include "game/data/user_data.h"
#include "game/menu/mode_page.h"
#include "game/online/login_manager.h"
#include "game/stage/game_mode_button.h"

namespace tharn {

void Page_Play::OnShow() { UpdateSubmenus(); }

void Page_Play::ShowGameMode(int index) {
  // A gap or an index outside the list becomes kNone, which brings back the tiles.
  currentShownPageIndex = IsIndexOf(gameModesList, index) && gameModesList[index] ? index : kNone;
  for (int i = 0; i < Count(gameModesList); ++i) {
    if (gameModesList[i]) gameModesList[i]->SetActive(i == currentShownPageIndex);
  }
  UpdateSubmenus();
}

void Page_Play::UpdateSubmenus() {
  // Stopped first, so that there is one drawing routine at most.
  updateSubmenus_.Stop();
  overview->SetActive(currentShownPageIndex == kNone);
  if (overview->IsShown()) updateSubmenus_ = StartRoutine(UpdateSubmenusCor());
}

// Some tiles start a game themselves, so they follow whatever blocks play.
Routine Page_Play::UpdateSubmenusCor() {
  const Ref<LoginManager> session = LoginManager::Instance();
  while (true) {
    co_await WaitUntil([session] { return session->user && session->user->id != 0; });
    for (const Ref<GameModeButton>& button : buttons) button->Output(session->user->tharn);
    // wasFree is taken as the wait begins; a change in either direction draws the tiles again.
    co_await WaitUntil([wasFree = IsFreeToPlay()] { return IsFreeToPlay() != wasFree; });
  }
}

}  // namespace tharn
