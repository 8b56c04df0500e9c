/*
 * Builds the objects that run a stage under one root and registers the spiral effects as
 * templates. The registry and the controller are made separately and then linked to each other, so
 * both references hold once BuildStage returns.
 */
#include "scenes/battle/stage_objects.h"

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/online/scene_views.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/ai_manager.h"
#include "game/units/layers.h"
#include "rooms/client/view.h"
#include "scenes/kit/messages.h"

namespace tharn {
namespace {

// Every copy removes itself, so none is left behind by a master who leaves.
Template Spiral(std::string name, std::string_view sequence, float seconds) {
  // The lambda keeps a copy of the string_view, not of its characters, so the sequence must
  // outlive the template. The string literals passed below do.
  return {std::move(name), [=](Object& root) {
            root.Add<rooms::View>();
            root.Add<Image>(nullptr, UnitOrder::kGround);
            root.Add<Animator>(SetOf(ClipOf(sequence, seconds)));
            // The clip and the object get the same duration, so a boss's spiral plays for 2
            // seconds and is gone when they are over.
            root.DestroyAfter(seconds);
          }};
}

}  // namespace

StageManager& BuildStage(Object& root) {
  auto& game = root.AddChild("GameVariables").Add<GameVariables>();
  game.activeSkills = root.AddChild("ActiveSkills");
  game.globalText = kit::Banner(root);
  game.globalText->Self().Add<rooms::View>(SceneView::kGlobalText);

  Object& controller = root.AddChild("StageManager");
  auto& stage = controller.Add<StageManager>();
  stage.view = controller.Add<rooms::View>(SceneView::kStageManager);
  stage.aiManager = root.AddChild("AiManager").Add<AiManager>();
  stage.mainText = kit::MessagePopup(root);
  // The links come last, when both components exist.
  stage.game = game;
  game.stageManager = stage;
  return stage;
}

void AddStageTemplates(World& world) {
  world.AddTemplate(Spiral("SpiralAnimated", "spawn/demon", 1));
  world.AddTemplate(Spiral("SpiralAnimatedBoss", "spawn/guardian", 2));
}

}  // namespace tharn
