// The look of every skill in battle, and the "Skill" object itself.
#pragma once

namespace tharn {

class World;

// Registers the templates with the world, and the effects' animations with its asset registry.
void AddSkillTemplates(World& world);

}  // namespace tharn
