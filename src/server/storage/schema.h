// The tables, as a list of numbered migrations.
#pragma once

#include <vector>

namespace tharn::server {

// A few SQL scripts that run in one transaction.
using Migration = std::vector<const char*>;

// Entry n takes a database from version n to version n + 1. A migration that has been released
// never changes.
std::vector<Migration> Migrations();

}  // namespace tharn::server
