/*
 * Builds the market page: a card of filters beside a scrolling grid of listings, with paging and
 * the player's gold in the header. The page component receives the dropdowns, the price field and
 * the toggles, and also a template from which listings are made.
 */
#include "base/strings.h"
#include "game/data/prices.h"
#include "game/menu/page_market.h"
#include "game/online/market_checks.h"
#include "game/sheet/item_tooltip.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"
#include "scenes/sheet/cards.h"
#include "scenes/sheet/icons.h"

namespace tharn {
namespace {

using namespace kit;

// Nine digits reach at most 999,999,999, which fits a signed 32-bit integer; a tenth could pass
// its limit of 2,147,483,647.
constexpr int kLongestPrice = 9;

void AddFilters(Object& body, Page_Market& page) {
  Object& card = Card(body, {.size = Extent{3.9f, kFill}, .gap = 0.16f});
  Heading(card, &Texts::filters);
  page.slot.dropdown = kit::Dropdown(card, {.name = "Slot filter"});
  page.skillWanted.dropdown = kit::Dropdown(card, {.name = "Skill filter"});
  page.set.dropdown = kit::Dropdown(card, {.name = "Set filter"});
  page.maxPriceInput = kit::TextField(
      card,
      {.placeholder = &Texts::maxPrice, .name = "Price filter", .characterLimit = kLongestPrice});

  Object& toggles = Column(card, {.gap = 0, .align = Anchor::TopLeft});
  page.namedToggle = kit::Toggle(toggles, &Texts::named);
  page.instancesToggle =
      kit::Toggle(toggles, [](const Texts& texts) { return "+" + texts.instances; });

  Spacer(card);
  // How items get here. The sheet tells the rest, about prices, to those who sell.
  const auto hint = [](const Texts& texts) {
    // Only the first line of the explanation is used, so translations must keep the hint, with its
    // place for the minimum power, before the first line break.
    return Fill(Split(texts.marketExplained, '\n').front(), Cst::MARKET_MIN_POWER);
  };
  Paragraph(card, hint, {.color = Palette::Muted, .em = Type::Note});
}

}  // namespace

void BuildMarketPage(Pages& pages) {
  auto& page = AddPage<Page_Market>(pages, "Market");
  const auto [header, body] = AddPageFrame(page, "icon/market", &Texts::market);
  AddPaging(header, page, "ChangeMarketPage");
  AddPurse(header, "kit/coin", &UserData::gold);
  AddFilters(body, page);

  page.itemListDiv =
      Scroll(body, {.name = "Listings", .surface = Surface::Inset, .gap = 0.12f, .columns = 3},
             Flow::Grid);
  page.itemIconAHPrefab = ListingTemplate();
  // Attached to the frame, since the list itself is the content that scrolls.
  page.notice = AddNotice(FrameOf(*page.itemListDiv), "icon/market");
  page.itemTooltip = BuildItemTooltip(page.Self());
  page.itemTooltip2 = BuildItemTooltip(page.Self());

  // Hangs under the hub rather than the page, so hiding the page does not switch it off.
  pages.Self().AddChild("MarketChecks").Add<MarketChecks>();
}

}  // namespace tharn
