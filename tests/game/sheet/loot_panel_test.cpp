#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/sheet/item_showdown.h"
#include "scenes/kit/containers.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/sheet.h"
#include "support/world_test.h"

namespace tharn {
namespace {

class LootPanel : public WorldTest {
 protected:
  LootPanel() {
    LoginManager::Instance()->user = account;
    AddSheetTemplates(world);
    world.Make([&](Object& root) { panel = BuildLootPanel(kit::PageCanvas(root, "Page")); });
  }

  static Item Artifact(int level) {
    return {.id = 7, .slot = "artifact", .name = "Eternal Hourglass", .level = level};
  }

  std::shared_ptr<UserData> account = std::make_shared<UserData>();
  Ref<ItemShowdown> panel;
};

// An artifact is never sold from here, and one that raises the worn artifact needs no button.
TEST_F(LootPanel, OffersOnlyWhatCanBeDoneWithTheLoot) {
  account->equippedItems.push_back(Artifact(1));
  const struct {
    Item item;
    bool shown, sold;
  } loots[] = {
      {{.id = 5, .slot = "helm"}, true, true},
      {Artifact(1), true, false},
      {Artifact(2), false, false},
      {{.id = 6, .slot = "helm", .equipped = 1}, false, false},
  };
  for (const auto& loot : loots) {
    SCOPED_TRACE(loot.item.slot + ToText(loot.item.level));
    panel->Output(loot.item, false);
    for (const Ref<OnClick>& button : {panel->equip, panel->sell, panel->equipSell}) {
      EXPECT_EQ(button->IsActive(), loot.shown);
    }
    if (!loot.shown) continue;
    EXPECT_TRUE(panel->equip->isEnabled);
    EXPECT_EQ(panel->sell->isEnabled, loot.sold);
    EXPECT_EQ(panel->equipSell->isEnabled, loot.sold);
  }
}

// The reason line tells what the finder's better loots did, and where a sold artifact went.
TEST_F(LootPanel, TheReasonLineSaysWhyAndWhereTheLootIs) {
  const Texts& texts = Texts::Instance();
  Item sold = Artifact(1);
  sold.deleted = true;
  Item lucky = sold;
  lucky.MF_when_looted = 40;
  const struct {
    Item item;
    std::string reason;
  } loots[] = {
      {{.id = 5, .slot = "helm"}, ""},
      {{.id = 5, .slot = "helm", .MF_when_looted = 40}, "40% [Better loots] when looted"},
      {sold, "\n" + texts.checkSoldTab},
      {lucky, Fill(texts.mfWhenLooted, 40) + "\n" + texts.checkSoldTab},
  };
  for (const auto& loot : loots) {
    panel->Output(loot.item, false);
    EXPECT_EQ(panel->reasonText->text, loot.reason);
  }
}

// The better the loot, the grander its reveal; a poor one has none.
TEST_F(LootPanel, TheRevealGrowsWithTheGearPower) {
  const struct {
    int gearPower;
    const char* reveal;  // empty: none
  } loots[] = {{10, ""},
               {11, "ItemLootAnim1"},
               {49, "ItemLootAnim1"},
               {50, "ItemLootAnim2"},
               {499, "ItemLootAnim3"},
               {500, "ItemLootAnim4"}};
  for (const auto& loot : loots) {
    SCOPED_TRACE(loot.gearPower);
    panel->Output({.id = 5, .slot = "helm", .gear_power = loot.gearPower}, true);
    world.Step();
    const std::vector<Object*> shown = panel->animSpot->Children();
    ASSERT_EQ(shown.size(), *loot.reveal ? 1u : 0u);
    if (!shown.empty()) EXPECT_EQ(shown[0]->name, loot.reveal);
  }
  // Shown again without its reveal, it does not keep the old one.
  panel->Output({.id = 5, .slot = "helm", .gear_power = 500}, false);
  world.Step();
  EXPECT_TRUE(panel->animSpot->Children().empty());
}

}  // namespace
}  // namespace tharn
