// The stage controller with what belongs to it, and the spirals from which it brings enemies.
#pragma once

namespace tharn {

class Object;
class StageManager;
class World;

// Also builds the registry, the banner and the message popup. The controller finds the HUD, the
// camera and the screens by itself; the arenas are for the caller to list in the registry.
StageManager& BuildStage(Object& root);

void AddStageTemplates(World& world);

}  // namespace tharn
