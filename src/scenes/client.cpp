/*
 * Registers the client's templates and scenes in a world, then loads the loader scene.
 * Registration has to come first, since scenes and templates are asked for by name.
 */
#include "scenes/client.h"

#include "engine/scene/world.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/battle/stage_objects.h"
#include "scenes/menu/loader_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/sheet/sheet.h"
#include "scenes/templates/skill_templates.h"
#include "scenes/templates/units.h"

namespace tharn {
namespace {

// The templates that code and other clients ask for by name.
void AddTemplates(World& world) {
  AddSheetTemplates(world);
  AddUnitTemplates(world);
  AddSkillTemplates(world);
  AddStageTemplates(world);
}

void AddScenes(World& world) {
  world.AddScene({"loader", BuildLoaderScene});
  world.AddScene({"menu", BuildMenuScene});
  AddBattleScene(world);
}

}  // namespace

void FurnishClient(World& world) {
  // Stays in force until the function returns, so it spans the registrations and the load.
  const World::Scope scope(world);
  AddTemplates(world);
  AddScenes(world);
  world.LoadScene("loader");
}

}  // namespace tharn
