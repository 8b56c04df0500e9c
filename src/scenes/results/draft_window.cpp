/*
 * Builds the draft window: a head row, a table shared by the offered cards and the ending, the
 * path of levels, and a row for the picks. BuildDraftWindow makes the ShowDraftChoices component
 * first, gives it templates for cards and icons, and then stores the containers in it as they are
 * built. The containers for cards, enemies and picks start empty, so this code settles the layout
 * and leaves the contents to be added.
 */
#include "scenes/results/draft_window.h"

#include "base/strings.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/menu/on_click.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/glitter.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

using namespace kit;

// Sets how many places the path has, and with them how many entries AddPath adds to
// stagePathTransform and currentMarks.
constexpr int kLevels = 10;
constexpr float kCardScale = 0.86f;

// Handed over as a recipe in showDraftChoicePrefab, so it builds everything on the root it is
// given and depends on nothing else in the window. The size is that of a skill card, so the two
// kinds can stand in the same row.
void BuildBonusCard(Object& root) {
  MakeBox(root, Flow::Column,
          {.size = Extent{kSkillCardSize.x, kSkillCardSize.y},
           .surface = Surface::Card,
           .padding = Space::Wide,
           .gap = 0.3f,
           .align = Anchor::Center});
  LightUpOnHover(root);
  auto& card = root.Add<ShowDraftChoice>();
  card.title = Title(root, {}, {.color = kWhite, .em = 0.54f, .wrap = true});
  Object& stage = Stack(root, {.size = Size::Portrait});
  card.background = Picture(stage, "kit/glow", {.size = {4.4f, 4.4f}, .pin = Anchor::Free});
  card.background->opacity = 0.6f;
  card.lootAnimSpot = stage.AddChild("Effects");
  // Scales whatever effects are placed under it, leaving the glow and the icon at their own size.
  card.lootAnimSpot->SetLocalScale(1.7f);
  card.icon = Picture(stage, {}, {.size = Size::Full});
  card.mainText = Display(root, {}, {.em = 0.9f});
  card.description = Paragraph(root, {}, {.em = 0.34f});
  card.effects = {Reveal("Effect", 2), Reveal("Effect", 3), Reveal("Effect", 4)};
}

void AddEnding(ShowDraftChoices& window, Object& table) {
  Object& ending = Column(table, {.name = "Ending", .size = Extent{14, kFit}, .gap = Space::Wide});
  // Holds the halo, the trophy, the text and the button together, so they can be shown or hidden
  // as one.
  window.endDraftAnim = ending;
  Object& prize = Stack(ending, {.size = Extent{2.4f, 2.4f}});
  AddHalo(prize, "Halo", Palette::Gold, 6);
  Picture(prize, "icon/trophy", {.size = Size::Full});
  window.endDraftDialog = Paragraph(ending, {}, {.em = 0.46f, .outlined = true});
  window.newDraft = Button<OnClick>(ending, {.text = &Texts::newDraft,
                                             .action = "MoveAndStartDraft",
                                             .size = Size::BigButton,
                                             .style = Style::Primary});
}

void AddPath(ShowDraftChoices& window, Object& column) {
  Object& head = Row(column);
  Heading(head, &Texts::draftPathTitle, {.em = 0.34f});
  Spacer(head);
  window.rewardLastStage = Text(head, {}, {.color = Palette::Good, .em = Type::Note});

  Object& path = Row(column, {.name = "Path", .gap = Space::Tight});
  for (int level = 1; level <= kLevels; ++level) {
    Object& place =
        Stack(path, {.size = Extent{kFill, 1.4f}, .surface = Surface::Inset, .padding = 0.07f});
    Note(place, ToText(level), {.pin = {Anchor::TopLeft, {Space::Hair, 0}}, .bold = true});
    Object& zone = Grid(place, {.name = "Enemies", .size = Extent{2.6f, kFit}, .gap = Space::Hair});
    // At this scale the zone's width of 2.6 shows as 2.6 * 0.6 = 1.56.
    zone.SetLocalScale(0.6f);
    // Level n is at index n - 1 in both lists, so level 1 is at 0 and level 10 at 9.
    window.stagePathTransform.emplace_back(zone);
    window.currentMarks.emplace_back(AddOverlay(place, "Current", "kit/focus", 0.125f).Self());
  }
}

}  // namespace

ShowDraftChoices& BuildDraftWindow(Object& parent) {
  auto& window = parent.AddChild("Draft").Add<ShowDraftChoices>();
  window.showDraftChoicePrefab = {"Bonus card", BuildBonusCard};
  window.showSkillsDetailsPrefab = SkillCardTemplate();
  window.skill = SkillTileTemplate();
  window.draftChoiceIconPrefab = DraftChoiceIconTemplate();
  window.enemyIconPrefab = EnemyIconTemplate();

  Object& modal = Modal(window.Self(), "Draft window", Layer::Window);
  // The modal is a child of the object with the component, so hiding the content leaves that
  // object as it is.
  window.content = modal;
  window.skillObjects = modal.AddChild("Offered skills");
  Picture(modal, "backdrop/night", {.pin = Anchor::Cover, .fit = Fit::Cover, .color = kGrey});
  Object& column = Column(modal, {.size = Extent{kDesignSize.x, kDesignSize.y},
                                  .padding = Edges(Space::Wide, Space::Normal),
                                  .gap = Space::Tight});

  Object& head = Stack(column, {.size = Size::WideButton});
  window.heading = Title(head);
  window.leave = Button<OnClick>(head, {.text = &Texts::backToMenu,
                                        .icon = "kit/left",
                                        .action = "GoToPage",
                                        .variation = "ShowPlayer",
                                        .name = "Leave draft",
                                        .pin = Anchor::Left})
                     .Self();
  window.reroll = Button<OnClick>(head, {.text = &Texts::reroll,
                                         .icon = "icon/reroll",
                                         .action = "RerollDraftChoices",
                                         .pin = Anchor::Right});

  // A stack, so that the cards and the ending share one place.
  Object& table = Stack(column, {.size = Size::Full});
  window.choices = Row(table, {.name = "Cards", .gap = Space::Wide});
  // Scales the row instead of the cards, so the templates keep the full card size.
  window.choices->SetLocalScale(kCardScale);
  AddEnding(window, table);

  AddPath(window, column);
  Object& picks =
      Row(column, {.size = Size::WideButton, .gap = Space::Wide, .align = Anchor::Left});
  Heading(picks, &Texts::draftPicksTitle, {.em = 0.34f});
  window.skillIconList = Row(picks, {.name = "Picks", .gap = Space::Tight});
  window.skillIconList->SetLocalScale(0.7f);
  return window;
}

}  // namespace tharn
