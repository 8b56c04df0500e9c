/*
 * Builds the plate in the top left corner, and the overlay that reddens the screen when health is
 * low. BuildHeroPlate creates the widgets and hands them to a HeroPlate component, which copies
 * the local unit's values into them every frame. Health is eased here directly, while experience
 * is kept in the Lifewell behind ui.xpBar, with a HealthBar on the same object.
 */
#include <fmt/format.h>

#include "game/battle_ui/ui.h"
#include "game/units/health_bar.h"
#include "game/units/player.h"
#include "scenes/battle/hud.h"
#include "scenes/kit/kit.h"

namespace tharn {
namespace {

constexpr float kPortrait = 1.25f;
constexpr float kBarWidth = 3.9f;
constexpr float kLowHealth = 0.3f;

// Keeps the plate in step with the local unit, and reddens the screen's edges when that is in
// danger.
class HeroPlate : public Component {
 public:
  Ref<Ui> ui;
  Ref<Object> plate;
  Ref<Image> portrait, healthFill, danger;
  Ref<Label> healthText, xpText, level;

  void OnLateFrame() override {
    const Ref<Player> unit = ui->player;
    // The check of maxHealth also guards the division below.
    const bool isReady = unit && !unit->loading && unit->maxHealth > 0;
    plate->SetActive(isReady);
    const int health = isReady ? std::max(unit->health, 0) : 0;
    const float share =
        isReady ? static_cast<float>(health) / static_cast<float>(unit->maxHealth) : 0;
    // Comes before the early return: without a unit the share is 0, and the red overlay still has
    // to fade out.
    ShowDanger(share);
    if (!isReady) return;

    portrait->sprite = unit->frontIcon;
    portrait->color = health > 0 ? kWhite : kGrey;
    // Closes part of the gap each frame: at 0.02 s that is 14 * 0.02 = 0.28 of it. The limit of 1
    // keeps a frame longer than 1/14 s from overshooting.
    healthFill->fill += (share - healthFill->fill) * std::min(1.f, 14 * RealDeltaTime());
    healthText->text = fmt::format("{} / {}", health, unit->maxHealth);
    xpText->text = fmt::format("{:.0f}/{:.0f}", ui->xpBar->CurrentHealth, ui->xpBar->MaximumHealth);
    // The label's parent is the badge, which is shown only along with the experience bar. Levels
    // count from 0, so level 0 reads "1".
    level->Self().Parent()->SetActive(ui->xpBar->IsActive());
    level->text = std::to_string(unit->inGameLevel + 1);
  }

 private:
  void ShowDanger(float share) {
    // A share of 0 means a dead or absent unit and gives no warning. Otherwise the wanted opacity
    // swings between 0.5 and 1.
    const bool isLow = share > 0 && share < kLowHealth;
    const float wanted = isLow ? 0.75f + 0.25f * std::sin(5 * GameTime()) : 0;
    danger->opacity += (wanted - danger->opacity) * std::min(1.f, 8 * RealDeltaTime());
    danger->SetEnabled(danger->opacity > 0.02f);
  }
};

Label& AddBarText(Image& fill, float em) {
  return kit::Text(*fill.Self().Parent(), {},
                   {.name = "Value", .em = em, .bold = true, .outlined = true});
}

Lifewell& MakeXpBar(Image& fill) {
  Object& bar = *fill.Self().Parent();
  // The bar stays hidden until it is activated elsewhere, and the level badge stays hidden with
  // it.
  bar.SetActive(false);
  auto& model = bar.Add<Lifewell>();
  model.CurrentHealth = 0;
  model.HasAnimationWhenHealthChanges = false;
  model.canvas = bar;
  bar.Add<HealthBar>().barIcon = fill;
  return model;
}

}  // namespace

void BuildHeroPlate(Object& canvas, Ui& ui) {
  // The component sits on the canvas and not on the plate, so hiding the plate does not stop the
  // code that has to show it again.
  auto& hero = canvas.Add<HeroPlate>();
  hero.ui = ui;
  hero.danger = kit::AddOverlay(canvas, "Danger", "hud/danger");
  hero.danger->order = -1;
  hero.danger->opacity = 0;

  Object& plate = kit::Row(
      canvas,
      {.name = "Hero", .pin = Anchor::TopLeft, .gap = 0.06f, .align = Anchor::Top, .hidden = true});
  hero.plate = plate;
  hero.portrait = kit::Picture(plate, {}, {.name = "Portrait", .size = {kPortrait, kPortrait}});
  Object& badge =
      kit::Stack(hero.portrait->Self(), {.name = "Level",
                                         .size = Extent{0.52f, 0.52f},
                                         .pin = {Anchor::BottomRight, {0.06f, -0.06f}}});
  badge.Add<Image>(SpriteNamed("hud/badge"));
  hero.level = kit::Text(badge, {}, {.color = kit::Palette::Gold, .em = 0.26f, .bold = true});

  Object& bars = kit::Column(
      plate, {.size = Extent{kBarWidth, kFit}, .padding = Edges(0, 0.12f, 0, 0), .gap = 0.04f});
  hero.healthFill =
      kit::Bar(bars, {.name = "Health", .size = {kFill, 0.46f}, .color = kit::Palette::Health});
  hero.healthText = AddBarText(*hero.healthFill, 0.27f);
  Image& xpFill = kit::Bar(bars, {.name = "Experience", .size = {kFill, 0.34f}});
  hero.xpText = AddBarText(xpFill, 0.21f);
  ui.xpBar = MakeXpBar(xpFill);
}

}  // namespace tharn
