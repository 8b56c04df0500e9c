/*
 * Builds the whole character sheet as one tree and fills a ShowPlayer with references to its
 * parts. BuildSheet opens a build step in which Assemble adds the component, stores the role and
 * the icon templates, and then calls one helper per panel: hero, equipment and inventory from left
 * to right, then the skill bar and the start block below. The helpers write into the ShowPlayer
 * they are given, so it has to exist before them. Buttons name their action and its variation as
 * text and call nothing here. Many parts start hidden and wait for the game code to show them.
 */
#include "scenes/sheet/sheet.h"

#include "base/strings.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/full_auto.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/prices.h"
#include "game/data/tools.h"
#include "game/menu/on_click.h"
#include "game/online/button_loading.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/drag_drop.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_slot.h"
#include "game/units/health_bar.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/glitter.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

using namespace kit;

constexpr float kPanelGap = 0.16f;
constexpr float kBarHeight = 1.8f;
constexpr float kSideWidth = 4.9f;
// Has to hold the inventory grid: 7 cells of 1 with 6 gaps of 0.06 are 7.36 wide, which fits in
// 8.2 with 0.32 of padding at both sides. An eighth column would not.
constexpr float kInventoryWidth = 8.2f;
constexpr Edges kPanelPadding{0.32f, 0.28f};
constexpr int kGridColumns = 7;
constexpr int kGridRows = 5;
constexpr float kCellGap = 0.06f;
constexpr float kSkillSlotSize = 0.98f;
constexpr Extent kSquareButton{0.56f, 0.56f};

Lifewell& AddBar(Object& parent, float height, Color color) {
  // Bar returns the image of the fill, so the step to its parent reaches the bar as a whole. The
  // model and the HealthBar go there, and the reference that is returned leads back to that
  // object.
  Object& bar = *Bar(parent, {.size = {kFill, height}, .color = color}).Self().Parent();
  auto& model = bar.Add<Lifewell>();
  bar.Add<HealthBar>();
  return model;
}

void Tint(Label& label, Color color) {
  // White keeps the label's own colour from mixing with the gradient, which then sets the tint
  // alone.
  label.color = kWhite;
  label.gradient = Tools::CreateVertexGradient(color);
}

// Hero

Label& AddStat(Object& list, const char* icon, const Caption& name) {
  // Returns the label of the value, still empty, for the sheet to write to. The name takes all
  // spare width and so pushes the values into a column at the right edge.
  Object& row = Row(list, {.name = "Stat", .size = Extent{kFill, 0.44f}, .gap = 0.14f});
  Picture(row, icon, {.size = {0.36f, 0.36f}});
  Text(row, name, {.size = Size::Wide, .color = Palette::Muted, .align = Align::Left, .em = 0.28f});
  return Text(row, {}, {.name = "Value", .nominalSize = 25, .bold = true});
}

void AddStats(Object& panel, ShowPlayer& sheet) {
  // With no gap the list is as high as its rows, 7 x 0.44 = 3.08, plus the padding. Each further
  // stat costs 0.44 of the hero panel's height.
  Object& list = Column(
      panel, {.name = "Stats", .surface = Surface::Inset, .padding = Edges(0.2f, 0.1f), .gap = 0});
  sheet.health = AddStat(list, "icon/health", &Texts::health);
  sheet.power = AddStat(list, "icon/power", &Texts::power);
  sheet.castSpeed = AddStat(list, "icon/castSpeed", &Texts::castspeed);
  sheet.moveSpeed = AddStat(list, "icon/moveSpeed", &Texts::movespeed);
  sheet.range = AddStat(list, "icon/range", &Texts::range);
  sheet.aoe = AddStat(list, "icon/aoe", &Texts::area);
  sheet.betterLoots = AddStat(list, "icon/magicFind", &Texts::betterLoots);
}

void AddRank(Object& panel, ShowPlayer& sheet) {
  Object& rank = Column(panel, {.name = "Rank", .gap = Space::Hair});
  // A long rank name shrinks before it reaches the stars.
  Object& line = Row(rank, {.gap = Space::Tight});
  sheet.rankText = Heading(
      line, {},
      {.size = Size::Wide, .color = kWhite, .align = Align::Left, .em = 0.36f, .bold = true});
  Object& stars = Row(line, {.name = "Stars", .gap = 0.02f});
  // Walks through the references themselves, so the number of stars follows the size of the array
  // in ShowPlayer.
  for (Ref<Image>& star : sheet.stars) star = Picture(stars, "icon/star", {.size = {0.38f, 0.38f}});
  sheet.pveEloBar = AddBar(rank, 0.24f, Palette::Arcane);
  // Keeps the name, the stars and the bar under one reference, so they can be shown or hidden
  // together.
  sheet.post80 = rank;
}

void AddBuilds(Object& panel, ShowPlayer& sheet) {
  Object& row = Row(panel, {.name = "Builds", .gap = Space::Hair});
  Note(row, &Texts::builds, {.size = Size::Wide, .align = Align::Left});
  // Builds are counted from 1, both on the button and in its variation, while the list counts from
  // 0: build 1 is selectBuildButtons[0].
  for (int build = 1; build <= Cst::MAX_BUILDS; ++build) {
    sheet.selectBuildButtons.emplace_back(Button<OnClick>(row, {.text = ToText(build),
                                                                .action = "ChooseBuild",
                                                                .variation = ToText(build),
                                                                .size = Extent{0.66f, 0.54f}}));
  }
  sheet.builds = row;
  // Beside the buttons and over the foot of the equipment, which leaves the stats above in sight.
  constexpr float kHintWidth = 6;
  // Pinned to the right edge of the row, the hint would end there. Moving it by its own width plus
  // 0.2, so 6.2, makes it start 0.2 beyond the row instead. A new width needs no other change,
  // since both places use the constant.
  sheet.switchBuildsExplanation = Column(row, {.size = Extent{kHintWidth, kFit},
                                               .pin = {Anchor::Right, {kHintWidth + 0.2f, -0.16f}},
                                               .surface = Surface::Tooltip,
                                               .layer = Layer::Tooltip,
                                               .hidden = true});
  Paragraph(*sheet.switchBuildsExplanation, &Texts::buildsExplained, {.em = Type::Note});
}

void AddMarketRules(Object& heroPanel, ShowPlayer& sheet) {
  // Pinned to cover the hero panel, so it takes no room in the column and hides what is below it
  // while it is shown.
  Object& panel = Panel(heroPanel, {.name = "Market rules",
                                    .pin = Anchor::Cover,
                                    .padding = Edges(0.4f, 0.45f),
                                    .align = Anchor::Center,
                                    .hidden = true});
  Picture(panel, "icon/market", {.size = Size::Slot});
  Paragraph(panel,
            [](const Texts& texts) {
              // The values fill the places in the text by order, so every translation has to
              // expect the same four: least power, the seller's percentage, highest value, lowest
              // value.
              return Fill(texts.marketExplained, Cst::MARKET_MIN_POWER, Cst::MARKET_PERCENT_SELLER,
                          Cst::MARKET_MAX_VALUE, Cst::MARKET_MIN_VALUE);
            },
            {.em = 0.28f});
  sheet.marketExplained = panel;
}

// It covers the stats, so that both the inventory and the equipment stay within reach.
void AddBreeding(Object& parent, ShowPlayer& sheet) {
  Object& panel = Panel(
      parent,
      {.name = "Breeding", .pin = Anchor::Cover, .padding = Edges(0.35f, 0.45f), .hidden = true});
  auto& screen = panel.Add<BreedingScreen>();
  screen.petIconPrefab = SheetPetTemplate();
  // The strongest of the four reveals, with 32 sparks.
  screen.lootAnimPrefab = Reveal("Egg laid", 4);
  Paragraph(panel, &Texts::breedingScreen);
  Object& pair = Row(panel, {.gap = Space::Tight});
  // Makes one of the two sockets for the parents. The socket is solid and has a BreedingSlot, and
  // its scale of 1.5 also enlarges whatever is put inside.
  const auto addPlace = [&](const char* name) -> Object& {
    Object& place = Stack(pair, {.name = name,
                                 .size = Extent{1, 1},
                                 .surface = Surface::Slot,
                                 .padding = 0,
                                 .solid = true});
    place.SetLocalScale(1.5f);
    place.Add<BreedingSlot>();
    Picture(place, "slot/pet", {.size = Size::Full});
    return place;
  };
  screen.places[0] = addPlace("First parent");
  Picture(pair, "icon/breed");
  screen.places[1] = addPlace("Second parent");
  screen.breedingOdds = Text(panel, {}, {.size = Size::Full});
  Button<OnClick>(panel, {.text = &Texts::breed, .action = "Breed", .style = Style::Primary});
  // `panel` refers to an object of the scene and not to a local one, so the handler outlives this
  // function. The button is part of the panel and goes away with it. Closing only hides the screen
  // and does not empty the two places.
  CloseButton(panel).clicked.Connect([&panel] { panel.SetActive(false); });
  sheet.breedingScreen = screen;
}

// Fills the left column from top to bottom, so the order of the calls is the order on screen. The
// two panels that cover the column come last and lie over everything before them.
void AddHero(Object& row, ShowPlayer& sheet) {
  Object& panel = Panel(
      row,
      {.name = "Hero", .size = Extent{kSideWidth, kFill}, .padding = kPanelPadding, .gap = 0.09f});
  sheet.playerName = Title(panel, {}, {.em = 0.56f, .literal = true});
  Divider(panel);
  sheet.level = Heading(panel, {}, {.name = "Level", .bold = true});
  Tint(*sheet.level, Cst::MASTERY_COLOR_RGBA[4]);
  sheet.xpBar = AddBar(panel, 0.4f, Palette::Experience);
  // Placed inside the bar, so the numbers lie over the fill and need no line of their own.
  sheet.xpText = Text(sheet.xpBar->Self(), {}, {.em = 0.22f, .bold = true, .outlined = true});
  sheet.totalMasteryText = Heading(panel, {}, {.bold = true});
  Tint(*sheet.totalMasteryText, Cst::MASTERY_COLOR_RGBA[5]);
  AddRank(panel, sheet);

  // The progress stays in sight when the enemies ahead do not, as on another player's sheet.
  sheet.tharn = Heading(panel, {}, {.bold = true});
  Tint(*sheet.tharn, Cst::MASTERY_COLOR_RGBA[5]);
  sheet.nextTharn = Column(panel, {.name = "Next level", .gap = Space::Hair});
  sheet.showUpcomingEnemies =
      Grid(*sheet.nextTharn, {.name = "Enemies", .size = Extent{kFill, kFit}, .gap = Space::Hair});
  sheet.showUpcomingEnemies->SetLocalScale(0.8f);

  // Takes up the spare height, which keeps the stats and the builds at the foot of the panel
  // however much stands above.
  Spacer(panel);
  AddStats(panel, sheet);
  AddBuilds(panel, sheet);
  AddMarketRules(panel, sheet);
  AddBreeding(panel, sheet);
}

// Equipment

ItemIcon& AddPlace(Object& parent, const char* name, std::string_view ghost) {
  // Makes a socket with one icon that belongs to it for good and is marked with isFixed. The
  // icon's pictures have no sprite at first, so the ghost below shows through while the place is
  // empty.
  Object& socket =
      Stack(parent, {.name = name, .size = Extent{1, 1}, .surface = Surface::Slot, .padding = 0});
  if (!ghost.empty()) Picture(socket, ghost, {.size = {0.85f, 0.85f}});
  auto& icon = Instantiate<ItemIcon>(SheetItemTemplate(), {socket});
  icon.isFixed = true;
  return icon;
}

void AddPortrait(Object& row, ShowPlayer& sheet) {
  Object& alcove = Stack(row, {.name = "Portrait", .size = Size::Full});
  Picture(alcove, "particle/glow",
          {.size = Size::Full, .fit = Fit::Stretch, .color = Palette::Gold.WithAlpha(0.3f)});
  // Has no sprite yet. The heading and the bonuses below are pinned, so they float over the figure
  // and don't make it smaller.
  sheet.characterFront = Picture(alcove, {}, {.size = Size::Full});
  sheet.hardcoreAndTier =
      Heading(alcove, {},
              {.pin = Anchor::Top, .color = kWhite, .em = 0.34f, .bold = true, .outlined = true});
  sheet.draftIconsZone = Grid(
      alcove, {.name = "Bonuses", .size = Size::Wide, .pin = Anchor::Bottom, .gap = Space::Tight});
  sheet.draftIconsZone->SetLocalScale(0.6f);
}

void AddEquipment(Object& row, ShowPlayer& sheet) {
  Object& panel = Panel(row, {.name = "Equipment",
                              .size = Size::Full,
                              .padding = kPanelPadding,
                              .gap = 0.3f,
                              .align = Anchor::Center});
  // The zone is the panel as a whole; the sockets get none of their own.
  panel.Add<DDEquipZone>();
  sheet.equipmentSlots = panel;
  // Reaches 0.1 beyond the panel. It is hidden once its pulse is set up, and the animation plays
  // whenever it is shown.
  Image& invitation = AddOverlay(panel, "Drop here", "kit/focus", 0.1f);
  invitation.color = Palette::Good;
  Pulse(invitation.Self());
  invitation.SetActive(false);
  sheet.dropZoneIndicator = invitation.Self();

  Object& doll = Row(panel, {.gap = Space::Hair});
  Object& armour = Column(doll, {.gap = 0.09f});
  sheet.helmet = AddPlace(armour, "Helm", "slot/helm");
  sheet.chest = AddPlace(armour, "Chest", "slot/chest");
  sheet.gloves = AddPlace(armour, "Gloves", "slot/gloves");
  sheet.pants = AddPlace(armour, "Pants", "slot/pants");
  sheet.boots = AddPlace(armour, "Boots", "slot/boots");
  AddPortrait(doll, sheet);
  Object& arms = Column(doll, {.gap = 0.09f});
  sheet.weapon = AddPlace(arms, "Weapon", "slot/weapon");
  sheet.necklace = AddPlace(arms, "Necklace", "slot/necklace");
  for (int place = 0; place < 3; ++place) {
    sheet.artifacts[place] = AddPlace(arms, "Ring", "slot/artifact");
    // The three rings share a name and a ghost, so subSlot, from 0 to 2, is what tells them apart.
    sheet.artifacts[place]->subSlot = place;
  }

  Object& company = Row(panel, {.size = Extent{kFill, 1}});
  // The pin takes the line out of the row, so the pets and the bracelet don't make room for it.
  // Raised by 0.17 it lies about midway in the gap of 0.3 above them.
  Rule(company).Get<Box>()->pin = {Anchor::Top, {0, 0.17f}};
  sheet.equippedPetsZone = Row(company, {.name = "Equipped pets", .gap = 0.12f});
  // An empty name means no ghost picture, so this socket stays plain.
  sheet.bracelet = AddPlace(company, "Bracelet", "");
}

// Inventory

void AddTabs(Object& panel, ShowPlayer& sheet) {
  Object& row = Row(panel, {.name = "Tabs", .gap = Space::Hair, .align = Anchor::Left});
  // The variation tells ShowTab which tab is meant, and the object's name is made from it too.
  // Three tabs of 2.48 take 7.44 of the width before the gaps, so a longer caption can't simply
  // have a wider tab.
  const auto addTab = [&](const Caption& text, const char* icon, const char* action,
                          const char* tab) -> OnClick& {
    return Button<OnClick>(row, {.text = text,
                                 .icon = icon,
                                 .action = action,
                                 .variation = tab,
                                 .name = std::string("Tab ") + tab,
                                 .size = Extent{2.48f, 0.66f},
                                 .style = Style::Tab});
  };
  sheet.itemsTab = addTab(&Texts::items, "icon/items", "ShowTab", "items");
  sheet.skillsTab = addTab(&Texts::skills, "icon/skills", "ShowTab", "skills");
  // The one tab with another action, ShowTabWithUpdate.
  sheet.soldTabs = addTab(&Texts::market, "icon/market", "ShowTabWithUpdate", "sold");
  // Pinned to the corner of the row, where it sticks out a little and takes no space from the
  // tabs.
  sheet.newSale = Picture(row, "icon/coins",
                          {.name = "New sale",
                           .size = {0.46f, 0.46f},
                           .pin = {Anchor::TopRight, {0.1f, 0.14f}},
                           .hidden = true})
                      .Self();
  Pulse(*sheet.newSale);
}

void AddGrid(Object& panel, ShowPlayer& sheet) {
  // The shelf is solid and has the UnequipZone, so the gaps between the cells belong to the zone
  // as well.
  Object& shelf = Stack(panel, {.name = "Inventory", .size = Size::Full, .solid = true});
  shelf.Add<UnequipZone>();
  // There is one gap fewer than there are cells, hence the subtraction: 7 x 1.06 - 0.06 = 7.36
  // wide and 5 x 1.06 - 0.06 = 5.24 high.
  constexpr Extent kGrid{kGridColumns * (1 + kCellGap) - kCellGap,
                         kGridRows * (1 + kCellGap) - kCellGap};
  Object& sockets = Grid(shelf, {.size = kGrid, .gap = kCellGap, .columns = kGridColumns});
  for (int cell = 0; cell < kGridColumns * kGridRows; ++cell) {
    Stack(sockets, {.name = "Socket", .size = Extent{1, 1}, .surface = Surface::Slot});
  }
  // Lies exactly over the grid of sockets. Size, gap and columns have to be the same in both, or
  // the entries drift away from their sockets. The 35 sockets stay when the entries change.
  sheet.itemSlotsGrid =
      Grid(shelf, {.name = "Entries", .size = kGrid, .gap = kCellGap, .columns = kGridColumns});
}

template <class Marker>
Object& AddDropZone(Object& footer, const char* name, const char* icon, const Caption& text) {
  // Covers the footer without taking part in its row, and starts hidden. The three zones share
  // this place, so two shown together would lie on top of each other. Marker is the component that
  // makes one zone differ from the next.
  Object& zone = Row(footer, {.name = name,
                              .pin = {Anchor::Cover, {0.04f, 0.07f}},
                              .surface = Surface::Tooltip,
                              .padding = 0,
                              .solid = true,
                              .hidden = true});
  zone.Add<Marker>();
  Pulse(AddOverlay(zone, "Light", "kit/focus", 0.125f).Self());
  Picture(zone, icon, {.size = {0.5f, 0.5f}});
  Heading(zone, text, {.color = kWhite, .bold = true});
  return zone;
}

void AddFooter(Object& panel, ShowPlayer& sheet) {
  Object& footer = Row(panel, {.name = "Footer", .size = Extent{kFill, 0.6f}, .gap = Space::Tight});
  Picture(footer, "kit/coin", {.size = {0.46f, 0.46f}});
  sheet.gold =
      Heading(footer, {}, {.name = "Gold", .size = Size::Wide, .align = Align::Left, .bold = true});
  sheet.deleteAll = Button<OnClick>(footer, {.text = &Texts::deleteAll,
                                             .action = "DeleteAll",
                                             .size = Size::SmallButton,
                                             .style = Style::Danger,
                                             .hidden = true});
  const auto addTurner = [&](const char* icon, const char* way, const char* name) -> OnClick& {
    // Each button sits in a stack of fixed size. When it is hidden on the first or last page its
    // place remains, so the page number and the other button don't jump.
    return Button<OnClick>(Stack(footer, {.size = kSquareButton}), {.icon = icon,
                                                                    .action = "ChangePage",
                                                                    .variation = way,
                                                                    .name = name,
                                                                    .size = kSquareButton,
                                                                    .hidden = true});
  };
  sheet.previousPage = addTurner("kit/left", "previous", "Previous page");
  sheet.pageNumber = Note(footer);
  sheet.nextPage = addTurner("kit/right", "next", "Next page");

  // Starts without a caption, unlike the other two zones.
  sheet.sellZone = AddDropZone<ItemSell>(footer, "Sell zone", "icon/sell", {});
  sheet.buyZone = AddDropZone<ItemBuy>(footer, "Take-back zone", "icon/refresh", &Texts::cancel);
  sheet.feedZone = AddDropZone<FeedAll>(footer, "Feed zone", "named/Feed", &Texts::feedAll);
}

void AddInventory(Object& row, ShowPlayer& sheet) {
  Object& panel = Panel(row, {.name = "Bags",
                              .size = Extent{kInventoryWidth, kFill},
                              .padding = Edges(0.32f, 0.24f),
                              .gap = 0.07f});
  AddTabs(panel, sheet);
  AddGrid(panel, sheet);
  AddFooter(panel, sheet);
}

// Skills and the start button

void AddAutocastSwitch(SkillSlot& slot) {
  // Reads slot.slot, which BuildSkillSlot has already set. The icon shows the way of casting that
  // the press would change to: a slot cast by hand shows the one for auto, the others show the
  // mouse.
  const bool manual = slot.slot < Cst::FIRST_AUTOCAST_SLOT;
  auto& button = Button<OnClick>(slot.Self(), {.icon = manual ? "icon/auto" : "icon/mouse",
                                               .action = "ChangeAutocast",
                                               .size = Extent{0.4f, 0.4f},
                                               .pin = {Anchor::BottomRight, {0.04f, -0.1f}},
                                               .hidden = true});
  // In front of the skill, for the eye and for the pointer.
  SetOrder(button.Self(), 1);
  button.Self().SetLocalPosition({0, 0, -0.1f});
  slot.autocastSwitch = button.Self();
}

// Gives the line of the caption.
Object& AddSlots(Object& bar, ShowPlayer& sheet, const Caption& name, int first, int last) {
  // Both ends count: slots 2 to 5 would be 4 x 1.04 - 0.06 = 4.10 wide.
  const float width = (last - first + 1) * (kSkillSlotSize + kCellGap) - kCellGap;
  // A single slot is only 0.98 wide, too narrow for its caption, so the group is at least 1.15.
  Object& group = Column(bar, {.size = Extent{std::max(width, 1.15f), kFit}, .gap = 0.03f});
  Object& caption = Row(group, {.size = Extent{kFill, 0.36f}, .gap = Space::Tight});
  Note(caption, name,
       {.size = Size::Wide,
        .color = Palette::Gold,
        .align = first == last ? Align::Center : Align::Left});
  Object& slots = Row(group, {.gap = kCellGap});
  for (int number = first; number <= last; ++number) {
    SkillSlot& slot = BuildSkillSlot(slots, number, kSkillSlotSize);
    slot.showPlayer = sheet;
    // The number is used directly as the index, so the ranges that AddSkillBar passes must stay
    // within skillSlots and must not overlap, or a later slot would replace the reference to an
    // earlier one.
    sheet.skillSlots[number] = slot;
    // Both limits are excluded: the defense slot, those before it, the ultimate and whatever comes
    // after it get no switch.
    if (number > Cst::DEFENSE_SLOT && number < Cst::ULTIMATE_SLOT) AddAutocastSwitch(slot);
  }
  return caption;
}

void AddFullAuto(Object& caption, ShowPlayer& sheet) {
  // The row itself is solid, so the words beside the tick box can be pressed as well.
  Object& row =
      Row(caption,
          {.name = "Full auto", .size = Extent{kFit, kFill}, .gap = Space::Tight, .solid = true});
  auto& box = row.Add<FullAuto>();
  Object& socket = Stack(row, {.size = Extent{0.32f, 0.32f}});
  socket.Add<Image>(SpriteNamed("kit/socket"));
  // The tick is a picture of its own on the socket, so showing or hiding it is enough to change
  // the state on screen.
  box.tick = Picture(socket, "kit/tick", {.size = Size::Full, .color = Palette::Good}).Self();
  Note(row, &Texts::fullAuto, {.color = Palette::Ink});
  box.showPlayer = sheet;
  sheet.fullAuto = box;
}

void AddSkillBar(Object& row, ShowPlayer& sheet) {
  Object& bar = Row(row, {.name = "Skill bar",
                          .size = Size::Full,
                          .surface = Surface::Panel,
                          .padding = Edges(0.2f, 0.1f, 0.2f, 0.2f),
                          .gap = 0.26f});
  // The slots of the skills cast by hand have no caption, only the full-auto toggle.
  AddFullAuto(AddSlots(bar, sheet, {}, 0, Cst::FIRST_AUTOCAST_SLOT - 1), sheet);
  // Starts where the first group stops and ends just before the ultimate, so moving
  // FIRST_AUTOCAST_SLOT shifts slots from one group to the other without a gap.
  AddSlots(bar, sheet, &Texts::autocast, Cst::FIRST_AUTOCAST_SLOT, Cst::ULTIMATE_SLOT - 1);
  AddSlots(bar, sheet, &Texts::ultimate, Cst::ULTIMATE_SLOT, Cst::ULTIMATE_SLOT);
  AddSlots(bar, sheet, &Texts::breaker, Cst::COMBOBREAKER_SLOT, Cst::COMBOBREAKER_SLOT);
}

void AddStart(Object& row, ShowPlayer& sheet) {
  Object& block = Column(row, {.name = "Departure",
                               .size = Extent{kSideWidth, kFill},
                               .gap = Space::Tight,
                               .align = Anchor::Bottom});
  Object& choices = Row(block, {.gap = Space::Hair});
  // Both buttons run ChangeHeat, and the variation gives the direction. The label for the
  // difficulty is created between them because the order in the row is the order of creation.
  const auto addHeat = [&](const char* icon, const char* way, const char* name) -> OnClick& {
    return Button<OnClick>(choices, {.icon = icon,
                                     .action = "ChangeHeat",
                                     .variation = way,
                                     .name = name,
                                     .size = kSquareButton});
  };
  sheet.minusHeat = addHeat("icon/minus", "minus", "Easier");
  sheet.difficulty =
      Text(choices, {}, {.size = Size::Wide, .em = 0.27f, .bold = true, .outlined = true});
  sheet.plusHeat = addHeat("icon/plus", "plus", "Harder");
  auto& coop = Button<OnClick>(
      choices, {.text = "Solo", .action = "ChangeCoop", .size = Extent{1.85f, 0.56f}});
  sheet.coopBlock = coop.Self();
  sheet.coop = coop.title;

  auto& start = Button<OnClick>(block, {.text = &Texts::start,
                                        .name = "Start",
                                        .size = Extent{kFill, kStartHeight},
                                        .style = Style::Primary});
  sheet.startTharnButton = start;
  sheet.startTharnOriginalText = start.Self().Add<ButtonLoading>();
  // An overlay around the button that pulses from the start, as nothing here hides it.
  sheet.startTharnAnim = AddOverlay(start.Self(), "Call", "kit/focus", 0.125f).Self();
  Pulse(*sheet.startTharnAnim);

  // Stands in the same column as the start button and is hidden until someone else's sheet is
  // looked at.
  sheet.inspect = Button<OnClick>(block, {.text = &Texts::stopInspecting,
                                          .action = "StopInspecting",
                                          .size = Extent{kFill, 0.95f},
                                          .hidden = true})
                      .Self();
}

ShowPlayer& Assemble(Object& root, SheetRole role) {
  auto& sheet = root.Add<ShowPlayer>();
  sheet.isForDrafts = role == SheetRole::Draft;
  sheet.isForInspects = role == SheetRole::Inspect;
  // These are templates and not icons. The sheet makes its copies from them as the player's things
  // become known, so they have to be set before it is first filled.
  sheet._itemIcon = SheetItemTemplate();
  sheet.petIconPrefab = SheetPetTemplate();
  sheet._skill = SkillTileTemplate();
  sheet.modIconPrefab = ModIconTemplate();
  sheet.draftChoiceIconPrefab = DraftChoiceIconTemplate();
  sheet.enemyIconPrefab = EnemyIconTemplate();

  sheet.body = Column(root, {.name = "Body", .size = Size::Full, .gap = kPanelGap});
  Object& top = Row(*sheet.body, {.size = Size::Full, .gap = kPanelGap});
  AddHero(top, sheet);
  AddEquipment(top, sheet);
  AddInventory(top, sheet);
  // The lower row has a fixed height of 1.8, and the upper one takes what is left of the sheet.
  Object& bottom = Row(*sheet.body, {.size = Extent{kFill, kBarHeight}, .gap = kPanelGap});
  AddSkillBar(bottom, sheet);
  AddStart(bottom, sheet);

  // The tooltips hang on the root beside the body, so hiding the body leaves them alone. The
  // second item tooltip is built first, which puts it behind the main one where they meet.
  sheet.itemTooltip2 = BuildItemTooltip(root);
  sheet.itemTooltip = BuildItemTooltip(root);
  sheet.skillTooltip = BuildSkillTooltip(root);
  return sheet;
}

}  // namespace

ShowPlayer& BuildSheet(Object& parent, SheetRole role) {
  ShowPlayer* sheet = nullptr;
  // The pointer is set inside the callback and read right after, so this relies on Build running
  // the callback before it returns.
  parent.GetWorld().Build([&] {
    sheet = &Assemble(Stack(parent, {.name = "Sheet", .size = Extent{kSheetSize.x, kSheetSize.y}}),
                      role);
  });
  return *sheet;
}

ShowPlayer& BuildSheetPage(Object& page, SheetRole role) {
  // The page needs a Box already, as this changes the one it has. It centres the sheet, whose size
  // is fixed, on a page of any shape.
  page.Get<Box>()->align = Anchor::Center;
  return BuildSheet(page, role);
}

// Registers templates that are looked up by name, so a name changed here must change where it is
// asked for too.
void AddSheetTemplates(World& world) {
  world.AddTemplate(SkillIconTemplate());
  world.AddTemplate({std::string(SkinLoader::kShowPlayer), [](Object& root) {
                       BuildSheetPage(PageCanvas(root, "Inspection"), SheetRole::Inspect);
                     }});
  for (int grade = 1; grade <= 4; ++grade) {
    // Gives the names ItemLootAnim1 to ItemLootAnim4, one for each grade that Reveal is made for.
    world.AddTemplate(Reveal("ItemLootAnim" + ToText(grade), grade));
  }
}

}  // namespace tharn
