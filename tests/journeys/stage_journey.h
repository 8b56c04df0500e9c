// What the journeys through whole stages have in common.
#pragma once

#include <gmock/gmock.h>

#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/online/button_leave_game.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/player.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/seeding.h"

namespace tharn {

class StageJourney : public testing::Test {
 protected:
  static constexpr int kSurvivor = -1;

  // Someone who wins every fight: on the Tharn levels with that many cleared, or else a survivor
  // character with every mode open.
  Gamer& Champion(const std::string& name, int tharnsCleared = kSurvivor) {
    return Seeded(name, tharnsCleared, [this](int id) { seed::Strong(party.Storage(), id); });
  }
  // The same, but felled by the first blow.
  Gamer& Weakling(const std::string& name, int tharnsCleared = kSurvivor) {
    return Seeded(name, tharnsCleared, [this](int id) {
      party.Storage().Run("UPDATE characters SET maxHealth = 1 WHERE id = ?", id);
    });
  }

  // Through the in-game menu's "Stop" or "Abandon".
  static void LeaveByMenu(Gamer& gamer) {
    gamer.Tap(gamer.Find<ButtonMenuInGame>()).Tap(StageOf(gamer)->ui->menu->buttonLeaveGame);
  }

  // The one result that this client has uploaded.
  static WebLink::Sent Upload(Gamer& gamer) {
    const std::vector<WebLink::Sent> uploads = gamer.web.SentTo("end_game");
    EXPECT_EQ(uploads.size(), 1u);
    return uploads.at(0);
  }
  static bool Won(Gamer& gamer) { return StageOf(gamer)->endStageScreen->screen == 1; }
  static void ExpectNoTrouble(Gamer& gamer) {
    EXPECT_THAT(gamer.web.refusals, testing::IsEmpty());
    for (const auto& report : gamer.web.SentTo("error_log")) ADD_FAILURE() << report.Field("title");
  }

  Party party{{.frame = 1.f / 30}};

 private:
  Gamer& Seeded(const std::string& name, int tharnsCleared, std::function<void(int)> finish) {
    return party.NewPlayer(name, {.endow = [&](int id) {
                             if (tharnsCleared == kSurvivor) {
                               seed::Veteran(party.Storage(), id);
                             } else {
                               seed::Tharns(party.Storage(), id, tharnsCleared);
                             }
                             finish(id);
                           }});
  }
};

}  // namespace tharn
