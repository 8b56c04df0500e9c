// Battles in the real scene whose enemies are chosen by the test and not by the mode's spawners.
#pragma once

#include <string>
#include <vector>

#include "support/game/party.h"

namespace tharn {

class Character;
class Loot;
class Player;

// A new player who is past the tutorial, with that movement scheme.
Gamer& NewFighter(Party& party, const std::string& name, const std::string& scheme = "pointer",
                  const std::string& skin = "Diana");
// Starts a survivor run for the host and the guests, who join the host first, and empties its
// arena.
void StartEmptyBattle(Party& party, Gamer& host, const std::vector<Gamer*>& guests = {});

inline constexpr int kStagedLootId = 900001;

Player& UnitOf(Gamer& gamer);
// These are for the room's master. They wait until the new thing is ready.
Character& SpawnDemon(Gamer& master, Vec2 position, const std::string& kind = "blue_spider",
                      int tier = 1);
Loot& SpawnLoot(Gamer& master, Vec2 position, const std::string& type, int value);

struct CrowdOptions {
  int demons = 50;
  std::vector<std::string> guardians = {"Minos", "Medusa", "Phlegyas"};
  int skills = 14;  // of each player; those added cast themselves
};
// Fills an empty battle with enemies and skills, the master's bots' too. Nobody in it can be
// killed, so it stays as heavy.
void StartHeavyFight(const std::vector<Gamer*>& gamers, const CrowdOptions& options = {});

}  // namespace tharn
