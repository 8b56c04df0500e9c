/*
 * Tints the images of scene objects and turns key codes into text for the player.
 */
#include "game/assets/tools_looks.h"

#include "engine/render/image.h"
#include "game/data/tools.h"

namespace tharn::Tools {

Color OrWhite(Color color) {
  // Opaque black (0, 0, 0, 1) sums to 1 and stays black; only channels all below about 0.00001
  // give white.
  const Color squared = color * color;
  return squared.r + squared.g + squared.b + squared.a < 1e-10f ? kWhite : color;
}

void color(Object& elem, Color color, bool children) {
  for (const Ref<Image>& image :
       children ? elem.FindAllInChildren<Image>() : std::vector{elem.Get<Image>()}) {
    if (!image) continue;
    const Ref<Object> parent = image->Self().Parent();
    if (!parent || parent->name != "Lock") image->color = OrWhite(color);
  }
}

std::string ShortcutToText(KeyCode shortcut) { return ShortcutToText(KeyName(shortcut)); }

}  // namespace tharn::Tools
