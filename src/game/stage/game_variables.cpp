/*
 * Keeps the battle's lists of units free of dead entries and sends the player back to the menu if
 * the scene opens without a room.
 */
#include "game/stage/game_variables.h"

#include "base/log.h"
#include "engine/scene/world.h"
#include "game/online/login_manager.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {

void GameVariables::OnCreate() { loginManager = LoginManager::Instance(); }

void GameVariables::OnFirstFrame() {
  auto& rooms = Use<rooms::Client>();
  if (rooms.InRoom()) return;
  Log::Error("Not in a room yet, going back to menu");
  rooms.LoadScene("menu");
}

void GameVariables::OnLateFrame() {
  // A dying unit already counts as gone, even while its reference still holds.
  const auto isGone = [](const auto& unit) { return !unit || unit->IsDying(); };
  std::erase_if(players, isGone);
  std::erase_if(guardians, isGone);
  std::erase_if(demons, isGone);
}

}  // namespace tharn
