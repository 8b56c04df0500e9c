/*
 * Decides how a press on the button ends a player's part in a battle. A watcher goes to
 * StopWatching and nothing else runs. For a player the game is first withdrawn from the queue and
 * abandoned, where that applies, and then the mode decides between ending with results and walking
 * out to the menu.
 */
#include "game/online/button_leave_game.h"

#include "base/log.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Watchers don't count: one player with three spectators still plays alone.
bool PlaysAlone() { return Tools::NonSpecPlayers().size() <= 1; }

void StopWatching(const StageManager& stage) {
  if (stage.ui->spectactorPlayer) stage.ui->spectactorPlayer->DestroySelf();
  Use<rooms::Client>().Leave();
  // Only now, or the others would take a watcher's leaving for a partner's.
  StopSpectating();
  Log::Info("Leaving spec mode");
  World::Current().LoadScene("menu");
}

// A game that was still gathering players must not be offered to anyone.
void WithdrawFromQueue(const StageManager& stage) {
  const auto& rooms = Use<rooms::Client>();
  const bool isMatched = stage.IsMode("competitive") || (stage.IsMode("survivor") && stage.isCoop);
  if (!isMatched || rooms.RoomProperties().Get<bool>("GameStarted") || !PlaysAlone()) return;
  // LadderChecks sends these ids along with its poll as refused, so the server is told not to
  // offer the player this game again.
  LoginManager::Instance()->roomIdsCantRejoin.push_back(ToText(stage.gameid));
  Log::Info("Canceling competitive/survivor coop queue");
  LadderQueueManager::Instance()->LeaveCompetitiveQueue(rooms.RoomName());
}

// For the modes in which what was achieved so far counts.
void EndWithResults(StageManager& stage, bool soloEnd) {
  stage.ui->menu->wholeThing->SetActive(false);
  // Set before GameSuccess, so that whatever it runs can already see the flag.
  stage.isAbandonning = true;
  stage.GameSuccess(soloEnd);
}

void WalkOut() {
  auto& rooms = Use<rooms::Client>();
  if (PlaysAlone()) {
    // The room's own LoadScene is kept for this case because it would pull partners out of the
    // battle as well.
    rooms.LoadScene("menu");  // any watchers follow
  } else {
    World::Current().LoadScene("menu");
  }
  rooms.Leave();
}

}  // namespace

void ButtonLeaveGame::OnPointerPress() {
  StageManager& stage = *FindInScene<StageManager>();
  if (stage.isSpectator) return StopWatching(stage);

  Log::Info("Abandonning game");
  stage.UnpauseGame(false);
  SoundManager::Instance().music->SlowOff(0.5f);
  const bool isMaster = Use<rooms::Client>().IsMaster();
  if (stage.ui->player) {
    WithdrawFromQueue(stage);
    // A guest with partners skips this, so that one player's exit doesn't abandon the game for the
    // rest.
    if (isMaster || PlaysAlone()) stage.AbandonGame();
  }

  // Tested before the master's case, so a master with partners in co-op survivor also ends with
  // soloEnd set.
  if (stage.IsMode("survivor") && stage.isCoop && stage.game->players.size() > 1) {
    Log::Info("Solo abandonning");
    EndWithResults(stage, true);
  } else if (isMaster && stage.IsMode("worldboss", "survival", "world", "survivor")) {
    EndWithResults(stage, false);
  } else {
    WalkOut();
  }
}

}  // namespace tharn
