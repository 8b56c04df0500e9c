/*
 * Builds the cards and tooltips that describe skills and items, and the loot panel that sets a
 * found item beside the worn one. The shared halves do most of the work: FillItemTooltip serves
 * the floating tooltip and both columns of the loot panel, while BeginCard, AddSkillPicture,
 * AddFigures and AddMods serve the skill card and the skill tooltip. Each piece is appended to its
 * panel as it is called, so the order of the calls is the order on the card. The components only
 * receive references here; the texts are mostly left empty.
 */
#include "scenes/sheet/cards.h"

#include "engine/physics/collider.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/mod_output.h"
#include "game/sheet/show_skill_details.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/glitter.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

using namespace kit;

constexpr float kBodyEm = 0.28f;
constexpr float kBodyNominalSize = 2.5f;

// A wash of colour behind the head of a panel.
Image& AddWash(Object& panel, float height, float opacity) {
  Image& wash = Picture(panel, "particle/glow",
                        {.name = "Wash",
                         .size = {kFill, height},
                         .pin = {Anchor::Top, {0, 0.15f}},
                         .fit = Fit::Stretch});
  wash.opacity = opacity;
  return wash;
}

// The panel must already have its surface, because the tooltip takes the panel's own image as its
// background. `tallestText` limits only the stats: 7.4 for a tooltip that stands alone, 3.5 for
// the columns of the loot panel.
ItemTooltip& FillItemTooltip(Object& panel, float tallestText) {
  auto& tooltip = panel.Add<ItemTooltip>();
  tooltip.background = panel.Get<Image>();
  tooltip.glow = AddWash(panel, 1.2f, 0.3f);
  tooltip.title = Title(panel, {}, {.color = kWhite, .em = Type::Heading, .wrap = true});
  tooltip.total = Note(panel);
  Divider(panel);
  tooltip.stats = Paragraph(panel, {}, {.em = kBodyEm, .nominalSize = kBodyNominalSize});
  tooltip.stats->Get<Box>()->maxSize.y = tallestText;
  tooltip.flavor = Note(panel, {}, {.name = "Flavor", .color = Color::Hex(0xC9A46A), .wrap = true});
  Object& worth = Row(panel, {.name = "Worth", .gap = Space::Tight, .align = Anchor::Right});
  tooltip.worth = Text(worth, {}, {.color = Palette::Gold, .em = kBodyEm, .bold = true});
  Picture(worth, "kit/coin", {.size = {0.34f, 0.34f}});
  // The reference is to the whole row, so hiding it takes the number away along with the coin.
  tooltip.goldCoin = worth;
  return tooltip;
}

// The row is made first, as the other parts are built inside it. The icon follows the size of the
// text: at 0.38 it measures 0.475.
ShowSkillDetails::Figure AddFigure(Object& row, const char* icon, const Caption& name, float em) {
  ShowSkillDetails::Figure figure;
  // The negative gap draws the name up close under the value.
  figure.row = Column(row, {.name = "Figure", .size = Size::Wide, .gap = -Space::Hair});
  Object& line = Row(*figure.row, {.gap = Space::Tight});
  figure.icon = Picture(line, icon, {.size = {em * 1.25f, em * 1.25f}});
  figure.value = Text(line, {}, {.em = em, .bold = true});
  figure.before = Note(line);
  figure.name = Note(*figure.row, name, {.em = 0.21f});
  return figure;
}

void AddFigures(Object& panel, ShowSkillDetails& card) {
  Object& figures =
      Column(panel, {.surface = Surface::Stripe, .padding = Edges(0.05f, 0.08f), .gap = 0.02f});
  Object& chief = Row(figures, {.gap = 0});
  // The main stat gets no name here, unlike the other four figures.
  card.mainStat = AddFigure(chief, "icon/damage", {}, 0.38f);
  card.cd = AddFigure(chief, "icon/cooldown", &Texts::cooldown, 0.38f);
  Object& minor = Row(figures, {.gap = 0});
  card.castTime = AddFigure(minor, "icon/castSpeed", &Texts::castTime, kBodyEm);
  card.range = AddFigure(minor, "icon/range", &Texts::range, kBodyEm);
  card.aoe = AddFigure(minor, "icon/aoe", &Texts::area, kBodyEm);
}

void AddSkillPicture(Object& parent, ShowSkillDetails& card, float size) {
  // The frame is one unit wide and scaled as a whole, so icon, reveal and count keep their
  // proportions. The count's text of 0.34 comes out at 0.51 on the card, where the scale is 1.5,
  // and at 0.374 in the tooltip, where it is 1.1.
  Object& frame = Stack(parent, {.name = "Skill picture", .size = Extent{1, 1}});
  frame.SetLocalScale(size);
  card.lootAnimSpot = frame.AddChild("Reveal");
  card.icon = Picture(frame, {}, {.size = Size::Full});
  card.instances = Text(frame, {},
                        {.name = "Instances",
                         .pin = {Anchor::BottomRight, {-0.03f, -0.03f}},
                         .em = 0.34f,
                         .nominalSize = 280,
                         .bold = true,
                         .outlined = true});
}

void BuildModLine(Object& root) {
  MakeBox(root, Flow::Row, {.size = Extent{kFill, 0.46f}, .gap = Space::Tight});
  auto& line = root.Add<ModOutput>();
  line.title = Text(root, {}, {.size = Size::Wide, .align = Align::Left, .em = 0.26f});
  line.reroll = Button<OnClick>(root, {.icon = "icon/reroll",
                                       .action = "BuyItemWithGold",
                                       .variation = "RerollSkillMod",
                                       .name = "Reroll mod",
                                       .size = Extent{0.62f, 0.46f}});
  // Relies on the button having a child named "Icon", which it is given an icon for. Only the
  // picture grows; the area to click keeps its size.
  line.reroll->Self().Child("Icon")->SetLocalScale(1.4f);
}

// The block starts hidden with its rule, heading and button, and `card.mods` is the handle to show
// it. Lines made from the template belong in `modsList`, below the heading.
void AddMods(Object& panel, ShowSkillDetails& card) {
  Object& block = Column(panel, {.name = "Mods", .gap = Space::Hair, .hidden = true});
  Rule(block);
  Object& head = Row(block, {.gap = Space::Tight});
  Heading(head, &Texts::mods, {.size = Size::Wide, .align = Align::Left, .em = 0.34f});
  card.buyNewMod = Button<OnClick>(head, {.text = " ",
                                          .icon = "icon/mod",
                                          .action = "BuyNewModNoConfirm",
                                          .size = Size::SmallButton,
                                          .gold = true});
  card.modsList = Column(block, {.name = "List", .gap = 0.02f});
  card.mods = block;
  card.ModOutputPrefab = {"Mod", BuildModLine};
}

// Call this before adding the rest of the content, so that the offer's heading stands at the top.
// The panel must already have its collider; both callers ask for one with `solid`.
ShowSkillDetails& BeginCard(Object& panel, bool inGame, float washHeight) {
  auto& card = panel.Add<ShowSkillDetails>();
  card.inGame = inGame;
  card.myCollider = panel.Get<Collider>();
  // Three separate reveals, numbered 1, 2 and 4; the picture's child "Reveal" is the spot kept for
  // them.
  card.revealAnims = {Reveal("Reveal", 1), Reveal("Reveal", 2), Reveal("Reveal", 4)};
  card.selectedAnim = AddOverlay(panel, "Chosen", "kit/selected", 0.125f).Self();
  card.selectedAnim->SetActive(false);
  card.background = AddWash(panel, washHeight, 0.5f);
  card.upgrade = Heading(
      panel, {}, {.name = "Offer", .color = kWhite, .em = 0.36f, .bold = true, .hidden = true});
  return card;
}

ShowSkillDetails& FillSkillCard(Object& root, bool inGame) {
  // The box has to be made before BeginCard, which reads the collider that it brings.
  MakeBox(root, Flow::Column,
          {.size = Extent{kSkillCardSize.x, kSkillCardSize.y},
           .surface = Surface::Card,
           .gap = 0.07f,
           .solid = true});
  LightUpOnHover(root);
  ShowSkillDetails& card = BeginCard(root, inGame, 3.4f);
  AddSkillPicture(root, card, 1.5f);
  card.title = Title(root, {}, {.color = kWhite, .em = 0.5f});
  card.types = Note(root);
  AddFigures(root, card);
  // The card has a fixed size, so the description takes whatever height the other parts leave.
  // When the mods are shown, less is left for it.
  card.description = Paragraph(root, {}, {.size = Size::Full, .em = kBodyEm});
  AddMods(root, card);
  return card;
}

}  // namespace

ShowSkillDetails& BuildSkillCard(Object& parent, bool inGame) {
  return FillSkillCard(parent.AddChild("Skill card"), inGame);
}

Template SkillCardTemplate(bool inGame) {
  // `inGame` is captured by value, because the template runs its builder long after this call has
  // returned.
  return {"Skill card", [inGame](Object& root) { FillSkillCard(root, inGame); }};
}

ShowSkillDetails& BuildSkillTooltip(Object& parent, bool inGame) {
  Object& panel = Tooltip(parent, {.name = "Skill tooltip", .gap = 0.13f, .solid = true});
  ShowSkillDetails& card = BeginCard(panel, inGame, 1.5f);
  Object& head = Row(panel);
  AddSkillPicture(head, card, 1.1f);
  Object& words = Column(head, {.size = Size::Wide, .gap = 0});
  card.title = Title(words, {}, {.color = kWhite, .align = Align::Left, .em = 0.48f});
  card.types = Note(words, {}, {.align = Align::Left});
  AddFigures(panel, card);
  card.description = Paragraph(panel, {}, {.em = kBodyEm});
  // The tooltip grows with its content, unlike the card, so the description needs a limit of its
  // own.
  card.description->Get<Box>()->maxSize.y = 2.8f;
  AddMods(panel, card);
  return card;
}

ItemTooltip& BuildItemTooltip(Object& parent) {
  return FillItemTooltip(
      Tooltip(parent, {.name = "Item tooltip", .size = Extent{5.3f, kFit}, .gap = 0.08f}), 7.4f);
}

// Lays out three columns from left to right: the choices with the item's icon, the text of the
// found item, and that of the worn one. The row starts hidden, and its users rely on that.
ItemShowdown& BuildLootPanel(Object& parent) {
  Object& row = Row(parent, {.name = "Loot panel", .align = Anchor::Top, .hidden = true});
  auto& panel = row.Add<ItemShowdown>();

  // The buttons find their item beside them.
  Object& choices = Card(row, {.name = "Choices", .size = Extent{3.4f, kFit}, .gap = 0.14f});
  Object& stage = Stack(choices, {.name = "Stage", .size = Extent{1.15f, 1.15f}});
  // Scaled from 1.15 to 1.84, icon and reveal together.
  stage.SetLocalScale(1.6f);
  panel.animSpot = stage.AddChild("Reveal");
  panel.itemIcon = Instantiate<ItemIcon>(SheetItemTemplate(), {stage});
  panel.itemIcon->isFixed = true;
  // The icon gets a link back to the panel that shows it, so the panel component must exist before
  // the icon is set up.
  panel.itemIcon->itemShowdown = panel;
  panel.reasonText = Note(choices, {}, {.size = Size::Wide, .wrap = true});
  panel.equip = Button<OnClick>(choices, {.text = &Texts::equip,
                                          .action = "EquipFromEndgame",
                                          .size = Size::WideButton,
                                          .style = Style::Primary});
  // Has the same action as the plain button, told apart only by its variation. The caption is put
  // together by a function of the texts, since no single entry holds both words.
  panel.equipSell = Button<OnClick>(
      choices, {.text = [](const Texts& texts) { return texts.equip + "+" + texts.sell; },
                .action = "EquipFromEndgame",
                .variation = "sellPrevious",
                .size = Size::WideButton});
  panel.sell = Button<OnClick>(
      choices, {.text = &Texts::sell, .action = "SellFromEndgame", .size = Size::WideButton});

  // Both columns are built alike, so the lines of the found and the worn item can be compared side
  // by side.
  const auto addText = [&](const char* name) -> ItemTooltip& {
    return FillItemTooltip(
        Column(row,
               {.name = name, .size = Extent{5, kFit}, .surface = Surface::Tooltip, .gap = 0.06f}),
        3.5f);
  };
  panel.tooltip = addText("Found");
  panel.comparison = addText("Worn");
  return panel;
}

}  // namespace tharn
