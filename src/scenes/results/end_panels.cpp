/*
 * Builds the steps of the results, each a hidden full-size row on the screen's own object, and
 * stores their labels, buttons and lists in the fields of EndStageScreen. BuildEndPanels runs the
 * builders in turn; each calls AddStep, keeps the step in a field, puts a panel in it and adds a
 * button whose CloseScreen points back at that step. No step is shown here, and many labels, lists
 * and grids are left empty, to be filled through the stored references. The templates that fill
 * the lists are stored beside them.
 */
#include "scenes/results/end_panels.h"

#include "engine/render/draw_group.h"
#include "engine/ui/scroll_view.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/data/cst.h"
#include "game/menu/close_screen.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/item_tooltip.h"
#include "game/units/health_bar.h"
#include "game/units/lifewell.h"
#include "scenes/kit/kit.h"
#include "scenes/results/result_pieces.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/glitter.h"
#include "scenes/sheet/icons.h"
#include "scenes/sheet/sheet.h"

namespace tharn {
namespace {

using namespace kit;

constexpr float kHeadroom = 1.75f;  // for the outcome
constexpr float kSpeechEm = 0.36f;
constexpr Extent kGoOnSize{4.2f, 0.95f};
constexpr float kTallestTray = 1;  // a row of loot; more scroll

// Shows the second object while the first is hidden.
// The hint to point at an item, while no item is shown and some are left to point at.
class LootHint : public Component {
 public:
  LootHint(Object& hint, Object& shown, Object& items)
      : hint_(hint), shown_(shown), items_(items) {}
  // Both conditions are read anew each frame, so no code has to tell the hint that an item was
  // opened or removed. With the details closed and two icons left the hint shows; when the last
  // icon is gone it hides, even though the details are closed.
  void OnLateFrame() override {
    hint_->SetActive(!shown_->IsActive() && static_cast<bool>(items_->FindInChildren<ItemIcon>()));
  }

 private:
  Ref<Object> hint_, shown_, items_;
};

// One step of the sequence: all of the screen below the outcome.
Object& AddStep(EndStageScreen& screen, std::string name) {
  // The step is as large as the screen, and only its padding keeps the content below the outcome.
  // It must start hidden: the builders make all the steps at once, and they cover the same area.
  Object& step = Row(screen.Self(), {.name = std::move(name),
                                     .size = Size::Full,
                                     .padding = Edges(0.3f, kHeadroom, 0.3f, 0.3f),
                                     .gap = 0.3f,
                                     .hidden = true});
  // With no wait, the step fades in over the fade time alone, again whenever it is shown.
  AppearAfter(step, 0);
  return step;
}

// An empty title leaves out the divider too. The unlocks rely on this, since they add a heading of
// their own that they keep a reference to.
Object& AddPanel(Object& step, Length width, const Caption& title = {}) {
  Object& panel = Panel(step, {.size = Extent{width, kFit}, .gap = 0.26f});
  if (!title.IsEmpty()) {
    Title(panel, title);
    Divider(panel);
  }
  return panel;
}

// `parent` only decides where the button lies, while `step` is what it closes; the two differ
// because the button sits in a panel or a row inside the step. The name stays "Go on" whatever the
// caption says, and the "keep trying" button of the skip offer bears it too.
Object& AddGoOn(Object& parent, Object& step, const Caption& text) {
  auto& button = Button<CloseScreen>(
      parent, {.text = text, .name = "Go on", .size = kGoOnSize, .style = Style::Primary});
  button.screenToClose = step;
  return button.Self();
}

// A paragraph in a holder of its own.
Label& AddSpeech(Object& panel, float em = kSpeechEm) {
  return Paragraph(Column(panel), {}, {.em = em, .nominalSize = kGradeLineSize});
}

// A figure beside its picture and name, in a holder of its own. Gains that share a row have little
// room: where a language's word leaves none beside the amount, the name takes a second line, and
// each holder is as tall as the row.
Label& AddGain(Object& parent, std::string_view icon, const Caption& name, bool sharesRow = false) {
  // Returns the label of the amount, which starts empty, and not that of the name.
  Object& holder =
      Row(parent, {.size = sharesRow ? Size::Full : Size::Wide, .surface = Surface::Stripe});
  Picture(holder, icon);
  Text(holder, name,
       {.size = Size::Wide, .align = Align::Left, .em = kSpeechEm, .wrap = sharesRow});
  return Title(holder, {}, {.em = 0.55f});
}

// Effects are made for one unit.
Object& AddEffectSpot(Object& parent, float size) {
  Object& spot = parent.AddChild("Effects");
  // Effects put under the spot grow with its scale: 5 for the fireworks over a step, 1.5 for the
  // loot's flash, 1 for the level's.
  spot.SetLocalScale(size);
  return spot;
}

void BuildMap(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Map");
  screen.showMap = step;
  Object& panel = AddPanel(step, kFit);
  // The panel fits its content, and this keeps it from shrinking below 15 when the texts are
  // short.
  panel.Get<Box>()->minSize.x = 15;
  screen.mapTitle = AddSpeech(panel, 0.46f);
  screen.mapTitle->nominalSize = 8;

  Object& track = Row(panel, {.name = "Track", .size = Size::Fit, .gap = 0.15f});
  // Cells are added in order of their place, so the index in `stageOutputs` equals the place on
  // the track, counted from 0 up to one less than the constant.
  for (int i = 0; i < Cst::LAST_STAGE_SURVIVOR; ++i) {
    screen.stageOutputs.emplace_back(BuildStageCell(track, i));
  }

  Object& lines = Column(panel, {.gap = Space::Hair});
  float delay = 0.3f;
  // Pointers to the fields let one loop build all three lines. The delay grows before it is used,
  // so the lines start to fade in after 0.6, 0.9 and 1.2 seconds.
  for (Ref<Label>* line : {&screen.mapDesc1, &screen.mapDesc2, &screen.mapDesc3}) {
    *line = AddSpeech(lines, 0.38f);
    AppearAfter((*line)->Self(), delay += 0.3f);
  }
  AddGoOn(panel, step, &Texts::next);
  screen.fireworksZone = AddEffectSpot(step, 5);
}

// The grid stays empty here. Stars are to be made from the template, each bringing its own stamp
// animation.
void BuildStars(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Stars");
  screen.showStars = step;
  Object& panel = AddPanel(step, 13, &Texts::rankUp);
  screen.starZone = Grid(panel, {.padding = Edges(0, Space::Wide)});
  screen.starPrefab = StarTemplate();
  AddGoOn(panel, step, &Texts::next);
  screen.fireworksZone2 = AddEffectSpot(step, 5);
}

// The component sits on the card itself, so hiding the podium's object takes the heading and the
// list away together. Cards start hidden, and a step can show one without the other.
BestPlayerList& AddPodium(Object& row, std::string name, std::string_view icon,
                          const Caption& title) {
  Object& card = Column(row, {.name = std::move(name),
                              .size = Extent{6.6f, kFit},
                              .surface = Surface::Inset,
                              .hidden = true});
  auto& podium = card.Add<BestPlayerList>();
  Object& head = Row(card);
  Picture(head, icon, {.size = {0.55f, 0.55f}});
  Heading(head, title);
  podium.listDiv = Column(card, {.gap = Space::Hair});
  podium.row = SkinLoader::Instance().Prefab(SkinLoader::kPlayerRank);
  return podium;
}

void BuildPodiums(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Podiums");
  screen.showPodiums = step;
  Object& panel = AddPanel(step, kFit);
  panel.Get<Box>()->minSize.x = 11;
  screen.podiumsDialog1 = AddSpeech(panel, 0.48f);
  Object& lists = Row(panel, {.size = Size::Fit, .align = Anchor::Top});
  screen.bestDPS = AddPodium(lists, "DPS", "icon/crown", &Texts::podiumTitle1);
  screen.bestHeal = AddPodium(lists, "Help", "icon/heal", &Texts::podiumTitle2);
  screen.podiumsDialog2 = AddSpeech(panel);
  AddGoOn(panel, step, &Texts::next);
}

// Two components share the work: Lifewell on the whole block, with the time of its animation, and
// HealthBar further down, on the object around the bar's filling. The level stands on the left and
// the amount on the right, held apart by the spacer.
void AddExperience(EndStageScreen& screen, Object& panel) {
  Object& block = Column(panel, {.name = "Experience", .gap = Space::Tight});
  screen.xpBar = block.Add<Lifewell>();
  screen.xpBar->AnimationDuration = 0.7f;
  Object& words = Row(block);
  screen.showLevel = Heading(words);
  Spacer(words);
  screen.showXP = Text(words, {}, {.color = Palette::Experience, .em = kSpeechEm, .bold = true});
  Image& fill = Bar(block);
  // Bar returns the image of the filling, so the view goes on its parent. The view gets the
  // filling inside the callback handed to AddWired; keep it there rather than setting it
  // afterwards.
  AddWired<HealthBar>(*fill.Self().Parent(), [&](HealthBar& view) { view.barIcon = fill; });
  // As a child of the label, the flash stays with the level when the layout moves it.
  screen.levelFlash = AddEffectSpot(screen.showLevel->Self(), 1);
}

// The panel of 7.6 and the display of 12.5 stand side by side. With the gap of 0.3 and the side
// paddings of the step they take 21 units, so widening one must be paid for by the other or by the
// screen's edge.
void BuildLoot(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Loot");
  screen.showLoots = step;
  // Side by side, the gains leave the panel room for a long tip on the shortest screens.
  Object& panel = AddPanel(step, 7.6f, &Texts::rewardsTitle);
  panel.Get<Box>()->gap = Space::Tight;
  panel.Get<Box>()->padding = {0.45f, 0.3f, 0.45f, 0.3f};
  Object& gains = Row(panel, {.name = "Gains", .gap = Space::Tight});
  screen.goldAmount = AddGain(gains, "icon/gold", &Texts::gold, true);
  screen.feedAmount = AddGain(gains, "icon/hungry", &Texts::petFood, true);
  AddExperience(screen, panel);

  Object& tray = Stack(panel, {.name = "Tray", .surface = Surface::Inset, .padding = Space::Tight});
  screen.lootTray = tray;
  // The flash of the loot's arrival stays in the tray, and leaves the tip under it to be read.
  tray.Add<DrawGroup>().clip = Rect{};
  screen.lootFlash = AddEffectSpot(tray, 1.5f);
  // A whole run brings more than fit, and the buttons below must stay on the screen.
  screen.itemShowdownZone =
      Scroll(tray, {.name = "Items", .size = Size::Wide, .gap = 0.08f}, Flow::Grid);
  // The limit goes on the object that holds the scroll view, not on the grid that Scroll returns:
  // the grid has to grow with its items, or there would be nothing to scroll.
  screen.itemShowdownZone->FindInParents<ScrollView>()->Self().Parent()->Get<Box>()->maxSize.y =
      kTallestTray;
  screen.lootDialog = AddSpeech(panel, 0.27f);
  screen.sellAll = Button<OnClick>(panel, {.text = &Texts::sellAllUnequipped,
                                           .action = "SellAll",
                                           .size = Size::SmallButton,
                                           .gold = true})
                       .Self();
  AddGoOn(panel, step, &Texts::thanks);

  // Its room is kept, so that the icons do not move away under the pointer.
  Object& display = Stack(step, {.name = "Display", .size = Extent{12.5f, kFill}});
  // The hint and the loot panel are stacked in this one place, and LootHint shows the hint only
  // while the panel is hidden.
  screen.itemDisplay = display;
  Object& hint = Column(display, {.name = "Hint"});
  Object& chest = Stack(hint, {.size = Extent{3.4f, 3.4f}});
  AddHalo(chest, "Halo", Palette::Gold, 7);
  Picture(chest, "icon/chestOpen", {.size = Size::Full});
  Text(hint, &Texts::inspectLoot, {.em = kSpeechEm, .outlined = true});
  screen.itemShowdown = BuildLootPanel(display);
  screen.itemShowdown->Self().SetLocalScale(0.97f);
  // The component sits on the display, not on the hint: the hint is switched off by it, and its
  // own object must stay active to switch the hint on again. It comes last because it needs the
  // zone, the hint and the loot panel to exist.
  display.Add<LootHint>(hint, screen.itemShowdown->Self(), *screen.itemShowdownZone);
}

// The two answers are wired differently. "Keep trying" has no action name and carries a
// CloseScreen for this step, while "skip" only names an action and has no CloseScreen.
void BuildSkipOffer(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Skip offer");
  screen.showCorruptTharn = step;
  Object& panel = AddPanel(step, 11);
  Picture(panel, "icon/skull", {.size = Size::Portrait});
  screen.skipTharnDialog = AddSpeech(panel, Type::Heading);
  screen.skipTharnDialog2 = AddSpeech(panel);
  Object& buttons = Row(panel, {.gap = Space::Wide});
  screen.keepTrying = Button<OnClick>(buttons, {.text = &Texts::skipTharnDialogKeepTrying,
                                                .name = "Go on",
                                                .size = kGoOnSize,
                                                .style = Style::Primary});
  screen.keepTrying->Self().Add<CloseScreen>().screenToClose = step;
  screen.skipTharn = Button<OnClick>(buttons, {.text = &Texts::skipTharn,
                                               .action = "SkipTharn",
                                               .size = kGoOnSize,
                                               .style = Style::Primary});
}

void BuildUnlocks(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Unlocks");
  screen.showUnlocks = step;
  Object& panel = AddPanel(step, 13);
  screen.unlockedHeading = Title(panel);
  Divider(panel);

  Object& prize = Row(panel, {.name = "Prize", .gap = Space::Wide});
  // The whole row is kept as the thing to animate, so picture, halo and tickets move as one.
  screen.unlockAnimation = prize;
  Object& frame = Stack(prize, {.size = Extent{4, 2.7f}});
  AddHalo(frame, "Halo", Palette::Gold, 8);
  screen.unlockedPicture = Picture(frame, {}, {.size = Size::Full, .fit = Fit::Cover});
  AddOverlay(frame, "Rim", "kit/focus", 0.125f);
  screen.draftTickets =
      Picture(prize, "icon/token", {.name = "Tickets", .size = {1.5f, 1.5f}}).Self();

  screen.unlockedTitle = AddSpeech(panel);
  screen.unlockedDetails = AddSpeech(panel);
  // The height is fixed to that of a button, so the row stays as tall when either button is
  // hidden.
  Object& buttons = Row(panel, {.size = Extent{kFill, kGoOnSize.height}, .gap = Space::Wide});
  screen.unlockedGameMode =
      Button<OnClick>(buttons, {.text = &Texts::tryItNow, .name = "Try mode", .size = kGoOnSize});
  // It comes only after a moment, and must not push the other aside then.
  screen.buttonOk1 = AddGoOn(Stack(buttons, {.size = kGoOnSize}), step, &Texts::thanks);
}

void BuildAchievements(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Achievements");
  screen.showAchievements = step;
  Object& panel = AddPanel(step, 12, &Texts::achievementsTitle);
  screen.achievementListZone = Column(panel, {.gap = Space::Tight});
  screen._achievement = AchievementTemplate();
  AddGoOn(panel, step, &Texts::next);
}

void BuildStatGains(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Gains");
  screen.showStatsGain = step;
  Object& panel = AddPanel(step, 9, &Texts::growStronger);
  screen.statsGainDialog = AddSpeech(panel);
  // These gains do not share a row, so each takes the full width and its name stays on one line.
  screen.healthGain = AddGain(panel, "icon/health", &Texts::health);
  screen.betterLootsGain = AddGain(panel, "icon/magicFind", &Texts::betterLoots);
  AddGoOn(panel, step, &Texts::thanks);
}

void BuildPets(EndStageScreen& screen) {
  Object& step = AddStep(screen, "Pets");
  screen.showPets = step;
  Object& panel = AddPanel(step, 12, &Texts::petsTitle);
  screen.hatchedEgg = AddHatchingEgg(panel);
  // The egg is built with the panel but starts switched off, apart from the step's own hidden
  // state: showing the step does not show the egg.
  screen.hatchedEgg->SetActive(false);
  screen.petShowdown = Row(panel, {.gap = Space::Wide});
  screen.petPlace = PetPlaceTemplate();
  screen.petsDialog = AddSpeech(panel, Type::Body);
  // Long words stop at a height of 3, which leaves room for the pets above and the button below.
  screen.petsDialog->Get<Box>()->maxSize.y = 3;
  screen.buttonOk4 = AddGoOn(panel, step, &Texts::thanks);
}

}  // namespace

void BuildEndPanels(EndStageScreen& screen) {
  // The builders must keep one signature to fit in this list. Its order is the order in which the
  // steps become children of the screen; it does not start or schedule them.
  for (const auto build : {BuildMap, BuildStars, BuildPodiums, BuildLoot, BuildSkipOffer,
                           BuildUnlocks, BuildAchievements, BuildStatGains, BuildPets}) {
    build(screen);
  }
  const SkinLoader& assets = SkinLoader::Instance();
  // Items and pets share one template for their icons.
  screen.itemIconPrefab = screen.petIconPrefab = ItemIconTemplate();
  // The tooltip belongs to the screen and not to the pets' step, so it lies outside that step's
  // layout and fade.
  screen.petTooltip = BuildItemTooltip(screen.Self());
  screen.itemLootAnim3Prefab = assets.ItemLootAnim(3);
  screen.itemLootAnim4Prefab = assets.ItemLootAnim(4);
  screen.fireWorksPrefab = assets.Prefab("Fireworks");
}

}  // namespace tharn
