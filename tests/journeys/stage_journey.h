// What the journeys through whole stages have in common.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/text/label.h"
#include "game/battle_ui/dps_meter.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/online/button_leave_game.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/player.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/game/results_walk.h"
#include "support/seeding.h"

namespace tharn {

class StageJourney : public testing::Test {
 protected:
  static constexpr int kSurvivor = -1;
  static constexpr const char* kArenaInvitation =
      "There are players looking for a PvP Ladder Game, do you want to join them ?";

  // The links that shared games are played over, by name.
  struct Link {
    const char* name;
    rooms::LinkQuality quality;
  };
  static inline const Link kLinks[] = {{"good", {}},
                                       {"bad", {.delay = 0.15, .jitter = 0.05, .loss = 0.05}}};

  // Someone who wins every fight: on the Tharn levels with that many cleared, or else a survivor
  // character with every mode open.
  Gamer& Champion(const std::string& name, int tharnsCleared = kSurvivor) {
    return Seeded(name, tharnsCleared, [this](int id) { seed::Strong(party.Storage(), id); });
  }
  // A host and a guest for one round of a table over the links, on that link.
  struct Partners {
    Gamer& host;
    Gamer& guest;
  };
  Partners Champions(int round, const rooms::LinkQuality& quality) {
    Gamer& host = Champion(Fill("Host{0}", round));
    Gamer& guest = Champion(Fill("Guest{0}", round));
    for (Gamer* gamer : {&host, &guest}) gamer->roomLink->quality = quality;
    return {host, guest};
  }
  // The same, but felled by the first blow.
  Gamer& Weakling(const std::string& name, int tharnsCleared = kSurvivor) {
    return Seeded(name, tharnsCleared, [this](int id) {
      party.Storage().Run("UPDATE characters SET maxHealth = 1 WHERE id = ?", id);
    });
  }

  // A queue from its mode's page on the play page.
  static void TapQueue(Gamer& gamer, const std::string& mode) {
    TapMode(gamer, mode);
    gamer.WaitToTap("Start mode").Tap("Start mode");
  }
  // The survivor run with strangers, from the character page: its co-op switch, then its start.
  static void TapCoopQueue(Gamer& gamer) {
    const Target page = Target("Character").In("MainMenu");
    if (gamer.CanTap(page)) gamer.Tap(page);
    gamer.Tap("Solo").WaitFor("Co-op");
    gamer.Tap(Target("Start").In("Departure"));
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
  // What each client shows of the fight, by account: health, and whether a shade.
  static std::map<int, std::pair<int, bool>> Field(Gamer& gamer) {
    std::map<int, std::pair<int, bool>> field;
    for (const Ref<Player>& player : StageOf(gamer)->game->players) {
      field[player->playerid] = {player->health, player->isShade};
    }
    return field;
  }
  // The HUD's damage ranking, a row of rank, name and damage each, from the top.
  static std::vector<std::string> Ranking(Gamer& gamer) {
    std::vector<std::string> rows;
    const DpsMeter& meter = *StageOf(gamer)->ui->dpsMeter;
    for (const Ref<UiPlayerInGame>& row : meter.listDiv->FindAllInChildren<UiPlayerInGame>()) {
      rows.push_back(row->rankText->text + " " + row->nameTag->text + " " + row->state->text);
    }
    return rows;
  }
  // Once things have held still long enough for every message to arrive, nothing may differ.
  static void ExpectOneField(const std::vector<Gamer*>& gamers) {
    const StageManager& first = *StageOf(*gamers[0]);
    const std::vector<std::string> ranking = Ranking(*gamers[0]);
    EXPECT_EQ(ranking.size(), first.game->players.size());
    for (Gamer* gamer : gamers) {
      const StageManager& stage = *StageOf(*gamer);
      EXPECT_EQ(Field(*gamer), Field(*gamers[0]));
      EXPECT_EQ(stage.survivor_stage, first.survivor_stage);
      EXPECT_EQ(stage.num_demon_waves_spawned, first.num_demon_waves_spawned);
      EXPECT_EQ(stage.game->demons.size(), first.game->demons.size());
      EXPECT_EQ(stage.game->guardians.size(), first.game->guardians.size());
      EXPECT_TRUE(stage.ui->dpsMeter->IsShown());
      const std::vector<std::string> rows = Ranking(*gamer);
      ASSERT_EQ(rows.size(), ranking.size());
      for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row], ranking[row]) << "row " << row + 1;
      }
    }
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
