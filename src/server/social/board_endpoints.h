// The news, and the board on which players report bugs and vote on them.
#pragma once

#include <string>

#include "server/clock.h"
#include "server/options.h"

namespace tharn::server {

struct Call;
class Database;

std::string ListNews(Call& call);
std::string ListBugs(Call& call);
std::string ReportBug(Call& call);
std::string VoteOnBug(Call& call);

// Writes the first news entry, which tells players how this server's progressions are reached.
void PublishWelcomeNews(Database& db, const Options& options, Seconds now);

}  // namespace tharn::server
