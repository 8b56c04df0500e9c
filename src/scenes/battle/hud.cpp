/*
 * Builds the HUD under one object that carries the Ui component, and stores the parts in fields of
 * Ui, of the stage or of its game, where the battle's code finds them. The pause shade and the
 * skill bars get canvases of their own, while the hero plate, the damage ranking and the toolbar
 * share the canvas "Status". The plates of the toolbar start hidden and without text.
 */
#include "scenes/battle/hud.h"

#include "engine/render/draw_group.h"
#include "game/battle_ui/dps_meter.h"
#include "game/battle_ui/ui.h"
#include "game/menu/on_click.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/game_timer.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "scenes/battle/player_row.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/templates/floating_texts.h"

namespace tharn {
namespace {

constexpr float kToolbarHeight = 0.8f;
constexpr Edges kPlatePadding{0.26f, 0.06f};

// Darkens the battlefield, but not the HUD, while time stands still.
class PauseShade : public Component {
 public:
  void OnLateFrame() override {
    constexpr float kFadeSeconds = 0.2f;
    ColorRect& shade = *Get<ColorRect>();
    const float step = RealDeltaTime() / kFadeSeconds;
    // The step uses real time, because scaled time stands still in the very pause that has to fade
    // in. A frame of 0.05 s gives a step of 0.25, so the shade is complete after four such frames,
    // and the clamp ends the fade at 0 or 1.
    shade.opacity = Clamp(shade.opacity + (TimeScale() == 0 ? step : -step), 0.f, 1.f);
    // Only the ColorRect is switched off, not the object, so this component keeps running and can
    // bring the shade back.
    shade.SetEnabled(shade.opacity > 0);
  }
};

void BuildPauseShade(Object& parent) {
  Object& canvas = kit::Canvas(parent, "Pause shade", kit::Layer::Backdrop);
  canvas.Add<ColorRect>(Vec2{}, kit::Palette::Night.WithAlpha(0.55f)).opacity = 0;
  canvas.Add<PauseShade>();
}

// The plate starts hidden, so whoever fills it also has to activate it. The common height keeps
// the plates level with each other.
Object& AddPlate(Object& toolbar, std::string name, float width) {
  Object& plate = kit::Stack(toolbar, {.name = std::move(name),
                                       .size = Extent{width, kToolbarHeight},
                                       .surface = kit::Surface::Tooltip,
                                       .padding = kPlatePadding,
                                       .hidden = true});
  return plate;
}

void BuildClock(Object& toolbar, Ui& ui, StageManager& stage) {
  Object& plate = AddPlate(toolbar, "Timer", 2);
  auto& timer = plate.Add<GameTimer>();
  timer.stageManager = stage;
  timer.background = plate.Get<Image>();
  timer.text =
      kit::Text(plate, {}, {.name = "Time", .size = kit::Size::Full, .em = 0.42f, .bold = true});
  ui.gameTimer = timer;
}

void BuildStageCounter(Object& toolbar, Ui& ui) {
  ui.stageCount = kit::Heading(AddPlate(toolbar, "Stage counter", 2.3f), {},
                               {.size = kit::Size::Full, .bold = true});
  ui.stageCount->lineSpacing = 0.85f;
}

void BuildDamageRanking(Object& canvas, Ui& ui, StageManager& stage) {
  // The list shares the top right corner with the toolbar, so its pin is lowered by the toolbar's
  // height and a small gap. Its width is fixed, and its height follows the rows.
  Object& list =
      kit::Column(canvas, {.name = "Damage ranking",
                           .size = Extent{3.3f, kFit},
                           .pin = {Anchor::TopRight, {0, -kToolbarHeight - kit::Space::Tight}},
                           .surface = kit::Surface::Tooltip,
                           .padding = Edges(0.12f, 0.1f, 0.2f, 0.1f),
                           .gap = 0,
                           .hidden = true});
  list.Get<Image>()->opacity = 0.7f;
  auto& meter = list.Add<DpsMeter>();
  meter.stageManager = stage;
  meter.listDiv = list;
  meter.playerInDPSMeterPrefab = DamageRow();
  ui.dpsMeter = meter;
}

}  // namespace

Ui& BuildHud(Object& root, StageManager& stage) {
  Object& object = root.AddChild("Ui");
  auto& ui = object.Add<Ui>();
  // SlotLook in the skill bars goes through this reference every frame to reach the stage.
  ui.game = stage.game;
  ui.textAnimPrefab = GainTextTemplate();
  BuildPauseShade(object);
  BuildSkillBars(ui);

  Object& canvas = kit::Canvas(object, "Status", kit::Layer::Hud);
  canvas.Get<Box>()->padding = kHudMargin;
  BuildHeroPlate(canvas, ui);
  BuildDamageRanking(canvas, ui, stage);

  Object& toolbar =
      kit::Row(canvas, {.name = "Toolbar", .pin = Anchor::TopRight, .gap = kit::Space::Tight});
  BuildClock(toolbar, ui, stage);
  BuildStageCounter(toolbar, ui);
  ui.readyToChooseButton = kit::Button<OnClick>(toolbar, {.text = &Texts::readyToChoose,
                                                          .action = "ReadyToChooseFromMenu",
                                                          .style = kit::Style::Primary,
                                                          .hidden = true});
  BuildMenu(toolbar, ui, stage);

  // One tooltip serves both: the Ui and the game point to the same object.
  ui.tooltip = stage.game->skillTooltip = BuildSkillTooltip(canvas, true);
  BuildSkillChoice(object, stage);
  BuildTutorial(ui);
  // The curtains are given the root, which makes them siblings of the Ui's object instead of its
  // children.
  BuildLoadingScreens(root, ui, stage);
  return ui;
}

}  // namespace tharn
