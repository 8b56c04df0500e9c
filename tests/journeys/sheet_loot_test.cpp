// Loot taken in hand on the results screen, against the real server.
#include <gmock/gmock.h>

#include <algorithm>

#include "game/battle_ui/end_stage_screen.h"
#include "game/data/reward_records.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/show_player.h"
#include "support/game/party.h"
#include "support/game/results_walk.h"
#include "support/game/staged_fight.h"
#include "support/seeding.h"

namespace tharn {
namespace {

using testing::UnorderedElementsAre;

// Journeys through the loot panel of the results screen: loots are seeded as items in the server's
// database, put into the player's rewards, and reached by winning a battle. The checks run inside
// the callback that WalkResults calls with a panel's name, and they return at once unless that
// name is "Loot". Because a walk that skipped the panel would run no checks, the callback sets a
// flag that is tested after the walk.
TEST(SheetLoot, EachLootIsEquippedOrSoldAloneAndThePanelServesTheNext) {
  Party party;
  Gamer& player = NewFighter(party, "Ada");
  server::Database& db = party.Storage();
  const int id = player.User().id;
  const Item helm = seed::Equipment(db, id, "helm", 30);
  const Item boots = seed::Equipment(db, id, "boots", 30);
  const Item gloves = seed::Equipment(db, id, "gloves", 30);
  ChangeRewards(player, [&](UserRewards& rewards) { rewards.loots = {helm, boots, gloves}; });
  TapIntoBattle(player, "survivor");
  DecideBattle(player, true);

  const EndStageScreen& screen = *player.Find<EndStageScreen>(Search::All);
  // A dying icon is passed over, so a loot counts as gone once its icon is on the way out.
  const auto lootIds = [&] {
    std::vector<int> ids;
    for (const Ref<ItemIcon>& icon : screen.itemShowdownZone->FindAllInChildren<ItemIcon>()) {
      if (!icon->IsDying()) ids.push_back(icon->item.id);
    }
    return ids;
  };
  // Searches anew at each call, so it works on the icons that the zone holds now. It returns a
  // reference and therefore throws when nothing matches.
  const auto loot = [&](const Item& item) -> ItemIcon& {
    for (const Ref<ItemIcon>& icon : screen.itemShowdownZone->FindAllInChildren<ItemIcon>()) {
      if (icon->item.id == item.id) return *icon;
    }
    throw DriverError("no such loot");
  };
  const Texts& texts = *player.Do([] { return &Texts::Instance(); });
  bool visited = false;

  WalkResults(player, [&](const std::string& panel) {
    if (panel != "Loot") return;
    visited = true;
    EXPECT_TRUE(screen.sellAll->IsActive());
    EXPECT_TRUE(player.Sees(texts.inspectLoot));
    // itemId tells whose card is up, so the tap on Equip cannot act on another loot.
    player.Hover(loot(helm)).WaitUntil([&] { return screen.itemShowdown->itemId == helm.id; });
    player.Tap(Target(texts.equip).In("Choices"));
    // The wait ends on the account's data; the further 0.3 seconds let the screen follow before
    // its icons are counted.
    player.WaitUntil([&] { return player.User().equippedItems.size() == 1; }).Wait(0.3f);
    EXPECT_EQ(player.User().equippedItems[0].id, helm.id);
    EXPECT_THAT(lootIds(), UnorderedElementsAre(boots.id, gloves.id));
    EXPECT_FALSE(screen.itemShowdown->IsActive());
    // Three loots less the helm leave two, enough to keep the button for selling them together.
    EXPECT_TRUE(screen.itemShowdown->itemIcon && screen.sellAll->IsActive());

    // The panel's own icon was kept, and shows the next loot.
    player.Hover(loot(boots)).WaitUntil([&] { return screen.itemShowdown->IsActive(); });
    EXPECT_EQ(screen.itemShowdown->itemIcon->item.id, boots.id);
    player.Tap(Target(texts.sell).In("Choices"));
    player.WaitUntil([&] { return lootIds().size() == 1; }).Wait(0.3f);
    EXPECT_THAT(lootIds(), UnorderedElementsAre(gloves.id));
    // One is left, and a button for it alone says too much.
    EXPECT_FALSE(screen.sellAll->IsActive());
    // The tray stays for as long as one loot is in it.
    EXPECT_TRUE(screen.lootTray->IsActive());
    EXPECT_TRUE(screen.showPlayer->helmet->HasItem());

    // With nothing left to point at, the hint goes.
    player.Hover(loot(gloves)).WaitUntil([&] { return screen.itemShowdown->IsActive(); });
    player.Tap(Target(texts.sell).In("Choices"));
    player.WaitUntil([&] { return lootIds().empty(); }).Wait(0.3f);
    EXPECT_FALSE(player.Sees(texts.inspectLoot));
    // and so does the tray, which would be left as a bare strip under the bar.
    EXPECT_FALSE(screen.lootTray->IsActive());
  });
  EXPECT_TRUE(visited);
  // The helm is worn and the boots and gloves are sold, so nothing may be left over in the bag.
  EXPECT_TRUE(player.User().inventoryItems.empty());
}

// A whole run brings more loot than one row of the tray shows: a player scrolls to what lies below,
// and every loot can be brought into view.
TEST(SheetLoot, LootFarDownAFullTrayIsScrolledToAndWorn) {
  Party party;
  Gamer& player = NewFighter(party, "Ada");
  server::Database& db = party.Storage();
  const int id = player.User().id;
  // The worn helm is worth 40 against 30 for the ten looted ones, so none of them is an
  // improvement. The boots, worth 10, come last, where the tray has to be scrolled.
  seed::Wear(db, id, seed::Equipment(db, id, "helm", 40));
  std::vector<Item> loots;
  for (int helm = 0; helm < 10; ++helm) loots.push_back(seed::Equipment(db, id, "helm", 30));
  const Item boots = loots.emplace_back(seed::Equipment(db, id, "boots", 10));
  player.Refresh();
  ChangeRewards(player, [&](UserRewards& rewards) { rewards.loots = loots; });
  TapIntoBattle(player, "survivor");
  DecideBattle(player, true);

  const EndStageScreen& screen = *player.Find<EndStageScreen>(Search::All);
  bool visited = false;
  WalkResults(player, [&](const std::string& panel) {
    if (panel != "Loot") return;
    visited = true;
    const std::vector<Ref<ItemIcon>> icons = screen.itemShowdownZone->FindAllInChildren<ItemIcon>();
    // Eleven icons are expected. The assertion guards back() below against an empty list; if it
    // fails it leaves this callback, not the whole test.
    ASSERT_EQ(icons.size(), loots.size());
    // Shows that the last loot really starts out of reach, without which the scrolling would prove
    // nothing.
    EXPECT_FALSE(player.CanTap(icons.back()));
    WearBetterLoot(player);
    EXPECT_TRUE(std::ranges::any_of(player.User().equippedItems,
                                    [&](const Item& item) { return item.id == boots.id; }));
    // The icons are fetched again because wearing loot has changed the tray since the first list
    // was made.
    for (const Ref<ItemIcon>& icon : screen.itemShowdownZone->FindAllInChildren<ItemIcon>()) {
      if (icon->IsDying()) continue;
      player.ScrollTo(icon).Hover(icon).WaitUntil(
          [&] { return screen.itemShowdown->itemId == icon->item.id; });
    }
  });
  EXPECT_TRUE(visited);
}

}  // namespace
}  // namespace tharn
