// Skins bought with gold and chosen on the skins page.
#include <gmock/gmock.h>

#include "support/game/community.h"

namespace tharn {
namespace {

TEST(Skins, ABoughtSkinCostsItsGoldAndIsThenWornFromItsPage) {
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
  seed::Gold(party.Storage(), player.User().main_id, 6000);
  OpenPage(player.Refresh(), "Skins").WaitFor("6,000");

  player.Tap(Target("5,000").In("Uruk")).WaitFor("Buy Uruk for 5,000 gold ?").Tap("Confirm");
  // Like every purchase of the shop, it leads to the sheet.
  player.WaitUntil([&] { return player.User().gold == 1000; }).WaitFor("1,000");
  const Target wear = Target("Select").In("Uruk");
  OpenPage(player, "Skins").WaitToTap(wear).Tap(wear).WaitUntil([&] {
    return player.User().skin == "Uruk";
  });
  player.WaitUntil([&] { return !Target("Selected").In("Uruk").Matches().empty(); });
  // The skin worn before can be chosen again.
  EXPECT_TRUE(player.CanTap(Target("Select").In("Diana")));
}

}  // namespace
}  // namespace tharn
