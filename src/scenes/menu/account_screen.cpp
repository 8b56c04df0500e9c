/*
 * Builds the screen for logging in and for creating a hero, and wires it to one DisconnectedSreen
 * component. Each builder makes one panel on a shared stage, stores it in the component and
 * connects its buttons and fields to the component's methods, which do the work. The welcome menu
 * and the panels start hidden. The creation is a chain of five steps, each with a Back button
 * bound to the panel before it, so the builders have to run in the order of the steps.
 */
#include "scenes/menu/account_screen.h"

#include <functional>

#include "base/strings.h"
#include "engine/render/particles.h"
#include "game/data/cst.h"
#include "game/menu/max_characters.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/online/disconnected_sreen.h"
#include "game/online/text_input.h"
#include "game/settings.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/chara_tile.h"
#include "scenes/menu/logo.h"

namespace tharn {
namespace {

using namespace kit;
using Account = DisconnectedSreen;
using Action = void (Account::*)();
using Submit = std::function<void(Account&)>;

constexpr Extent kForm{8.8f, kFit};
// Has to match the highest number given to AddStep. With a sixth step and this left at 5, the
// sixth would show the same five gold marks as the fifth.
constexpr int kSteps = 5;

// For actions without an argument. A button that has to pass one, such as Back with its panel,
// connects its own lambda.
void AddButton(Object& parent, const ButtonOptions& options, Account& screen, Action action) {
  Button(parent, options).clicked.Connect(Ref(screen), [&screen, action] { (screen.*action)(); });
}

// Return in the field does what its form's main button does.
TextInput& AddField(Object& parent, const FieldOptions& options, Account& screen, Submit submit) {
  // The TextInput sits on the column around the field rather than on the field, so that
  // AddQuestion can put an error line below the field in the same column.
  auto& field = Column(parent, {.name = "Input", .gap = Space::Hair}).Add<TextInput>();
  field.input = kit::TextField(field.Self(), options);
  // The text that the signal passes is ignored. A Submit may hold a method such as
  // &Account::Enter, since std::function calls it on the screen it is given.
  field.input->submitted.Connect(Ref(screen), [&screen, submit](auto) { submit(screen); });
  return field;
}

// The one question of a step: it has the focus, and a line for what is wrong with the answer.
TextInput& AddQuestion(Object& step, const FieldOptions& options, Account& screen, Submit submit) {
  TextInput& field = AddField(step, options, screen, submit);
  field.input->Self().Add<FocusInput>();
  // The line has a fixed height even while it is empty, so the panel does not jump when an error
  // appears.
  field.errorLine = Note(field.Self(), {}, {.size = Extent{kFill, 0.36f}, .color = Palette::Bad});
  return field;
}

Object& AddPanel(Object& stage, std::string name, Extent size) {
  Object& panel =
      Panel(stage, {.name = std::move(name), .size = size, .layer = Layer::Window, .hidden = true});
  panel.Add<FadeIn>();
  return panel;
}

// A panel of the creation, under a row of marks that shows how far it has come.
Object& AddStep(Object& stage, int number, std::string name, const Caption& title,
                Extent size = kForm) {
  Object& panel = AddPanel(stage, std::move(name), size);
  Object& marks = Row(panel, {.gap = Space::Tight});
  for (int step = 1; step <= kSteps; ++step) {
    // In step 3, marks 1 to 3 are gold and marks 4 and 5 are faint.
    const Color color = step <= number ? Palette::Gold : Palette::Faint.WithAlpha(0.45f);
    Picture(marks, "kit/white", {.size = {0.55f, 0.06f}, .fit = Fit::Stretch, .color = color});
  }
  Title(panel, title);
  return panel;
}

// Returns the row, for the buttons that lead on.
Object& AddFooter(Object& step, Account& screen, Object& previous) {
  // The Back button keeps a reference to the previous panel itself, not to the screen's field for
  // it. That panel must therefore exist before this call and live as long as the button.
  Object& footer = Row(step);
  Button(footer, {.text = &Texts::back, .name = "Back"})
      .clicked.Connect(Ref(screen), [&screen, &previous] { screen.ShowStep(previous); });
  // What the callers add after the spacer lands at the far end of the row from Back.
  Spacer(footer);
  return footer;
}

ButtonOptions NextButton() {
  return {.text = &Texts::next, .name = "Next", .style = Style::Primary};
}

void AddScenery(Object& canvas) {
  // The painting comes first, then an even tint, then the shade at the edges, so that both darken
  // the painting.
  AddOverlay(canvas, "Painting", "backdrop/fire").fit = Fit::Cover;
  AddOverlay(canvas, "Dusk", "kit/white").color = Palette::Night.WithAlpha(0.35f);
  AddOverlay(canvas, "Vignette", "kit/shade", Space::Tight);

  // At 30 per second, each living 2.5 to 5 seconds, between 75 and 150 embers are alive once the
  // flow is steady. The box is larger than the design size, 26 by 15 against about 21 by 11, so it
  // reaches past the edges of such a canvas.
  auto& embers = canvas.AddChild("Embers").Add<Particles>(Emission{
      .sprite = SpriteNamed("particle/glow"),
      .loop = true,
      .perSecond = 30,
      .realTime = true,
      .box = {26, 15},
      .lifetime = {2.5f, 5},
      .speed = {0.3f, 1},
      .direction = {55, 100},
      .gravity = {0.05f, 0.1f},
      .size = {0.1f, 0.36f},
  });
  embers.color = Color::Hex(0xFFA040);
  embers.blend = Blend::Additive;

  Note(canvas, "v" + Use<GameSettings>().version,
       {.pin = {Anchor::BottomRight, {-Space::Wide, Space::Normal}}, .outlined = true});
}

void AddWelcome(Object& stage, Account& screen) {
  Object& menu = Column(stage, {.name = "FirstMenu", .hidden = true});
  // Set before AddSkinStep runs, because the first step's Back button leads here.
  screen.FirstMenu = menu;
  Heading(menu, &Texts::tagline, {.color = Palette::Ink, .outlined = true});
  Spacer(menu, Space::Huge);
  AddButton(menu, {.text = &Texts::createHero, .size = Size::BigButton, .style = Style::Primary},
            screen, &Account::CreateHero);
  AddButton(menu, {.text = &Texts::login, .size = Extent{Size::BigButton.width, 0.9f}}, screen,
            &Account::ShowLoginMenu);
  Button<OnClick>(menu, {.text = &Texts::quit,
                         .action = "QuitApplication",
                         .size = Extent{3, 0.7f},
                         .style = Style::Quiet})
      .title->align = Align::Center;
}

void AddLoginForm(Object& stage, Account& screen) {
  Object& panel = AddPanel(stage, "LoginMenu", kForm);
  screen.LoginMenu = panel;
  Title(panel, &Texts::login);
  // Return after the name leads on to the password, as long as none has been typed.
  const Submit afterName = [](Account& account) {
    // With a password already typed, Return after the name logs in at once; with none, it moves
    // the focus. The password field is looked up when Return is pressed, so it does not matter
    // that it is created only after this function.
    if (!account.login_password->Text().empty()) return account.Enter();
    account.login_password->input->Focus();
  };
  screen.login_username =
      AddField(panel, {.placeholder = &Texts::heroName, .name = "Login name"}, screen, afterName);
  screen.login_password =
      AddField(panel, {.placeholder = &Texts::password, .name = "Login password", .masked = true},
               screen, &Account::Enter);
  Spacer(panel, 0);
  Object& footer = Row(panel);
  AddButton(footer, {.text = &Texts::back, .name = "Back"}, screen,
            &Account::ShowFirstMenuAndClearLogs);
  // The screen gets the stack around the button, not the button. The stack takes the width that
  // Back and Enter leave, and the button fills it.
  screen.relog = Stack(footer, {.name = "Relog", .size = Size::Wide});
  AddButton(*screen.relog, {.text = &Texts::reconnect, .size = Size::WideButton}, screen,
            &Account::Relog);
  AddButton(footer, {.text = &Texts::enter, .style = Style::Primary}, screen, &Account::Enter);
}

void AddSkinStep(Object& stage, Account& screen) {
  Object& step = AddStep(stage, 1, "ChooseSkin", &Texts::chooseSkin1, {10.4f, kFit});
  screen.ChooseSkin = step;
  Note(step, &Texts::chooseSkin2);
  // The row stays empty here. The screen gets it together with the recipe for a tile, and no tile
  // is built yet.
  screen.chooseCharaGrid = Row(step, {.gap = Space::Wide});
  screen.charaSelectorPrefab = CharaSelectorTemplate(3.95f);
  AddFooter(step, screen, *screen.FirstMenu);
}

void AddMovementStep(Object& stage, Account& screen) {
  struct Way {
    const char* preference;
    const char* label;  // among the options' labels
    const char* icon;
    Caption hint;
  };
  // `preference` is the value handed to the screen, and `label` a key of the catalogue that also
  // serves as the card's object name, which stays the same in any language.
  const Way ways[] = {{"pointer", "Pointer", "icon/mouse", &Texts::pointerHint},
                      {"joystick", "Joystick", "icon/joystick", &Texts::joystickHint}};
  // Returns a function instead of a finished string, so the label is looked up again when the
  // language changes. It keeps the bare pointer, so the key has to be a literal or live as long.
  const auto optionLabel = [](const char* key) -> Caption {
    return [key](const Texts& texts) { return texts.optionsLabels[key]; };
  };

  Object& step =
      AddStep(stage, 2, "ChooseMobileMovement", optionLabel("How to move"), {10.4f, kFit});
  screen.ChooseMobileMovement = step;
  Note(step, &Texts::changeInOptions);
  Object& cards = Row(step, {.gap = Space::Wide});
  for (const Way& way : ways) {
    PushButton& card = Button(cards, {.text = optionLabel(way.label),
                                      .name = way.label,
                                      .size = Extent{kFill, 4.1f},
                                      .style = Style::Card});
    Picture(card.Self(), way.icon, {.size = {1.6f, 1.6f}});
    Paragraph(card.Self(), way.hint, {.size = Extent{kFill, 1.1f}, .color = Palette::Muted});
    // Copies the pointer to the literal. `way` refers to a local array that is gone by the time a
    // card is clicked.
    card.clicked.Connect(Ref(screen), [&screen, choice = way.preference] {
      screen.ChooseThisMobileMovement(choice);
    });
  }
  // There is no Next button here, since clicking a card is the answer.
  AddFooter(step, screen, *screen.ChooseSkin);
}

void AddNameStep(Object& stage, Account& screen) {
  Object& step = AddStep(stage, 3, "ChooseName", &Texts::chooseName);
  screen.ChooseName = step;
  screen.nickname = AddQuestion(step, {.placeholder = &Texts::heroName, .name = "Name"}, screen,
                                &Account::ValidateNickname);
  // Goes on the object of the text field, not on the column that holds the TextInput.
  screen.nickname->input->Self().Add<MaxCharacters>();
  AddButton(AddFooter(step, screen, *screen.ChooseMobileMovement), NextButton(), screen,
            &Account::ValidateNickname);
}

void AddPasswordStep(Object& stage, Account& screen) {
  Object& step = AddStep(stage, 4, "ChoosePassword", &Texts::choosePassword);
  screen.ChoosePassword = step;
  // A function rather than a key, because the minimum length has to be put into the wording in
  // each language.
  Note(step,
       [](const Texts& texts) { return "(" + Fill(texts.minChar, Cst::PASSWORD_MIN_CHAR) + ")"; });
  screen.password =
      AddQuestion(step, {.placeholder = &Texts::password, .name = "Password", .masked = true},
                  screen, &Account::ValidatePassword);
  AddButton(AddFooter(step, screen, *screen.ChooseName), NextButton(), screen,
            &Account::ValidatePassword);
}

void AddEmailStep(Object& stage, Account& screen) {
  constexpr int kLongestAddress = 254;
  Object& step = AddStep(stage, 5, "EnterEmail", &Texts::enterEmail);
  screen.EnterEmail = step;
  Paragraph(step, &Texts::emailInfo, {.color = Palette::Muted, .align = Align::Left});
  screen.email = AddQuestion(
      step,
      {.placeholder = &Texts::emailAddress, .name = "Email", .characterLimit = kLongestAddress},
      screen, &Account::ValidateEmail);
  // The calls add to the row in order: Back, the spacer, Skip, then Next.
  Object& footer = AddFooter(step, screen, *screen.ChoosePassword);
  AddButton(footer, {.text = &Texts::skip}, screen, &Account::SkipEmail);
  AddButton(footer, NextButton(), screen, &Account::ValidateEmail);
}

}  // namespace

void BuildAccountScreen(Pages& pages) {
  Object& canvas = kit::Canvas(pages.Self(), "AccountScreen", Layer::Page);
  // Switched off before the component is added, so the screen is not active while its fields are
  // still being filled.
  canvas.SetActive(false);
  auto& screen = canvas.Add<Account>();
  pages.disconnectedScreen = screen;
  AddScenery(canvas);

  Object& stage = Column(canvas, {.size = Size::Full, .align = Anchor::Center});
  screen.logo = BuildLogo(stage);
  // From here on the order matters: each creation step dereferences the panel that the builder
  // before it stored, starting with FirstMenu for the skin step.
  AddWelcome(stage, screen);
  AddLoginForm(stage, screen);
  AddSkinStep(stage, screen);
  AddMovementStep(stage, screen);
  AddNameStep(stage, screen);
  AddPasswordStep(stage, screen);
  AddEmailStep(stage, screen);
  screen.showTips = Text(stage, {}, {.size = Extent{kFill, 0.5f}, .outlined = true});
}

}  // namespace tharn
