// The shop, the skins and the market.
#include <gmock/gmock.h>

#include "base/log.h"
#include "engine/audio/sound_source.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"
#include "game/assets/sound_channels.h"
#include "game/assets/sound_manager.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_market.h"
#include "game/menu/skin_item.h"
#include "game/online/market_checks.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/show_player.h"
#include "support/game/community.h"

namespace tharn {
namespace {

// Plays the shop, skins and market pages through simulated players and checks what they show, what
// they send and what they leave on the account. Tests built on the Trade fixture share its one
// party and player; the plain tests build a Party of their own, because they set up the device in
// its prepare step. A test opens a page, acts on controls by name, waits for a visible result or a
// recorded request, and then reads scene components, User() or player.web. Listings counts the
// item icons in the scene, which stand for the market's rows once that page is open.
size_t Listings() { return FindAllInScene<ItemIcon>().size(); }

struct Trade : testing::Test {
  Gamer& WithGold(int gold) {
    // Gold goes straight into the party's storage, so the player's own copy only learns of it
    // through the Refresh below. That returns the same player, ready to be passed to OpenPage.
    seed::Gold(party.Storage(), player.User().main_id, gold);
    return player.Refresh();
  }
  std::string Searched(const char* field) {
    // Reads the latest search only, and needs at least one to have been sent, so the market page
    // must have been opened first.
    return player.web.SentTo("market_list").back().Field(field);
  }

  // Has to stay above player, which is a reference obtained from it during construction.
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
};

TEST_F(Trade, ShopSellsWhatThePlayerCanAfford) {
  // 5,000 is exactly the price of the scroll bought below, so the purchase goes through and leaves
  // 0.
  OpenPage(WithGold(5000), "Shop");
  EXPECT_TRUE(player.Sees("100,000"));
  EXPECT_FALSE(player.CanTap(Target("Buy").In("Glacius")));
  // The tile is found by one name, while the question before the purchase calls the same goods
  // Upgrade Reset.
  player.Tap(Target("Buy").In("Mastery Reset Scroll"))
      .WaitFor("Buy Upgrade Reset for 5,000 gold ?");
  // Gold and inventory are read only once a ShowPlayer is in the scene, which marks the end of the
  // purchase.
  player.Tap("Confirm").WaitUntil([&] { return bool(player.Find<ShowPlayer>()); });
  EXPECT_EQ(player.User().gold, 0);
  EXPECT_EQ(player.User().inventoryItems.size(), 1u);

  EXPECT_TRUE(OpenPage(player, "Shop").Sees("Extra Pet Slot"));
  // The slot count is changed in the player's copy while the shop is open, so the test goes by way
  // of Skins to have the shop opened afresh with 4 slots.
  player.User().pet_slots = 4;
  EXPECT_FALSE(OpenPage(OpenPage(player, "Skins"), "Shop").Sees("Extra Pet Slot"));
}

// The dearest offers are titled in the orange of their rarity's text colour.
TEST_F(Trade, AnOffersTitleTakesItsRaritysColour) {
  OpenPage(WithGold(5000), "Shop").Hover(Target("Glacius")).Wait(0.2f);
  const ItemTooltip& tooltip = *FindAllInScene<ItemTooltip>().at(0);
  // Stops the test here if there is no gradient, since the next line dereferences it.
  ASSERT_TRUE(tooltip.IsActive() && tooltip.title->gradient);
  EXPECT_EQ(tooltip.title->gradient->topRight, Color::Hex(0xFF7100));
}

// A pet on sale shows its first level under a heading of its own, and what sets it apart.
TEST_F(Trade, APetOnSaleShowsItsFirstLevelApart) {
  OpenPage(WithGold(5000), "Shop").Hover(Target("Glacius")).Wait(0.2f);
  const ItemTooltip& tooltip = *FindAllInScene<ItemTooltip>().at(0);
  ASSERT_TRUE(tooltip.IsActive());
  const Texts& texts = Texts::Instance();
  const std::string& description = tooltip.stats->text;
  EXPECT_THAT(description, testing::HasSubstr("<color=#00FFFF>" + texts.level +
                                              " 1 :</color>\n\n<color=orange>"));
  // Matching the end of the text makes the green line the last thing in the description, with
  // nothing after it.
  EXPECT_THAT(description,
              testing::EndsWith("\n\n<color=green>" + texts.glaciusTouch + "</color>"));
}

TEST_F(Trade, BoughtAuraIsWornAndCanBeHidden) {
  // Looked for before the purchase as well, so that finding the option at the end shows that it
  // has appeared since.
  EXPECT_FALSE(OpenPage(WithGold(500'000), "Options").Sees("Hide aura for you :"));
  OpenPage(player, "Shop").Tap(Target("Buy").In("Aura of Light"));
  player.WaitFor("Buy Aura of Light for 500,000 gold ?").Tap("Confirm").Wait(0.5f);
  // Buying and wearing are separate steps: the shop is opened again to select the aura, and only
  // then is User().aura compared.
  OpenPage(player, "Shop").Tap("Select").WaitFor("Selected");
  EXPECT_EQ(player.User().aura, "Aura of Light");
  EXPECT_TRUE(OpenPage(player, "Options").Sees("Hide aura for you :"));
}

// A tile tells its bonus only when it has one; the free skins have no price at all.
TEST_F(Trade, ASkinTileTellsItsBonusOnlyWhenItHasOne) {
  const Texts& texts = Texts::Instance();
  // Hovers a tile and returns its tooltip's title and description as copies, so a later hover
  // cannot change them. Each call also checks that the tile is marked Permanent, and names the
  // tile if it is not.
  const auto hovered = [&](const char* tile) {
    player.Hover(Target(tile)).Wait(0.2f);
    const ItemTooltip& tooltip = *FindAllInScene<ItemTooltip>().at(0);
    EXPECT_EQ(tooltip.total->text, texts.shopTypes["Permanent"]) << tile;
    return std::pair(tooltip.title->text, tooltip.stats->text);
  };
  OpenPage(player, "Skins");
  EXPECT_EQ(hovered("Aura of Light"),
            std::pair(texts.skinTitle["Aura of Light"], texts.skinDescription.Get("Aura of Light") +
                                                            "\n\n<color=green>+10% " + texts.total +
                                                            " " + texts.health + "</color>"));
  // Compares the whole description, so any bonus line added after Talos's own text would fail
  // here.
  EXPECT_EQ(hovered("Talos"),
            std::pair(texts.skinTitle["Talos"], texts.skinDescription.Get("Talos")));
  // Counts the tiles without a gold price, because the loop alone would also pass if it met none
  // of them.
  int free = 0;
  for (const Ref<SkinItem>& tile : FindAllInScene<SkinItem>()) {
    if (tile->entry.goldPrice > 0) continue;
    ++free;
    EXPECT_FALSE(tile->buttonGold->IsActive()) << tile->Name();
  }
  EXPECT_EQ(free, 2);
}

TEST_F(Trade, TokenBuysASkinButNoAura) {
  OpenPage(player, "Skins");
  EXPECT_FALSE(player.CanTap(Target("BuySkin").In("Aura of Light")));
  EXPECT_TRUE(player.CanTap(Target("Select").In("Alaric")));
  // No tokens are seeded here, so the purchase is paid from what a new player starts with.
  player.Tap(Target("BuySkin").In("Talos")).WaitFor("Buy Talos for 1 Token ?").Tap("Confirm");
  const Target select = Target("Select").In("Talos");
  // The tap on Select counts as done only when User().skin has changed, not when the button has
  // reacted.
  player.WaitToTap(select).Tap(select).WaitUntil([&] { return player.User().skin == "Talos"; });
  EXPECT_FALSE(player.CanTap("BuySkin"));
}

TEST_F(Trade, MarketIsPagedScrolledAndFiltered) {
  // One listing more than the 30 a page holds, so the second page has exactly one.
  StockMarket(party, party.NewPlayer("Brannoch"), 31);
  OpenPage(player, "Market").WaitFor("Page 1");
  EXPECT_EQ(Listings(), 30u);
  const ScrollView& view = *player.Find<Page_Market>()->itemListDiv->FindInParents<ScrollView>();
  const std::vector<Ref<Object>> listings = Target("Listing").Matches();
  // Dragging the seventh row to where the first one stood pulls the list upwards, which shows as a
  // growing offset.
  player.DragBetween(listings.at(6)->Position().XY(), listings.at(0)->Position().XY()).Wait(0.5f);
  const float dragged = view.Offset();
  EXPECT_GT(dragged, 1);
  player.Wheel("Listing", -3).Wait(0.5f);
  // Measured from where the drag ended, so the wheel has to move the list further on its own.
  EXPECT_GT(view.Offset(), dragged + 1);
  player.Tap("Next page").WaitFor("Page 2");
  EXPECT_EQ(Listings(), 1u);
  player.Tap("Previous page").WaitFor("Page 1");

  player.Choose("Slot filter", "Boots").WaitUntil([] { return Listings() == 8; });
  // The skill is chosen by its label but sent as its key, arcticMist, and a typed price of -4 is
  // sent as 0.
  player.Choose("Skill filter", "Arctic Mist").Type("Price filter", "-4").Press(KeyCode::Return);
  EXPECT_EQ(Searched("skillWanted"), "arcticMist");
  EXPECT_EQ(Searched("maxPrice"), "0");

  // Special is tapped before a set is chosen; the search for Medusa still goes out with unique at
  // 0, and Special can no longer be tapped.
  player.Tap("Special").Choose("Set filter", "Medusa").WaitFor("Nothing on sale");
  EXPECT_EQ(Searched("set"), "Medusa");
  EXPECT_EQ(Searched("unique"), "0");
  EXPECT_FALSE(player.CanTap("Special"));
  EXPECT_EQ(Listings(), 0u);
}

// The filters list their choices in the alphabet of the device's language, where an accented
// initial keeps its letter's place or follows it, as that language has it; and each choice still
// searches for its own key.
TEST(MarketFilters, FollowTheDevicesAlphabet) {
  const struct {
    const char* device;
    const char* chosen;  // the game's language, when it is not the device's
    // Points at the filter under test, and further down also decides which control is used and
    // which request field is read.
    Page_Market::Filter Page_Market::* filter;
    // The run may stand anywhere in the list, but without gaps. In the slot case Yuva comes ahead
    // of Çizme and Eldiven although Y sorts after both, so its place is not alphabetical.
    std::vector<std::string> run;  // options that must follow each other
    const char* option;
    const char* sent;
  } cases[] = {
      {"French",
       "",
       &Page_Market::skillWanted,
       {"Drain de vie", "Éclair", "Écrasement", "Entaille"},
       "Éclair",
       "bolt"},
      {"Turkish", "", &Page_Market::slot, {"Yuva", "Çizme", "Eldiven"}, "Çizme", "boots"},
      {"Turkish",
       "",
       &Page_Market::skillWanted,
       {"Hücum", "Işınlanma", "İçe çöküş"},
       "Işınlanma",
       "teleport"},
      {"Turkish",
       "",
       &Page_Market::skillWanted,
       {"Sıçrama saldırısı", "Statik alan", "Şimşek", "Tekme"},
       "Şimşek",
       "bolt"},
      // Turkish words in French order: Ş is an S.
      {"French",
       "turkish",
       &Page_Market::skillWanted,
       {"Şimşek", "Sıçrama saldırısı", "Statik alan", "Tekme"},
       "Statik alan",
       "staticField"},
  };
  for (const auto& [device, chosen, filter, run, option, sent] : cases) {
    Party party({.prepare = [&](World& world) {
      world.Use<Device>().language = device;
      // An empty string stores no preference. With French as the device and turkish stored, the
      // options are Turkish words in French order, which shows that the order comes from the
      // device and not from the game's language.
      if (*chosen) world.Use<Preferences>().SetString("language", chosen);
    }});
    Gamer& player = party.NewPlayer("Isolde");
    OpenPage(player, "Market").Wait(0.5f);
    const std::vector<std::string>& options =
        ((*player.Find<Page_Market>()).*filter).dropdown->options;
    // The search yields an empty range when the run does not occur in one piece, and the message
    // then prints the whole list.
    EXPECT_FALSE(std::ranges::search(options, run).empty())
        << device << ": " << testing::PrintToString(options);
    const Target control =
        filter == &Page_Market::slot ? Target("Slot filter") : Target("Skill filter");
    const char* field = filter == &Page_Market::slot ? "slot" : "skillWanted";
    // Waits for the key rather than the label: choosing Çizme has to send boots in the slot field.
    player.Choose(control, option).WaitUntil([&] {
      return player.web.SentTo("market_list").back().Field(field) == sent;
    });
  }
}

// An answer that does not read changes nothing on the page, not even where it was scrolled to; one
// that never came redraws the listings held before.
TEST_F(Trade, AMarketAnswerThatDoesNotReadLeavesThePageAsItWas) {
  // Declared before the listener, which writes into it by reference and so must be destroyed
  // first. Each line is copied, as the listener is only handed a view.
  std::vector<std::string> log;
  const Log::Listener listener([&](Log::Level, std::string_view line) { log.emplace_back(line); });
  StockMarket(party, party.NewPlayer("Brannoch"), 31);
  OpenPage(player, "Market").WaitFor("Page 1");
  // The log counts the whole answer, 31, although the page shows 30 of them.
  EXPECT_THAT(log, testing::Contains(testing::StartsWith("Got 31 items: {")));
  const ScrollView& view = *player.Find<Page_Market>()->itemListDiv->FindInParents<ScrollView>();
  player.Wheel("Listing", -3).Wait(0.5f);
  const float scrolled = view.Offset();
  ASSERT_GT(scrolled, 1);
  // Kept to tell a redraw from an untouched page. Both show 30 listings, but after a redraw none
  // of these refs holds any more.
  const std::vector<Ref<Object>> rows = Target("Listing").Matches();

  const auto search = [&](const char* slot) {
    // The number of searches is noted first, so that the wait ends on the request made by this
    // choice and not on an earlier one. The half second afterwards leaves time for the answer,
    // which may change nothing that could be waited for.
    const size_t searches = player.web.SentTo("market_list").size();
    player.Choose("Slot filter", slot).WaitUntil([&] {
      return player.web.SentTo("market_list").size() > searches;
    });
    player.Wait(0.5f);
  };
  player.web.Reply("market_list", "<html>");
  search("Boots");
  EXPECT_TRUE(std::ranges::all_of(rows, [](const Ref<Object>& row) { return bool(row); }));
  EXPECT_EQ(Listings(), 30u);
  // Compared exactly: a list rebuilt from the top would have lost the offset that the wheel gave
  // it.
  EXPECT_EQ(view.Offset(), scrolled);
  EXPECT_TRUE(player.Sees("Page 1"));

  player.web.Fail("market_list");
  search("Helm");
  // None of the old rows is left while 30 are still counted, so the page was drawn anew from what
  // it held.
  EXPECT_TRUE(std::ranges::none_of(rows, [](const Ref<Object>& row) { return bool(row); }));
  EXPECT_EQ(Listings(), 30u);
}

TEST_F(Trade, AMarketEmptiedWhileBeingPagedShowsItself) {
  Gamer& seller = party.NewPlayer("Brannoch");
  StockMarket(party, seller, 31);
  OpenPage(player, "Market").WaitToTap("Next page").Tap("Next page").WaitFor("Page 2");
  // Posted on the seller's behalf while the player is on page 2, so the player's page finds out
  // only from the search that turning back makes.
  party.Post(seller, "market_delete_all");
  player.Tap("Previous page").WaitFor("Nothing on sale");
  EXPECT_EQ(Listings(), 0u);
  EXPECT_FALSE(player.Sees("Page ") || player.CanTap("Next page") ||
               player.CanTap("Previous page"));
}

TEST_F(Trade, BoughtListingLeavesTheMarketAndItsSellerIsTold) {
  Gamer& seller = party.NewPlayer("Brannoch");
  // With a single listing the bare button name below can mean only one row, and its sale leaves
  // the market empty.
  StockMarket(party, seller, 1);
  OpenPage(WithGold(50'000), "Market").Tap("BuyItemFromMarket").WaitToTap("Confirm").Tap("Confirm");
  player.WaitFor("Nothing on sale");
  EXPECT_EQ(Listings(), 0u);
  EXPECT_EQ(player.User().inventoryItems.size(), 1u);

  // The seller does nothing here and hears of the sale through its own MarketChecks, hence the
  // longer limit of 31.
  seller.WaitUntil([&] { return seller.Find<MarketChecks>()->itemsToClaim; }, 31);
  EXPECT_TRUE(seller.Find<ShowPlayer>()->newSale->IsShown());
}

// The badge follows every answer, but only sales that were not yet announced are heard; a sheet
// that shows the sold items has them fetched again after every check that finds sales.
TEST_F(Trade, SalesPollAnnouncesNewSalesOnceAndKeepsTheSoldTabFresh) {
  // Runs one sales check with a scripted answer and a chosen tab, and returns the sound, the
  // badge, the claim flag and whether a login request followed.
  const auto check = [&](const std::string& answer, const std::string& tab) {
    player.web.Reply("market_check_sales", answer);
    const size_t checks = player.web.SentTo("market_check_sales").size();
    const size_t refreshes = player.web.SentTo("login").size();
    player.Do([&] {
      // Cleared before the check, so a clip found afterwards was set during it.
      SoundManager::Instance().ui->audioSource->clip = nullptr;
      FindInScene<ShowPlayer>()->currentTab = tab;
    });
    player.WaitUntil([&] { return player.web.SentTo("market_check_sales").size() > checks; }, 31);
    // The wait above ends once the request is sent; this gives the answer time to take effect.
    player.Wait(0.5f);
    const SoundClip* heard =
        player.Do([] { return SoundManager::Instance().ui->audioSource->clip; });
    return std::tuple(heard ? heard->name : "", player.Find<ShowPlayer>()->newSale->IsShown(),
                      player.Find<MarketChecks>()->itemsToClaim,
                      player.web.SentTo("login").size() > refreshes);
  };
  using Seen = std::tuple<std::string, bool, bool, bool>;  // sound, badge, to claim, refreshed
  EXPECT_EQ(check("Items to Claim.", "items"), Seen("loot", true, true, false));
  // The same answer a second time makes no sound, but with the sold tab open it brings a login
  // request, which fetches the items again.
  EXPECT_EQ(check("Items to Claim.", "sold"), Seen("", true, true, true));
  // The badge goes while itemsToClaim stays true, and the next check that finds sales is silent
  // too.
  EXPECT_EQ(check("No items to claim.", "sold"), Seen("", false, true, false));
  EXPECT_EQ(check("Items to Claim.", "items"), Seen("", true, true, false));
  // An answer that is neither of the two known texts leaves the badge and the flag as the check
  // before left them.
  EXPECT_EQ(check("<html>Busy</html>", "items"), Seen("", true, true, false));
}

// Where the device keeps groups of digits apart with no-break spaces, the game shows apostrophes.
TEST(TradeOnADevice, GoldIsGroupedAsTheDeviceDoesAndANewPriceStandsOut) {
  Party party({.prepare = [](World& world) {
    world.Use<Device>().digits = {.separator = "\u00A0", .sizes = {3}};
  }});
  StockMarket(party, party.NewPlayer("Brannoch"), 1);
  Gamer& player = party.NewPlayer("Isolde");
  seed::Gold(party.Storage(), player.User().main_id, 1'234'567);
  EXPECT_TRUE(player.Refresh().Sees("1'234'567"));

  // Passes through the shop so that the market is opened anew each time, and returns copies, since
  // the icon belongs to a page that the next call replaces.
  const auto listing = [&] {
    OpenPage(OpenPage(player, "Shop"), "Market").WaitUntil([] { return Listings() == 1; });
    const ItemIcon& icon = *player.Find<ItemIcon>();
    return std::pair(icon.item.price, icon.buyButton->title->text);
  };
  const auto [price, title] = listing();
  // Below 1,000 the price would have no separator, and the comparison of titles would say nothing
  // about grouping.
  ASSERT_GE(price, 1000);
  EXPECT_EQ(title, WithThousands(price, {.separator = "'"}) + "</color>");
  party.SkipTime(server::kHour);
  const auto [newPrice, newTitle] = listing();
  EXPECT_LT(newPrice, price);
  // The opening colour is what marks a price that has changed: the first title had none ahead of
  // its digits, and after an hour the lower price has it.
  EXPECT_EQ(newTitle, "<color=#00FFF7>" + WithThousands(newPrice, {.separator = "'"}) + "</color>");
}

}  // namespace
}  // namespace tharn
