/*
 * Builds the whole results screen on a canvas of its own: the outcome's banner, the summary with
 * the character sheets and the column beside them, the panels, and the screens for choosing a
 * skill and a draft. BuildEndScreen adds the EndStageScreen component first, because each builder
 * after it writes its references into that component. The summary has to come before the choice
 * screen, since the player's sheet and the choice of skills are linked to each other at the end.
 */
#include "scenes/results/end_screen.h"

#include "engine/physics/collider.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/show_player.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/menu_frame.h"
#include "scenes/menu/shop_tiles.h"
#include "scenes/results/choice_screen.h"
#include "scenes/results/draft_window.h"
#include "scenes/results/end_panels.h"
#include "scenes/results/result_pieces.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/sheet.h"

namespace tharn {
namespace {

using namespace kit;

// The sheet makes room for a column beside it.
constexpr float kSideWidth = 3.5f;
constexpr float kMargin = 0.15f;
// Three margins are taken off: left of the sheet, between sheet and column, and right of the
// column. Sheet and column thus share the design width less 0.45, and the sheet is scaled to the
// width less 3.95.
constexpr float kSheetScale = (kDesignSize.x - kSideWidth - 3 * kMargin) / kSheetSize.x;

// The banner's height and its drop from the top edge decide how much headroom the panels must
// leave; see `kHeadroom` in end_panels.cpp.
void BuildOutcome(EndStageScreen& screen) {
  Object& banner = Row(screen.Self(), {.name = "Outcome",
                                       .size = Extent{15, 1.35f},
                                       .pin = {Anchor::Top, {0, -0.25f}},
                                       .surface = Surface::Banner,
                                       .padding = 0});
  AppearAfter(banner, 0);
  screen.outcome = Display(banner, {}, {.em = 0.95f});
}

// Under the skills, which give them room by scrolling.
void BuildOffers(EndStageScreen& screen, Object& side) {
  Object& offers = Column(side, {.name = "Offers", .gap = Space::Tight});
  // One tooltip serves both offers, and it hangs on the screen so that the narrow column does not
  // confine it.
  ItemTooltip& tooltip = BuildItemTooltip(screen.Self());
  const auto add = [&](std::string_view name, int firstPrice) -> ItemInShop& {
    ItemInShop& offer = AddOffer(offers, {name, firstPrice}, tooltip, TileShape::Compact);
    // Each offer starts hidden on its own, so showing the column does not bring up either of them.
    offer.SetActive(false);
    return offer;
  };
  screen.showAlternateBuild = add("Alternate Build", Cst::ALTERNATE_BUILD_FIRST);
  screen.showIncentiveMastery = add("Mastery", Cst::INITIAL_MASTERY_PRICE);
}

void BuildSummary(EndStageScreen& screen) {
  // Sheet and column keep together in the middle of a wide screen.
  Object& band = Stack(screen.Self(), {.name = "Summary band", .size = Extent{kDesignSize.x, kFill}});
  // The sheets are not part of `showSkills`: they are redrawn all along, out of sight.
  const auto addSheet = [&](SheetRole role) -> ShowPlayer& {
    Object& place = Stack(band, {.name = "Sheet", .pin = {Anchor::Left, {kMargin, 0}}});
    // The scale is set on the holder, so the sheet inside can be built at its full size.
    place.SetLocalScale(kSheetScale);
    return BuildSheet(place, role);
  };
  screen.showPlayer = addSheet(SheetRole::Own);
  screen.showDraftPlayer = addSheet(SheetRole::Draft);
  // Both sheets lie on the same spot, so only one may be active at a time; the player's own comes
  // first.
  screen.showDraftPlayer->SetActive(false);

  // The height is that of the scaled sheet, so the column ends level with it at top and bottom.
  // Hiding the column hides the skills, lobby, offers and menu button together.
  Object& side = Column(band, {.name = "Summary",
                                        .size = Extent{kSideWidth, kSheetSize.y * kSheetScale},
                                        .pin = {Anchor::Right, {-kMargin, 0}},
                                        .align = Anchor::Bottom,
                                        .hidden = true});
  screen.showSkills = side;
  Object& skills =
      Panel(side, {.name = "Skill results", .size = Size::Full, .padding = Edges(0.25f, 0.3f)});
  screen.bestSkillsList = skills.Add<BestSkillsList>();
  Heading(skills, &Texts::yourSkillsStats);
  // Rows made from the tally template go into this scrolling list. The panel takes what height the
  // column has left, so more offers mean a shorter list and not a taller column.
  screen.bestSkillsList->listDiv = Scroll(skills, {.gap = Space::Hair});
  screen.bestSkillsList->_uiSkillOutput = SkillTallyTemplate();

  screen.lobbyPlayerList = Stack(side, {.name = "Lobby"});
  BuildRoomList(*screen.lobbyPlayerList, Flow::Column);
  BuildOffers(screen, side);
  // Level with the sheet's start button.
  Button<OnClick>(side, {.text = &Texts::backToMenu,
                         .action = "ToMenu",
                         .size = Extent{kFill, kStartHeight * kSheetScale}});
}

}  // namespace

EndStageScreen& BuildEndScreen(Object& root) {
  Object& canvas = Modal(root, "Results", Layer::Page);
  auto& screen = canvas.Add<EndStageScreen>();
  screen.backdrop = Picture(canvas, "backdrop/night", {.pin = Anchor::Cover, .fit = Fit::Cover});
  BuildOutcome(screen);
  BuildSummary(screen);
  BuildEndPanels(screen);
  screen.chooseSkill = BuildChoiceScreen(canvas);
  // The link goes both ways and uses the player's own sheet, not the draft's. Both ends must have
  // been built by now.
  screen.chooseSkill->showPlayer = screen.showPlayer;
  screen.showPlayer->chooseSkill = screen.chooseSkill;
  screen.showDraftChoices = BuildDraftWindow(canvas);
  return screen;
}

}  // namespace tharn
