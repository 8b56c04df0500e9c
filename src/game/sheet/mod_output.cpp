/*
 * Fills one line of a mod list, coloured by tier, with or without a reroll button. The longer
 * Output builds on the shorter one and then brings the button back with its price and mod.
 */
#include "game/sheet/mod_output.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/data/cst_looks.h"
#include "game/data/tools_gradients.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_wording.h"

namespace tharn {

void ModOutput::Output(const std::string& text, int modId, int rerollPrice, bool hasEnoughGold,
                       int tier) {
  // Has to run first, since it hides the button that is shown below.
  Output(text, tier);
  this->modId = modId;
  this->rerollPrice = rerollPrice;
  reroll->SetActive(true);
  reroll->variation2 = ToText(rerollPrice);
  reroll->variation3 = ToText(modId);
  // Only the first line goes to the button, so a range on a second line is left out.
  reroll->variation4 = Colored(Split(text, '\n').front(), TierToColor(tier));
  if (!hasEnoughGold) reroll->Disable();
}

void ModOutput::Output(const std::string& text, int tier) {
  // On one line, so that eight mods fit on the screen.
  title->text = Replace(text, "\n", " ");
  title->color = kWhite;
  title->gradient = Tools::CreateVertexGradient(TierToColor(tier));
  reroll->SetActive(false);
}

const char* ModOutput::TierToColor(int tier) {
  // Tiers 2 and 3 take entries 3 and 4; any other tier takes entry 2.
  return Cst::MASTERY_COLOR[tier == 2 || tier == 3 ? tier + 1 : 2];
}

}  // namespace tharn
