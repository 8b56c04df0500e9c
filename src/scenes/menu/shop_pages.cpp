// The shop and the skins page, which share their tiles.
#include "game/menu/page_shop.h"
#include "game/sheet/item_tooltip.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"
#include "scenes/menu/shop_tiles.h"
#include "scenes/sheet/cards.h"

namespace tharn {
namespace {

using namespace kit;

// Fills the shop and the skins page from the tables in Cst. Both start with a page frame that
// shrinks to its content, add purses to the header and one tooltip for the whole page, and then
// hand table entries to AddOffer and AddSkin, which build the tiles and link them to that tooltip.
constexpr float kTileGap = 0.16f;

}  // namespace

void BuildShopPage(Pages& pages) {
  auto& page = AddPage<Page_Shop>(pages, "Shop");
  const auto [header, body] = AddPageFrame(page, "icon/shop", &Texts::shop, kFit);
  AddPurse(header, "kit/coin", &UserData::gold);
  ItemTooltip& tooltip = BuildItemTooltip(page.Self());

  Object& offers = Grid(body, {.name = "Offers", .gap = kTileGap, .columns = 3});
  for (const Cst::ShopEntry& entry : Cst::SHOP_ENTRIES)
    AddOffer(offers, entry, tooltip, TileShape::Row);
  Object& auras = Column(body, {.name = "Auras", .gap = kTileGap});
  for (const Cst::SkinEntry& entry : Cst::SKIN_ENTRIES) {
    // Auras are sold here as well; the skins page lists the entries without this filter.
    if (entry.type == "Aura") AddSkin(auras, entry, tooltip);
  }
}

void BuildSkinsPage(Pages& pages) {
  auto& page = AddPage<Page_Skins>(pages, "Skins");
  const auto [header, body] = AddPageFrame(page, "icon/skins", &Texts::skins, kFit);
  AddPurse(header, "icon/token", &UserData::skin_tokens);
  AddPurse(header, "kit/coin", &UserData::gold);
  ItemTooltip& tooltip = BuildItemTooltip(page.Self());

  Object& tiles = Grid(body, {.name = "Tiles", .gap = kTileGap, .columns = 5});
  for (const Cst::SkinEntry& entry : Cst::SKIN_ENTRIES) AddSkin(tiles, entry, tooltip);
  // The entry is dereferenced at once, so the shop table must hold "Skin Token".
  AddOffer(tiles, *Prices::FindShopEntry("Skin Token"), tooltip, TileShape::Column);
}

}  // namespace tharn
