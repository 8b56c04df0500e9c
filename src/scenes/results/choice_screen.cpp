/*
 * Builds the screen that offers three skill cards to choose from. BuildChoiceScreen puts a
 * ChooseSkill on a modal, then adds the heading labels, the cards and a row of buttons, storing
 * the parts in that component. The presses on the cards are linked to their card, and the compare
 * and later controls to the screen itself.
 */
#include "scenes/results/choice_screen.h"

#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/new_skill_option.h"
#include "game/menu/close_screen.h"
#include "game/menu/on_click.h"
#include "game/sheet/show_skill_details.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

using namespace kit;

void AddCards(ChooseSkill& screen, Object& column) {
  screen.choices = Row(column, {.name = "Cards", .gap = Space::Wide});
  for (int option = 1; option <= 3; ++option) {
    ShowSkillDetails& card = BuildSkillCard(*screen.choices);
    auto& press = card.Self().Add<NewSkillOption>();
    // Options count from 1 while tooltips counts from 0, so option 1 belongs to tooltips[0].
    press.option = option;
    press.tooltip = card;
    screen.tooltips.emplace_back(card);
  }
}

void AddButtons(ChooseSkill& screen, Object& column) {
  Object& row = Row(column, {.size = Size::WideButton, .gap = Space::Wide});
  screen.testSkills =
      Button<OnClick>(row, {.text = &Texts::testSkills, .action = "TestSkills"}).Self();

  // Not a Button but a striped row that carries ViewDowngrade, so the hover light has to be added
  // separately.
  screen.downgrade =
      Row(row, {.name = "Compare", .size = Extent{5.6f, kFill}, .surface = Surface::Stripe});
  LightUpOnHover(*screen.downgrade);
  Picture(*screen.downgrade, "icon/inspect", {.size = Size::SmallIcon});
  auto& compare = screen.downgrade->Add<ViewDowngrade>();
  compare.chooseSkill = screen;
  compare.text = Text(*screen.downgrade, &Texts::compareWithNow);

  screen.reroll = Button<OnClick>(row, {.text = &Texts::reroll, .name = "Reroll", .gold = true});
  auto& later = Button<CloseScreen>(row, {.text = &Texts::chooseLater});
  // Closes the entire screen, the object that carries ChooseSkill.
  later.screenToClose = screen.Self();
  screen.chooseLater = later.Self();
}

}  // namespace

ChooseSkill& BuildChoiceScreen(Object& parent) {
  Object& modal = Modal(parent, "Skill choice", Layer::Window);
  modal.Get<ColorRect>()->color = Palette::Night.WithAlpha(0.88f);
  auto& screen = modal.Add<ChooseSkill>();
  screen._skill = SkillTileTemplate();
  screen.skillObjects = modal.AddChild("Offered skills");

  Object& column = Column(modal, {.size = Size::Wide, .gap = 0.3f});
  Object& head = Column(column, {.gap = 0});
  screen.title = Display(head, {}, {.em = 0.85f});
  screen.dialog = Heading(head, {}, {.color = Palette::Ink, .em = 0.46f});
  AddCards(screen, column);
  AddButtons(screen, column);
  return screen;
}

}  // namespace tharn
