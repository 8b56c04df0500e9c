// The account's characters, and the window in which another is made.
#include "game/menu/chara_selector.h"
#include "game/menu/max_characters.h"
#include "game/menu/new_chara.h"
#include "game/menu/on_click.h"
#include "game/menu/page_characters.h"
#include "game/online/text_input.h"
#include "scenes/menu/chara_tile.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"

namespace tharn {
namespace {

using namespace kit;

// Four of these and three gaps of 0.16 make 19.04 units, which fits the 21.0228 of the narrowest
// canvas. A wider tile needs fewer columns in BuildCharactersPage.
constexpr Extent kTile{4.64f, 3.53f};
// The writing steps have a width of their own because their text fields fill the width they are
// given.
constexpr Extent kNameForm{6.5f, kFit};

// One recipe holds the parts for an existing character and those for a new one. The skin's picture
// and the column with the plus sign share one stack, so they lie over each other.
void BuildCharacterTile(Object& root) {
  MakeBox(root, Flow::Column,
          {.size = kTile,
           .surface = Surface::Card,
           .padding = Space::Normal,
           .gap = Space::Hair,
           .solid = true});
  auto& tile = root.Add<CharaPrefab>();
  // The image is the one that MakeBox adds for the card surface, so the box has to be made first.
  tile.bg = root.Get<Image>();
  tile.border = AddOverlay(root, "Border", "kit/focus", 0.125f);
  tile.nameText = Heading(root, {}, {.color = kWhite});

  Object& middle = Row(root, {.size = Size::Full, .gap = Space::Tight});
  Object& figure = Stack(middle, {.size = Size::Full});
  tile.skin = Picture(figure, {}, {.size = Size::Full});
  Object& mark = Column(figure, {.size = Size::Full, .gap = Space::Hair, .align = Anchor::Center});
  tile.newMark = Picture(mark, "icon/plus", {.size = {0.8f, 0.8f}, .color = Palette::Gold}).Self();
  tile.newText = Heading(mark, {}, {.em = 0.5f, .outlined = true});
  tile.newDetailsText = Paragraph(mark, {}, {.em = Type::Note, .outlined = true});
  // Keeps a long explanation from growing over the rest of the tile, which is 3.53 high.
  tile.newDetailsText->Get<Box>()->maxSize.y = 1.5f;
  tile.charaDetails = Text(middle, {}, {.size = Extent{1.9f, kFit}});

  // Inside its padding the tile is 4.24 wide. With both buttons shown, deletion takes 1.5 and the
  // gap 0.1, which leaves 2.64 for the other.
  Object& buttons = Row(root, {.gap = Space::Tight, .align = Anchor::Right});
  tile.increaseDifficulty = Button<OnClick>(buttons, {.text = &Texts::increaseDifficulty,
                                                      .action = "IncreaseDifficulty",
                                                      .size = Extent{kFill, 0.54f},
                                                      .hidden = true});
  tile.deleteButton = Button<OnClick>(buttons, {.text = &Texts::delete_,
                                                .action = "DeleteChara",
                                                .size = Extent{1.5f, 0.54f},
                                                .style = Style::Danger,
                                                .hidden = true});
}

// The steps are children of one panel and start hidden. The screen keeps a reference to each.
Object& AddStep(Object& panel, std::string name, const Caption& title, Extent size = Size::Fit) {
  Object& step = Column(panel, {.name = std::move(name), .size = size, .hidden = true});
  Title(step, title);
  return step;
}

void AddSkinStep(Object& panel, NewChara& screen) {
  screen.ChooseSkin = AddStep(panel, "ChooseSkin", &Texts::createHero);
  Object& tiles = Row(*screen.ChooseSkin, {.size = Size::Fit, .gap = 0.14f});
  const Template recipe = CharaSelectorTemplate(2.5f);
  for (const std::string& skin : NewChara::OfferedSkins()) {
    // The child is named after its skin. The recipe has to run before the next line, because it is
    // what adds the CharaSelector looked up there.
    Object& object = tiles.AddChild(skin);
    recipe.build(object);
    screen.skinTiles.push_back(object.Get<CharaSelector>());
    // One handler serves the tiles of all skins, since the signal itself carries the name of the
    // chosen one.
    screen.skinTiles.back()->chosen.Connect(
        Ref(screen), [&screen](const std::string& name) { screen.ChooseThisSkin(name); });
  }
  Note(*screen.ChooseSkin, &Texts::affinityDetails);
}

OptionSelector& AddOptionCard(Object& row, const char* icon, std::function<void(int)> choose) {
  PushButton& button = Button(row, {.size = Extent{4.6f, 5.4f}, .style = Style::Card});
  Object& object = button.Self();
  auto& card = object.Add<OptionSelector>();
  card.button = button;
  card.title = Title(object, {}, {.color = kWhite, .em = 0.5f});
  Picture(object, icon, {.size = Size::Slot});
  card.description = Paragraph(object, {}, {.size = Size::Full, .em = 0.27f});
  card.locked = Text(object, {}, {.color = Palette::Bad});
  // The difficulty is read from the card at the click, not when the card is built, so a value set
  // later still counts.
  button.clicked.Connect(Ref(card), [&card, choose] { choose(card.difficulty); });
  return card;
}

void AddOptionSteps(Object& panel, NewChara& screen) {
  screen.ChooseDifficulty = AddStep(panel, "ChooseDifficulty", &Texts::difficulty);
  Object& tiers = Row(*screen.ChooseDifficulty, {.size = Size::Fit});
  // The three tiers can share this function because each card passes its own difficulty.
  const auto chooseTier = [&screen](int tier) { screen.ChooseThisTier(tier); };
  screen.difficulty1 = AddOptionCard(tiers, "icon/physical", chooseTier);
  screen.difficulty2 = AddOptionCard(tiers, "icon/demon", chooseTier);
  screen.difficulty3 = AddOptionCard(tiers, "icon/boss", chooseTier);

  screen.ChooseHardcore = AddStep(panel, "ChooseHardcore", &Texts::createHero);
  Object& modes = Row(*screen.ChooseHardcore, {.size = Size::Fit});
  // These two cards ignore the number they are passed and send a fixed one: 0 for softcore, 1 for
  // hardcore.
  screen.softcore =
      AddOptionCard(modes, "icon/defense", [&screen](int) { screen.ChooseThisHardcore(0); });
  screen.hardcore =
      AddOptionCard(modes, "icon/hardcore", [&screen](int) { screen.ChooseThisHardcore(1); });
}

// The TextInput goes on the step itself, so a step can hold one question. Return in the field and
// the button below it run the same `submit`, which keeps the two ways of answering alike.
TextInput& AddQuestion(Object& step, const FieldOptions& options, std::function<void()> submit) {
  auto& question = step.Add<TextInput>();
  question.input = kit::TextField(step, options);
  question.input->Self().Add<FocusInput>();
  question.input->submitted.Connect([submit](auto) { submit(); });
  // Its height is reserved even without an error, so the button below stays in place when one
  // appears.
  question.errorLine = Note(step, {}, {.size = Extent{kFill, 0.36f}, .color = Palette::Bad});
  Button(step, {.text = &Texts::enter, .style = Style::Primary}).clicked.Connect(submit);
  return question;
}

void AddWritingSteps(Object& panel, NewChara& screen) {
  screen.ChooseName = AddStep(panel, "ChooseName", &Texts::chooseName, kNameForm);
  screen.nickname =
      AddQuestion(*screen.ChooseName, {.placeholder = &Texts::heroName, .name = "Name"},
                  [&screen] { screen.ValidateNickname(); });
  screen.nickname->input->Self().Add<MaxCharacters>();

  screen.EnterEmail = AddStep(panel, "EnterEmail", &Texts::enterEmail, kNameForm);
  Paragraph(*screen.EnterEmail, &Texts::emailInfo, {.align = Align::Left});
  screen.email =
      AddQuestion(*screen.EnterEmail, {.placeholder = &Texts::emailAddress, .name = "Email"},
                  [&screen] { screen.ValidateEmail(); });
  // AddQuestion has already added the button that confirms, so Skip comes below it.
  Button(*screen.EnterEmail, {.text = &Texts::skip}).clicked.Connect([&screen] {
    screen.SkipEmail();
  });
}

}  // namespace

void BuildCharactersPage(Pages& pages) {
  auto& page = AddPage<Page_Characters>(pages, "Characters");
  pages.pageCharacters = page;
  const auto [header, body] = AddPageFrame(page, "icon/characters", &Texts::characters, kFit);
  AddPurse(header, "icon/token", &UserData::skin_tokens);

  // The tiles cover as many of the sockets as there are characters.
  Object& places = Stack(body, {.align = Anchor::TopLeft});
  // Both grids use these same options and start in the same corner of one stack, so the first tile
  // lies on the first socket, and so on. If they differed in gap or columns, tiles and sockets
  // would drift apart.
  const BoxOptions grid{.gap = 0.16f, .align = Anchor::TopLeft, .columns = 4};
  Object& sockets = Grid(places, grid);
  for (int i = 0; i < Page_Characters::kMaxCharacters; ++i) {
    Picture(Stack(sockets, {.size = kTile, .surface = Surface::Inset}), "icon/character",
            {.size = {1.4f, 1.4f}, .color = kWhite.WithAlpha(0.12f)});
  }
  // Starts empty. The page gets this grid and the recipe for a tile, while the sockets behind are
  // built at once, one for each possible character.
  page.charaListGO = Grid(places, grid);
  page.charaPrefab = {"Hero", BuildCharacterTile};
}

void BuildCharacterCreation(Pages& pages) {
  Object& modal = Modal(pages.Self(), "NewChara", Layer::Window);
  auto& screen = modal.Add<NewChara>();
  pages.newChara = screen;
  Object& panel = Panel(modal, {.size = Size::Fit});
  // The panel fits the step it shows, so this minimum keeps it from shrinking around a small one:
  // a writing step is 6.5 wide, the panel at least 7.6.
  panel.Get<Box>()->minSize = {7.6f, 3.5f};
  AddSkinStep(panel, screen);
  AddOptionSteps(panel, screen);
  AddWritingSteps(panel, screen);
  // Closing switches the window off without destroying it, so the reference in `pages` stays good
  // and the same window can be opened again.
  CloseButton(panel).clicked.Connect([&modal] { modal.SetActive(false); });
}

}  // namespace tharn
