/*
 * Builds two pieces that announce something over the rest of the screen: the window with news
 * about pets and the text that shows a gain of gold. Each creates its own layer under the root,
 * adds the game component there and gives it references to the parts it drives.
 */
#include "game/menu/close_screen.h"
#include "game/sheet/gold_anim.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/glitter.h"
#include "scenes/sheet/icons.h"
#include "scenes/sheet/sheet.h"

namespace tharn {

using namespace kit;

Object& AddHatchingEgg(Object& parent) {
  Object& nest = Stack(parent, {.name = "Hatching", .size = Extent{2.2f, 2.2f}});
  AddHalo(nest, "Halo", Palette::Gold, 3.6f);
  // The egg rocks between 12 and -12 degrees and is upright again at 0.6 of the clip, so it rests
  // for 0.28 of every 0.7 seconds.
  Animate(Picture(nest, "named/Egg", {.size = Size::Full}).Self(),
          {.seconds = 0.7f,
           .loop = true,
           .rotation = {{0, 0}, {0.15f, 12}, {0.35f, -12}, {0.5f, 6}, {0.6f, 0}}});
  return nest;
}

PetUpgradesPopup& BuildPetUpgradesPopup(Object& root) {
  // Below the tooltips, which its icons open.
  Object& modal = Modal(root, "Pet news", Layer::Window);
  auto& popup = modal.Add<PetUpgradesPopup>();
  popup.petIcon = ItemIconTemplate();
  popup.tooltip = BuildItemTooltip(modal);

  Object& panel = Panel(modal, {.size = Extent{10, kFit}, .gap = Space::Wide});
  Title(panel, &Texts::pets);
  popup.hatchedEgg = AddHatchingEgg(panel);
  popup.petShowdown = Grid(panel, {.name = "Pets", .gap = 0.12f});
  popup.petShowdown->SetLocalScale(1.5f);
  popup.dialog = Paragraph(panel, {}, {.em = 0.34f});
  auto& thanks = Button<CloseScreen>(panel, {.text = &Texts::thanks, .style = Style::Primary});
  // The button closes the whole modal, not just the panel it stands in.
  thanks.screenToClose = modal;
  popup.buttonOk = thanks.Self();
  return popup;
}

GoldAnim& BuildGoldAnim(Object& root) {
  Object& canvas = kit::Canvas(root, "Gain", Layer::Message);
  auto& anim = canvas.Add<GoldAnim>();
  // Starts hidden and pinned free, so that no layout holds it in place.
  anim.text =
      Display(canvas, {}, {.pin = Anchor::Free, .em = 0.85f, .outlined = true, .hidden = true});
  return anim;
}

}  // namespace tharn
