// What demons and guardians have in common, and players and pets have not.
#pragma once

#include "game/units/character.h"

namespace tharn {

// The stage as an enemy's numbers see it.
StageConditions ConditionsFor(const Character& enemy);

// Whether kills give the players levels in this game.
bool KillsGiveXp(const Character& enemy);

// Removes the enemy's areas and projectiles, and any that have lost their caster.
void RemoveEffectsOf(const Character& enemy);

// The first of the game's allowed loots that has not dropped yet: gold, or else anything but gold.
// Null when none is left.
LootData* FindUndroppedLoot(StageManager& stage, bool gold);

struct LootDrop {
  Vec3 position;
  float delay = 0;
  bool scatter = false;
  int stage = 0;
};
// Marks the loot as dropped and has the stage create its pick-up, whatever becomes of the enemy.
void DropLoot(StageManager& stage, LootData& loot, const LootDrop& drop);

}  // namespace tharn
