// The end of a game as its master reports it. A client that met an error sends what it has, so
// nearly every field may be missing.
#pragma once

#include <string>
#include <vector>

#include "game/data/game_records.h"

namespace tharn::server {

class Form;

struct PlayerReport {
  PlayerStats stats;
  int health = 0, healthPercent = 0;
  int guardianDamage = 0;
  std::vector<LootData> loots;
};

struct Report {
  explicit Report(const Form& form);

  bool success = false;
  bool isSolo = false;  // one player has left a game that goes on
  int seconds = 0;
  int guardianKills = 0;
  std::vector<std::string> guardiansKilled;
  int survivalCheckpoint = 0;
  int stagesCleared = 0;
  int brawlWinner = -1;
  std::vector<PlayerReport> players;
};

}  // namespace tharn::server
