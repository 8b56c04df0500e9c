/*
 * Builds the play page: an overview of tiles, and a set of sub-pages that start hidden.
 * BuildPlayPage makes the Page_Play first and sizes its gameModesList; the builders then put their
 * sub-pages in the slots of their indices. A tile either starts its mode or asks for a sub-page by
 * that same index, and the back button returns to the play page by its name. BuildFrame lays out
 * what the sub-pages share and fills the ModePage fields, while the builders add what is
 * particular to a mode.
 */
#include "scenes/menu/play_page.h"

#include "base/strings.h"
#include "game/menu/mode_pages.h"
#include "game/menu/on_click.h"
#include "game/menu/page_draft.h"
#include "game/menu/page_play.h"
#include "game/menu/page_play_survivor.h"
#include "game/menu/page_play_tharns.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_mode_button.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/sheet/icons.h"
#include "scenes/sheet/sheet.h"

namespace tharn {
namespace {

using namespace kit;

constexpr float kTileGap = 0.25f;
constexpr Vec2 kTileSize{4.25f, 4.3f};
// As tall as two rows of small tiles and the gap between them: 2 * 4.3 + 0.25 = 8.85.
constexpr Extent kMainTileSize{6.6f, 2 * kTileSize.y + kTileGap};
constexpr Extent kPageSize{kSheetSize.x, kSheetSize.y};

struct Tile {
  const char* gameMode;  // as the unlock tables name it
  int index;             // of its title
  // Picks the picture under "mode/", and is the variation given to StartGame when the tile starts
  // at once.
  std::string mode;
  bool startsAtOnce = false;  // otherwise it opens the page of that index
};

// Gives a function of the Texts instead of a string, so the title is looked up when the caption is
// shown. The index is captured by value because the caption outlives this call.
Caption ModeTitle(int index) {
  return [index](const Texts& texts) { return texts.gameModesList.at(index); };
}

void AddTile(Page_Play& page, Object& parent, const Tile& tile, Extent size) {
  // The training tile sends StartGame with "training", while the arena tile sends ShowGameMode
  // with the number kArena as text, which is the slot that AddModePage fills.
  auto& button =
      Button<OnClick>(parent, {.action = tile.startsAtOnce ? "StartGame" : "ShowGameMode",
                               .variation = tile.startsAtOnce ? tile.mode : ToText(tile.index),
                               .name = tile.gameMode,
                               .size = size,
                               .style = Style::Card});
  Object& card = button.Self();
  card.Get<Box>()->padding = 0.14f;
  auto& look = card.Add<GameModeButton>();
  look.gameMode = tile.gameMode;
  look.index = tile.index;
  look.button = button;
  look.page_play = page;

  Object& art = Stack(card, {.size = Size::Full});
  look.image = Picture(art, "mode/" + tile.mode, {.size = Size::Full, .fit = Fit::Cover});
  const TextOptions stamp{.em = 0.46f, .bold = true, .outlined = true};
  look.unlockedAt = Text(art, {}, stamp);
  look.done = Text(art, {}, stamp);
  look.done->color = Palette::Good;
  look.title =
      Title(card, {}, {.size = Extent{kFill, 0.7f}, .em = tile.index == 0 ? Type::Title : 0.46f});
  page.buttons.emplace_back(look);
}

void BuildOverview(Page_Play& page) {
  // In the order in which they unlock. An account sees only one of the third and the fourth.
  const Tile tiles[] = {
      {"TrainingGrounds", 1, "training", true},
      {"Worldboss", Page_Play::kWorldboss, "worldboss"},
      {"Competitive", Page_Play::kCompetitive, "competitive"},
      {"World", 3, "world", true},
      {"Arena", Page_Play::kArena, "arena"},
      {"Survival", Page_Play::kSurvival, "survival"},
      {"Draft", Page_Play::kDraft, "draft"},
  };
  page.overview = Row(page.Self(), {.name = "Modes", .size = Size::Full, .gap = kTileGap});
  AddTile(page, *page.overview, {"AstrineTharns", 0, "tharn"}, kMainTileSize);
  Object& grid = Grid(*page.overview, {.gap = kTileGap, .columns = 3});
  // Seven tiles go into three columns. With one of Competitive and World out of the layout, the
  // six left make two rows, level with the main tile.
  for (const Tile& tile : tiles) AddTile(page, grid, tile, {kTileSize.x, kTileSize.y});
}

// The parts of a mode's page that are left to fill.
struct Frame {
  Object& spread;
  Image& picture;
  Label& title;
  Object& body;
  Object& foot;
};

// Adds a hidden sub-page and files it under its index, so gameModesList must already be long
// enough. The component it returns still lacks its contents; BuildFrame and the caller supply
// them.
template <class T>
T& AddModePage(Page_Play& page, Page_Play::SubPage index, std::string name) {
  Object& object =
      Stack(page.Self(), {.name = std::move(name), .size = Size::Full, .hidden = true});
  page.gameModesList[index] = object;
  return object.Add<T>();
}

void AddRanking(ModePage& page, Object& spread) {
  Object& panel = Panel(
      spread,
      {.name = "Ranking", .size = Extent{6.6f, kFill}, .padding = Edges(0.35f), .gap = 0.12f});
  Heading(panel, &Texts::bestPlayers);
  Rule(panel);
  page.playerRankList = Column(panel, {.gap = 0.04f});
  page.playerRankList->SetLocalScale(0.84f);
  page.noRanks = Text(panel, {}, {.color = Palette::Muted});
}

// Puts the picture and the words in one panel and the ranking beside it. Sets description,
// startButton, playerRankList and noRanks on the page, so a caller may use these only afterwards.
// With an empty title the label is still made, and the caller can reach it through the returned
// Frame.
Frame BuildFrame(ModePage& page, const std::string& mode, const Caption& title,
                 std::string action) {
  Object& spread = Row(page.Self(), {.size = kPageSize, .gap = 0.3f});
  Object& panel = Panel(spread, {.size = Size::Full, .padding = Edges(0.35f)});
  Object& row = Row(panel, {.size = Size::Full, .gap = Space::Wide});
  Object& art = Stack(row, {.size = Extent{5.6f, kFill}});
  Image& picture = Picture(art, "mode/" + mode, {.size = Size::Full, .fit = Fit::Cover});
  // The variation must match the name that BuildPlayPage gives to AddPage.
  Button<OnClick>(art, {.text = &Texts::backToModes,
                        .icon = "kit/left",
                        .action = "GoToPage",
                        .variation = "Game Modes",
                        .pin = {Anchor::TopLeft, {Space::Normal, -Space::Normal}}});

  Object& column = Column(row, {.size = Size::Full, .padding = Edges(0, Space::Tight)});
  Label& heading = Title(column, title, {.em = 0.72f});
  Divider(column);
  Object& body = Column(column, {.size = Size::Full, .gap = 0.3f, .align = Anchor::Center});
  page.description = Paragraph(body, {}, {.em = 0.36f});
  // Made before the start button, so that whatever a caller adds to the foot stands between the
  // body and that button.
  Object& foot = Column(column);
  // Pages that share an action are told apart by the variation: StartGame gets "tharn",
  // "survivor", "survival" or "worldboss" from here.
  page.startButton = Button<OnClick>(column, {.text = &Texts::start,
                                              .action = std::move(action),
                                              .variation = mode,
                                              .name = "Start mode",
                                              .size = Extent{5.4f, Size::BigButton.height},
                                              .style = Style::Primary});
  AddRanking(page, spread);
  return {spread, picture, heading, body, foot};
}

void BuildTharnPage(Page_Play& play) {
  auto& page = AddModePage<Page_Play_Tharns>(play, Page_Play::kTharns, "Tharn page");
  const Frame frame = BuildFrame(page, "tharn", {}, "StartGame");
  // The title was left empty above; the page keeps the label to name its act.
  page.act = frame.title;
  page.picture = frame.picture;
  Object& enemies = Column(frame.body, {.surface = Surface::Inset, .padding = 0.3f});
  Heading(enemies, &Texts::nextEnemies);
  page.tharnContent = Grid(enemies, {.gap = Space::Tight});
  page.tharnContent->SetLocalScale(1.6f);
  page.enemyIcon = EnemyIconTemplate();
}

void BuildSurvivorPage(Page_Play& play) {
  auto& page = AddModePage<Page_Play_Survivor>(play, Page_Play::kSurvivor, "Survivor page");
  const Frame frame = BuildFrame(page, "survivor", {}, "StartGame");
  page.act = frame.title;
  page.description->size = Type::Body;

  Object& heat = Row(frame.foot, {.gap = Space::Wide});
  const auto addStep = [&](const char* icon, const char* name, const char* step) -> OnClick& {
    return Button<OnClick>(heat,
                           {.icon = icon, .action = "ChangeHeat", .variation = step, .name = name});
  };
  page.minusHeat = addStep("icon/minus", "Easier", "minus");
  page.plusHeat = addStep("icon/plus", "Harder", "plus");
}

// Both pages start a ladder search, with "arena" or "competitive" as the variation. Of the two,
// the Competitive page alone adds a line for availablePlayers.
void BuildQueuePages(Page_Play& play) {
  auto& arena = AddModePage<Page_Arena>(play, Page_Play::kArena, "Arena page");
  BuildFrame(arena, "arena", ModeTitle(Page_Play::kArena), "StartLadderSearch");

  auto& hunt = AddModePage<Page_Competitive>(play, Page_Play::kCompetitive, "Competitive page");
  const Frame frame =
      BuildFrame(hunt, "competitive", ModeTitle(Page_Play::kCompetitive), "StartLadderSearch");
  hunt.availablePlayers = Text(frame.foot, {}, {.color = Palette::Muted});
}

void BuildSurvivalPage(Page_Play& play) {
  auto& page = AddModePage<Page_Survival>(play, Page_Play::kSurvival, "Daily page");
  const Frame frame = BuildFrame(page, "survival", ModeTitle(Page_Play::kSurvival), "StartGame");
  page.description2 = Text(frame.foot, {});
}

// Its description is the reminder that it is played once a day.
void BuildWorldbossPage(Page_Play& play) {
  auto& page = AddModePage<Page_Worldboss>(play, Page_Play::kWorldboss, "Daily page");
  BuildFrame(page, "worldboss", ModeTitle(Page_Play::kWorldboss), "StartGame");
}

void BuildDraftPage(Page_Play& play) {
  auto& page = AddModePage<Page_Draft>(play, Page_Play::kDraft, "Draft page");
  page.introduction = BuildFrame(page, "draft", ModeTitle(Page_Play::kDraft), "StartDraft").spread;
  // Replaces the caption Texts::start that BuildFrame gave the button.
  Caption(&Texts::newDraft).ShowIn(*page.startButton->title);
  page.showDraftPlayer = BuildSheet(page.Self(), SheetRole::Draft);
  page.ResetOutput();
}

}  // namespace

void BuildPlayPage(Pages& pages) {
  auto& page = AddPage<Page_Play>(pages, "Game Modes");
  page.act1BG = SpriteNamed("mode/tharn");
  page.act2BG = SpriteNamed("mode/competitive");
  // Has to come before the sub-pages are built, as AddModePage assigns by index and doesn't grow
  // the list.
  page.gameModesList.resize(Page_Play::kSubPageCount);
  BuildOverview(page);
  BuildTharnPage(page);
  BuildSurvivorPage(page);
  BuildQueuePages(page);
  BuildSurvivalPage(page);
  BuildWorldbossPage(page);
  BuildDraftPage(page);
}

}  // namespace tharn
