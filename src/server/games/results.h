// What each mode makes of one player's part in a finished game.
#pragma once

#include "server/games/game.h"
#include "server/games/payout.h"
#include "server/games/report.h"

namespace tharn::server {

struct Outcome {
  const GameRow& game;
  const Seat& seat;
  const Report& report;
  const PlayerReport& player;
  int opponentsRating;  // the mean PvP rating of the others, before the game

  bool Won() const { return report.success && !seat.abandoned; }
  bool IsAlone() const { return report.players.size() == 1 && !report.isSolo; }
};

// level_results.cpp
void SettleTharn(Payout& payout, const Outcome& outcome);
void SettleDraft(Payout& payout, const Outcome& outcome);

// mode_results.cpp
void SettleSurvivor(Payout& payout, const Outcome& outcome);
void SettleSurvival(Payout& payout, const Outcome& outcome);
void SettleCompetitive(Payout& payout, const Outcome& outcome);
void SettleArena(Payout& payout, const Outcome& outcome);
void SettleWorld(Payout& payout, const Outcome& outcome);

// world_boss.cpp
void SettleWorldBoss(Payout& payout, const Outcome& outcome);

}  // namespace tharn::server
