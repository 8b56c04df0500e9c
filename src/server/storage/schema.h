// The tables, as a list of numbered migrations.
#pragma once

#include <vector>

struct sqlite3;

namespace tharn::server {

// A character keeps the rows of this many of its latest failed attempts at the Tharn levels, and of
// the older ones only how many there were at each level.
inline constexpr int kTharnFailuresKept = 100;

// A few SQL scripts that run in one transaction.
using Migration = std::vector<const char*>;

// Entry n takes a database from version n to version n + 1. A migration that has been released
// never changes.
std::vector<Migration> Migrations();

// Adds to a connection the functions that the migrations call.
void DefineFunctions(sqlite3* connection);

}  // namespace tharn::server
