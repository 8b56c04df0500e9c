/*
 * Builds what opens over the battle: the menu, the choice between skill cards, the tutorial and
 * two curtains that cover the screen. The widgets are created once with the scene, and references
 * to them go into Ui, the StageManager or a component on the panel, through which they are opened
 * and changed later. Of these only the loading curtain starts open. Many buttons carry just the
 * name of an action for OnClick, and others have a component or a handler of their own.
 */
#include "engine/platform/preferences.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/new_skill_option.h"
#include "game/battle_ui/ui.h"
#include "game/menu/button_mute_unmute.h"
#include "game/menu/on_click.h"
#include "game/online/button_leave.h"
#include "game/online/button_leave_game.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/stage_manager.h"
#include "scenes/battle/hud.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"

namespace tharn {
namespace {

constexpr int kCardCount = 3;
// The menu's buttons are a little shorter than elsewhere, for the panel to end above the slots.
constexpr Extent kMenuButton{kFill, 0.72f};

// A hint that is not wanted is still built, only hidden, so the label returned is valid in both
// cases and can be kept by the Ui.
Label& AddHint(Object& panel, std::string_view icon, const kit::Caption& text, bool shown) {
  Object& row = kit::Row(
      panel, {.name = "Hint", .surface = kit::Surface::Stripe, .gap = 0.3f, .hidden = !shown});
  kit::Picture(row, icon, {.size = {0.85f, 0.85f}});
  Label& label = kit::Paragraph(row, text, {.align = Align::Left, .em = 0.34f});
  label.verticalAlign = VerticalAlign::Middle;
  return label;
}

// Covers the scene with a painting. Gives the column in its middle.
Object& AddCurtain(Object& root, std::string name, kit::Layer layer) {
  Object& canvas = kit::Canvas(root, std::move(name), layer);
  canvas.Add<ColorRect>(Vec2{}, kit::Palette::Night);
  Image& painting = kit::AddOverlay(canvas, "Painting", "backdrop/night");
  painting.fit = Fit::Cover;
  painting.color = kGrey;
  kit::AddOverlay(canvas, "Shade", "kit/shade", kit::Space::Tight);
  return kit::Column(canvas, {.size = Extent{8, kFit}});
}

}  // namespace

// The panel does not cover the HUD: a pause is when skills are looked at and moved.
void BuildMenu(Object& toolbar, Ui& ui, StageManager& stage) {
  // The gear and the panel's canvas share this parent, so the menu can be shown or hidden as one
  // through wholeThing.
  Object& wholeThing = kit::Stack(toolbar, {.name = "Menu", .size = kit::Size::IconButton});
  auto& gear = kit::Button<ButtonMenuInGame>(wholeThing, {.icon = "icon/options", .name = "Gear"});
  Object& canvas = kit::Canvas(wholeThing, "Menu canvas", kit::Layer::Window);
  Object& panel = kit::Panel(canvas, {.name = "Menu panel",
                                      .size = Extent{5, kFit},
                                      .pin = {Anchor::TopRight, {-0.3f, -1}},
                                      .padding = Edges(0.45f, 0.3f),
                                      .gap = kit::Space::Tight,
                                      .hidden = true});
  auto& menu = panel.Add<MenuPanelInGame>();
  menu.wholeThing = wholeThing;
  menu.stageManager = gear.stageManager = stage;
  // The lookup relies on the button having a child named "Icon". The sprite it has now is
  // remembered as menu.gear, so this must run before anything swaps the picture for menu.accept.
  menu.buttonSprite = gear.Self().Child("Icon")->Get<Image>();
  menu.gear = menu.buttonSprite->sprite;
  menu.accept = SpriteNamed("icon/resume");
  // The gear is created before the panel, so its link to the panel can be set only here.
  gear.menu = ui.menuInGame = panel;
  ui.menu = menu;

  kit::Title(panel, &Texts::gameMenu);
  kit::Divider(panel);
  // The handler keeps a reference to the panel. That holds because the button is the panel's own
  // child and goes when the panel goes. It closes the panel and does nothing to the time scale
  // itself.
  kit::Button(panel, {.text = &Texts::backToGame,
                      .name = "Resume",
                      .size = kMenuButton,
                      .style = kit::Style::Primary})
      .clicked.Connect([&panel] { panel.SetActive(false); });
  menu.autoPick = kit::Button<OnClick>(
      panel, {.text = "AutoPick OFF", .action = "AutoPick", .size = kMenuButton});
  // Both buttons run the same action "Mute". The group travels along as its variation and tells
  // them apart.
  for (const char* group : {"Music", "All"}) {
    kit::Button<OnClick>(panel, {.action = "Mute", .variation = group, .size = kMenuButton})
        .Self()
        .Add<ButtonMuteUnmute>();
  }
  kit::Button<OnClick>(panel,
                       {.text = &Texts::reportABug, .action = "ReportBug", .size = kMenuButton});
  menu.buttonLeaveGame = kit::Button<ButtonLeaveGame>(panel, {.text = &Texts::abandon,
                                                              .name = "Leave game",
                                                              .size = kMenuButton,
                                                              .style = kit::Style::Danger});
}

void BuildSkillChoice(Object& root, StageManager& stage) {
  Object& canvas = kit::Canvas(root, "Skill choice", kit::Layer::Page);
  canvas.SetActive(false);
  canvas.Add<kit::FadeIn>();
  auto& choice = canvas.Add<ChooseSkillInGame>();
  choice.stageManager = stage;
  // The template is looked up by name, so "Skill" has to be among the world's templates before the
  // scene is built.
  choice._skill = root.GetWorld().FindTemplate("Skill");
  stage.chooseSkillInGame = choice;

  // Above the middle, to stay clear of the skill bar.
  Object& column =
      kit::Column(canvas, {.pin = {Anchor::Center, {0, 1.2f}}, .gap = kit::Space::Tight});
  Label& title = kit::Display(column, &Texts::levelup, {.em = 0.8f, .outlined = true});
  // The countdown is a child of the title and pinned to its right side, so it keeps its place
  // beside the title however wide the text is. It is also left out of the column's layout of
  // title, prompt and cards.
  choice.countdown = kit::Title(title.Self(), {},
                                {.name = "Countdown",
                                 .size = Extent{1.2f, kFill},
                                 .pin = {Anchor::Right, {1.5f, 0}},
                                 .color = kit::Palette::Bad,
                                 .outlined = true});
  choice.prompt = kit::Heading(column, {}, {.color = kit::Palette::Ink, .outlined = true});
  Object& cards = kit::Row(column, {.name = "Cards", .gap = kit::Space::Wide});
  // Smaller than in the menu, to leave the slots above the bar in sight on a short screen.
  cards.SetLocalScale(0.85f);
  // Options count from 1 but the list of tooltips from 0, so option 1 is choice.tooltips[0]. Cards
  // have to be added in this order for the two to match.
  for (int number = 1; number <= kCardCount; ++number) {
    ShowSkillDetails& card = BuildSkillCard(cards, true);
    card.Self().name = "Card " + std::to_string(number);
    auto& option = card.Self().Add<NewSkillOption>();
    option.option = number;
    option.tooltip = card;
    option.isInGame = true;
    // The links run both ways: each option knows the choice it belongs to, and the choice lists
    // the cards it has to fill.
    option.chooseSkillInGame = choice;
    choice.tooltips.push_back(card);
  }
}

void BuildTutorial(Ui& ui) {
  Object& canvas = kit::Canvas(ui.Self(), "Tutorial", kit::Layer::Window);
  canvas.SetActive(false);
  canvas.Add<kit::FadeIn>();
  ui.explain = canvas;

  Object& panel = kit::Panel(
      canvas, {.size = Extent{9.6f, kFit}, .pin = {Anchor::Center, {0, 0.4f}}, .gap = 0.14f});
  kit::Title(panel, &Texts::howToPlay);
  kit::Divider(panel);
  // The setting is read once, when the scene is built. With "joystick" the mouse and the joystick
  // hints are both shown, with "vector" neither is, and with another value, or none stored, only
  // the mouse hint is.
  const std::string scheme = Use<Preferences>().GetString("WayToMove");
  AddHint(panel, "icon/mouse", &Texts::clickToMove, scheme != "vector");
  ui.explain2 = AddHint(panel, "icon/joystick", &Texts::joystickWill, scheme == "joystick");
  ui.explain1 = AddHint(panel, "icon/target", &Texts::tapOnYourSkills, true);
  AddHint(panel, "icon/keyboard", &Texts::keysToCast, true);

  // The button comes late, and its room is kept for it.
  Object& place = kit::Stack(panel, {.size = Extent{kFill, 1.25f}, .align = Anchor::Bottom});
  auto& start = kit::Button<OnClick>(place, {.text = &Texts::start,
                                             .action = "Unpause",
                                             .size = kit::Size::BigButton,
                                             .style = kit::Style::Primary});
  // The label and the button are kept apart, so the text can change without touching the button.
  // Hiding startButton leaves its parent, the stack of fixed height, in place, and the panel does
  // not jump.
  ui.start = start.title;
  ui.startButton = start.Self();
}

void BuildLoadingScreens(Object& root, Ui& ui, StageManager& stage) {
  Object& loading = AddCurtain(root, "Loading", kit::Layer::Window);
  // AddCurtain returns the column in the middle, and its parent is the canvas. The canvas is what
  // must be switched to take the painting and the shade along with the text.
  ui.loadingBackground = loading.Parent();
  ui.loadingText = kit::Title(loading, &Texts::loading);
  kit::Divider(loading);

  Object& waiting = AddCurtain(root, "Waiting screen", kit::Layer::Popup);
  stage.waitingScreen = waiting.Parent();
  // Both curtains are built in advance, but only the loading one is visible from the start.
  stage.waitingScreen->SetActive(false);
  kit::Title(waiting, &Texts::waiting);
  kit::Divider(waiting);
  kit::Button<ButtonLeave>(waiting, {.text = &Texts::stop, .name = "Stop waiting"});
}

}  // namespace tharn
