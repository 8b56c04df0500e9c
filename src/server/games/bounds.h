// What a game can have brought by now. The clients fight it out, but no fight is quicker than the
// waits that its stages keep, and no stage has guardians that its table does not give it, so a
// report and a guardian's fall are believed only that far. An honest game, however quick, stays
// within these.
#pragma once

#include <string_view>

#include "server/clock.h"

namespace tharn::server {

class Database;
struct GameRow;
struct Report;

// The seconds since the game began on the server's clock, with an allowance for a clock of whole
// seconds and for the answer that began the game. Nobody plays two games at once: the player's time
// in a game ends where their next game began.
double SecondsPlayed(Database& db, const GameRow& game, int accountId, Seconds now);

// Of a survivor run.
int MostStagesCleared(double seconds);
// Of guardians that come one after another, as in the world or in survival.
int MostGuardiansMet(double seconds);
// Of a survival game, which began at its tier's checkpoint.
int MostCheckpoints(const GameRow& game, double seconds);

// Cuts the report's claims down to what the game can have given by now.
// The report is the caller's, whose time in the game it is.
void Bound(Report& report, Database& db, const GameRow& game, int callerId, Seconds now);

}  // namespace tharn::server
