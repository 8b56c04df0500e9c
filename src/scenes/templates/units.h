// The looks and the wiring of the battle's units.
#pragma once

namespace tharn {

class World;

// Adds "Player2", "Pet", "Demon", "Guardian" and what they wear, and sets up the physics layers.
void AddUnitTemplates(World& world);

}  // namespace tharn
