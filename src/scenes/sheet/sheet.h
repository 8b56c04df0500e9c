// The character sheet and the popups that belong with it.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

class GoldAnim;
class PetUpgradesPopup;
class ShowPlayer;

enum class SheetRole { Own, Draft, Inspect };

// A box of this size, in the units of a canvas: it fills a page of the menu. Scale it to taste.
inline constexpr Vec2 kSheetSize{20.2f, 9.25f};
// The start button's height. It sits on the sheet's bottom edge, where what goes beside the sheet
// can line up with it.
inline constexpr float kStartHeight = 1.14f;
ShowPlayer& BuildSheet(Object& parent, SheetRole role = SheetRole::Own);
// The same, in the middle of a page's canvas.
ShowPlayer& BuildSheetPage(Object& page, SheetRole role = SheetRole::Own);

// An egg that rocks in a halo.
Object& AddHatchingEgg(Object& parent);

// Each brings its own canvas. The popup starts hidden.
PetUpgradesPopup& BuildPetUpgradesPopup(Object& root);
GoldAnim& BuildGoldAnim(Object& root);

// The skill icon, the inspect sheet and the loot animations, which are looked up by name.
void AddSheetTemplates(World& world);

}  // namespace tharn
