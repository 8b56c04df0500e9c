#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "game/data/cst_looks.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/battle/stage_objects.h"
#include "scenes/sheet/sheet.h"
#include "scenes/templates/skill_templates.h"
#include "scenes/templates/units.h"

namespace tharn {
namespace {

// The warm-up before the first battle and the effects of skills ask for these by name; one that is
// missing is an effect that never shows.
TEST(Templates, EveryEffectThatTheRulesNameIsThere) {
  World world;
  const World::Scope scope(world);
  AddSheetTemplates(world);
  AddUnitTemplates(world);
  AddSkillTemplates(world);
  AddStageTemplates(world);
  AddBattleScene(world);

  const auto expectAll = [&](const auto& names) {
    for (const std::string_view name : names) EXPECT_TRUE(world.FindTemplate(name)) << name;
  };
  expectAll(Cst::ALL_3D_PREFABS);
  expectAll(Cst::ALL_3D_MUZZLES_AND_HITS);
  expectAll(Cst::ITEM_LOOT_ANIMS);
  EXPECT_TRUE(world.FindTemplate("Fireworks"));
}

}  // namespace
}  // namespace tharn
