/*
 * Activates a shop tile in a fresh world for each case, then compares its title and the log lines
 * about missing texts with the expected ones.
 */
#include "game/sheet/item_in_shop.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "engine/text/label.h"
#include "support/test_world.h"

namespace tharn {
namespace {

using testing::ElementsAreArray;

// Offers come from the price list, which may name one that the texts do not know yet.
TEST(ShopOfferTexts, AnOfferWithoutTextsShowsItsOwnNameAndSaysWhatIsMissing) {
  const struct {
    const char* itemName;
    const char* title;
    std::vector<std::string> logged;
  } cases[] = {
      {"Feed", "Pet Meal", {}},
      {"Glacius", "Glacius Tier 3", {}},
      {"Character Slot",
       "Character Slot",
       {"Item Character Slot not found in texts.shopDescription"}},
      {"Golden Goose",
       "Golden Goose",
       {"Item Golden Goose not found in texts.shopTitle",
        "Item Golden Goose not found in texts.shopDescription"}},
  };
  for (const auto& [itemName, title, logged] : cases) {
    SCOPED_TRACE(itemName);
    TestWorld world;
    const World::Scope scope(world);
    Object& tile = world.NewObject("Offer");
    // Kept inactive while it gets its name and label, so that both are in place when the offer
    // wakes up.
    tile.SetActive(false);
    auto& offer = tile.Add<ItemInShop>();
    offer.itemName = itemName;
    offer.title = tile.AddChild("Title").Add<Label>();

    std::vector<std::string> lines;
    // Has to be listening before the tile is activated, or the lines logged on waking would be
    // lost. Other log lines are dropped, as they have no bearing on the texts.
    const Log::Listener listener([&](Log::Level, std::string_view line) {
      if (line.find("not found") != std::string_view::npos) lines.emplace_back(line);
    });
    tile.SetActive(true);
    world.Run(0.1f);
    EXPECT_EQ(offer.title->text, title);
    // Order counts too: the missing title is reported before the missing description.
    EXPECT_THAT(lines, ElementsAreArray(logged));
  }
}

}  // namespace
}  // namespace tharn
