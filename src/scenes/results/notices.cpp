/*
 * Builds three notices that are not tied to one page: the search for players, the queue
 * invitations and the world boss's reward. Each function makes the objects, adds the component
 * that drives them and hands it the labels, buttons or pictures it needs. BuildSearchingBar does
 * the shared part of the search, so the same component can sit in a window of its own or in
 * another bar.
 */
#include "scenes/results/notices.h"

#include "game/battle_ui/wb_reward.h"
#include "game/menu/close_screen.h"
#include "game/menu/on_click.h"
#include "game/online/ladder_checks.h"
#include "game/online/searching_box.h"
#include "game/sheet/item_showdown.h"
#include "scenes/battle/hud.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/glitter.h"

namespace tharn {

using namespace kit;

// `owner` and `bar` may be different objects: the window passes its canvas as owner and the row
// inside it as bar. The calls put icon, words and button into the row in that order.
SearchingBox& BuildSearchingBar(Object& owner, Object& bar, bool compact) {
  auto& box = owner.Add<SearchingBox>();
  Pulse(Picture(bar, "icon/search", {.size = compact ? Size::SmallIcon : Size::Icon}).Self());
  box.description = Text(bar, {}, {.em = compact ? Type::Body : 0.34f});
  box.cancelButton = Button<OnClick>(bar, {.text = &Texts::cancel,
                                           .action = "CancelLadderSearch",
                                           .size = compact ? Size::SmallButton : Size::Button,
                                           .style = Style::Danger});
  return box;
}

SearchingBox& BuildSearchingBox(Object& parent) {
  Object& canvas = kit::Canvas(parent, "Searching", Layer::Window);
  // The canvas is switched off before the component is added, so the component arrives on an
  // inactive object. BuildLadderChecks keeps the same order.
  canvas.SetActive(false);
  // A search is started on the results, whose panels and outcome leave only the corner to it.
  Object& bar = Row(canvas, {.name = "Search",
                             .pin = {Anchor::TopRight, {-kHudMargin, -kHudMargin}},
                             .surface = Surface::Panel,
                             .padding = Edges(Space::Wide, 0.25f),
                             .gap = 0.3f});
  return BuildSearchingBar(canvas, bar, false);
}

// The object draws nothing itself; it only carries the component and the two pictures for it.
LadderChecks& BuildLadderChecks(Object& parent) {
  Object& object = parent.AddChild("Queue invitations");
  object.SetActive(false);
  auto& checks = object.Add<LadderChecks>();
  checks.pveImage = SpriteNamed("mode/competitive");
  checks.pvpImage = SpriteNamed("mode/arena");
  return checks;
}

// Unlike the others, this one does not switch itself off, so its hidden start rests on Modal.
WBReward& BuildWBReward(Object& parent) {
  Object& modal = Modal(parent, "World boss reward", Layer::Window);
  auto& reward = modal.Add<WBReward>();
  Object& panel = Panel(modal, {.size = Extent{15.4f, kFit}, .gap = 0.3f});
  Object& head = Row(panel, {.gap = Space::Wide});
  Picture(head, "front/Vulpyro", {.size = {1.6f, 1.6f}});
  Object& words = Column(head, {.gap = Space::Hair});
  reward.dialog1 = Title(words, {}, {.em = 0.5f});
  reward.dialog2 = Text(words, {}, {.em = 0.34f});
  Divider(panel);
  // The loot panel starts hidden inside the window and has to be shown separately.
  reward.itemShowdown = BuildLootPanel(panel);
  CloseButton<CloseScreen>(panel).screenToClose = modal;
  return reward;
}

}  // namespace tharn
