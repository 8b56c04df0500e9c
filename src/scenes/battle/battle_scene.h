// The scene "game": the arenas, the stage's objects and everything that is shown over them.
#pragma once

namespace tharn {

class World;

// Adds the scene, and the templates of the loot and the floating numbers.
void AddBattleScene(World& world);

}  // namespace tharn
