/*
 * Registers the scene "game" with the world and puts it together when the world builds it: camera,
 * stage, HUD, arenas, and then the boxes that open over them. BuildStage hands back the
 * StageManager, whose game object holds the references that tie these parts together. The stage
 * therefore has to come before the HUD and the arenas, which are given the stage or its game.
 */
#include "scenes/battle/battle_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/battle_ui/main_camera.h"
#include "game/battle_ui/ui.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "scenes/battle/arenas.h"
#include "scenes/battle/hud.h"
#include "scenes/battle/player_row.h"
#include "scenes/battle/stage_objects.h"
#include "scenes/kit/theme.h"
#include "scenes/results/end_screen.h"
#include "scenes/results/notices.h"
#include "scenes/sheet/sheet.h"
#include "scenes/templates/floating_texts.h"
#include "scenes/templates/loot.h"

namespace tharn {
namespace {

Camera& BuildCamera(Object& root) {
  Object& object = root.AddChild("Camera");
  object.SetPosition(Ui::originalCameraPosition);
  auto& camera = object.Add<Camera>();
  camera.background = kit::Palette::Night;
  object.Add<MainCamera>().mainCamera = camera;
  return camera;
}

void BuildBattle(Object& root) {
  Camera& camera = BuildCamera(root);
  StageManager& stage = BuildStage(root);
  GameVariables& game = *stage.game;
  game.uiPlayerInGame = PlayerRow();
  game.ui = BuildHud(root, stage);
  // The Ui exists only once BuildHud has returned, so the camera made at the start is handed over
  // here.
  game.ui->mainCamera = camera;
  BuildArenas(root, game);

  BuildEndScreen(root);
  BuildSearchingBox(root);
  BuildGoldAnim(root);
  root.AddChild("Inspected").Add<InspectPlayerGO>();
}

}  // namespace

void AddBattleScene(World& world) {
  for (const auto make : {LootTemplate, DamageTemplate, HealTemplate, PlayerRow})
    world.AddTemplate(make());
  world.AddScene({"game", BuildBattle});
}

}  // namespace tharn
