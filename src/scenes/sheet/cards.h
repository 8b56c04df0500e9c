// The panels that describe one thing: the skill card, the item tooltip and the loot panel.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

class ItemShowdown;
class ItemTooltip;
class ShowSkillDetails;

// A card to choose, for a row of a canvas. Its root has the collider: add what reacts to a press.
inline constexpr Vec2 kSkillCardSize{5.2f, 8};
ShowSkillDetails& BuildSkillCard(Object& parent, bool inGame = false);
Template SkillCardTemplate(bool inGame = false);

// These two start hidden and float in the tooltip layer; see game/sheet/placing.h. The parent is
// anything in a canvas.
ShowSkillDetails& BuildSkillTooltip(Object& parent, bool inGame = false);
ItemTooltip& BuildItemTooltip(Object& parent);

// A row of at most 14 x 6 that starts hidden: the icon with its buttons, the item's text, and that
// of the item it would replace.
ItemShowdown& BuildLootPanel(Object& parent);

}  // namespace tharn
