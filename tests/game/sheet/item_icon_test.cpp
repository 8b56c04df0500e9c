/*
 * Dresses one icon in a table of items in turn and checks the sprite of its background and how far
 * that sprite is dimmed. The same icon serves every row, so a plate left over from the row before
 * would show up as a mismatch.
 */
#include "game/sheet/item_icon.h"

#include <gmock/gmock.h>

#include "base/record.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "scenes/sheet/icons.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class ItemIconPlate : public WorldTest {
 protected:
  ItemIcon& icon = Instantiate<ItemIcon>(ItemIconTemplate());
};

TEST_F(ItemIconPlate, FollowsTheKindOfItem) {
  struct Case {
    Item item;
    const char* plate;  // null: none
    float brightness;
  };
  const Case cases[] = {
      {{.slot = "helm"}, "plate/bgNeutral", 1},
      {{.slot = "helm", .set_name = "Minos"}, "plate/bgWhite", 0.7f},
      {{.slot = "helm", .set_name = "Luci"}, "plate/bgRed", 1},
      {{.slot = "helm", .set_name = "Unheard"}, "plate/bgNeutral", 0.8f},
      {{.slot = "artifact", .name = "Eye"}, "plate/bgGold", 0.9f},
      {{.slot = "ring", .name = "Halo"}, "plate/bgUnique", 1},
      {{.slot = "Mastery Reset Scroll", .special = true}, nullptr, 1},
      {{.slot = "Feed", .level = 3, .special = true}, nullptr, 1},
  };
  for (const Case& c : cases) {
    icon.item = c.item;
    // Set after the copy, which would otherwise put back the table's unset id.
    icon.item.id = 5;
    icon.OutputIcon();
    const std::string what = ToJson(icon.item, Defaults::Omit);
    EXPECT_EQ(icon.bg->sprite, c.plate ? SpriteNamed(c.plate) : nullptr) << what;
    // Dimming is meant for the colour alone, so alpha goes back to 1: a brightness of 0.7 expects
    // an opaque light grey.
    if (c.plate) EXPECT_EQ(icon.bg->color, (kWhite * c.brightness).WithAlpha(1)) << what;
  }
}

}  // namespace
}  // namespace tharn
