// The icons of skills, items, pets and enemies. Each is a box of 1 x 1 units: to have them larger,
// scale the row, grid or slot that they go into.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

class SkillSlot;

Template SkillIconTemplate();
// A local Skill in a box of its own. Name it, and start its CreateIcon.
Template SkillTileTemplate();
// An empty socket, scaled to `size`.
SkillSlot& BuildSkillSlot(Object& parent, int slot, float size = 1);
Template ModIconTemplate();

// Shows an item or a pet.
Template ItemIconTemplate();
// Lighter ones for the sheet, which draws a page of them at once.
Template SheetItemTemplate();
Template SheetPetTemplate();
// A card of the market: the ItemIcon with the item's name, its stats and a buy button.
Template ListingTemplate();

Template DraftChoiceIconTemplate();
Template EnemyIconTemplate();
Template TharnRowTemplate();

}  // namespace tharn
