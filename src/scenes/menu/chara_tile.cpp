/*
 * Gives a recipe that turns an empty object into a card for one skin, with picture, name, skill
 * line and skill icons.
 */
#include "scenes/menu/chara_tile.h"

#include "game/menu/chara_selector.h"
#include "scenes/kit/kit.h"

namespace tharn {

Template CharaSelectorTemplate(float pictureSize) {
  return {"CharaSelector", [pictureSize](Object& root) {
            using namespace kit;
            auto& tile = root.Add<CharaSelector>();
            tile.button = MakeButton(root, {.style = Style::Card});
            tile.front = Picture(root, {}, {.size = {pictureSize, pictureSize}});
            tile.skinName = Heading(root);
            tile.skill = Note(root);
            Object& skills = Row(root, {.size = Size::Fit, .gap = Space::Tight});
            // Four icons and the three gaps between them are as wide as the picture: for 2.5, (2.5
            // - 0.3) / 4 = 0.55 each.
            const float side = (pictureSize - 3 * Space::Tight) / 4;
            for (Ref<Image>& icon : tile.skillIcons) {
              icon = Picture(skills, {}, {.size = {side, side}});
            }
          }};
}

}  // namespace tharn
