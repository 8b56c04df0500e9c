// The shop and the skins page, which share their tiles.
#include "base/lists.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/menu/on_click.h"
#include "game/menu/page_shop.h"
#include "game/menu/skin_item.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/item_tooltip.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"
#include "scenes/sheet/cards.h"

namespace tharn {
namespace {

using namespace kit;

constexpr Vec2 kOfferTile{4.85f, 2.3f};
constexpr Vec2 kSkinTile{3.66f, 3.53f};
constexpr Extent kPriceButton{kFill, 0.66f};
constexpr float kTileGap = 0.16f;

// The dearer, the rarer: a step of Cst::MASTERY_COLOR.
int RarityOf(int goldPrice) {
  constexpr int kFrom[] = {1, 10'000, 20'000, 100'000};
  return 1 + std::ranges::count_if(kFrom, [&](int price) { return goldPrice >= price; });
}

const Sprite* PictureOf(std::string_view itemName) {
  if (itemName == "Skin Token") return SpriteNamed("icon/token");
  if (itemName == "Extra Pet Slot") return SpriteNamed("icon/pets");
  const SkinLoader& pictures = SkinLoader::Instance();
  return Contains(Cst::BOSSES, itemName) ? pictures.Front(itemName)
                                         : pictures.NamedPicture(itemName);
}

Object& AddTile(Object& parent, std::string_view name, Flow flow, Vec2 size) {
  Object& tile = parent.AddChild(std::string(name));
  MakeBox(tile, flow,
          {.size = Extent{size.x, size.y},
           .surface = Surface::Card,
           .padding = Space::Normal,
           .gap = flow == Flow::Row ? Space::Normal : Space::Hair,
           .align = Anchor::Center});
  LightUpOnHover(tile);
  return tile;
}

// The picture, in a light of its rarity's colour.
Object& AddShowcase(Object& tile, const Sprite* picture, int rarity, Extent size) {
  Object& showcase = Stack(tile, {.name = "Showcase", .size = size});
  Picture(showcase, "kit/glow",
          {.pin = {Anchor::Cover, {0.15f, 0.15f}},
           .color = Cst::MASTERY_COLOR_RGBA[rarity].WithAlpha(0.45f)});
  Picture(showcase, {}, {.size = Size::Full}).sprite = picture;
  return showcase;
}

OnClick& AddPriceButton(Object& parent) {
  return Button<OnClick>(
      parent, {.action = "BuyItemWithGold", .name = "Buy", .size = kPriceButton, .gold = true});
}

// In a row the picture is beside the words, in a column above them.
void AddOffer(Object& parent, const Cst::ShopEntry& entry, ItemTooltip& tooltip, Flow flow) {
  const bool isRow = flow == Flow::Row;
  Object& tile = AddTile(parent, entry.itemName, flow, isRow ? kOfferTile : kSkinTile);
  auto& offer = tile.Add<ItemInShop>();
  const bool isPet = Contains(Cst::BOSSES, entry.itemName);
  offer.itemName = entry.itemName;
  offer.itemType = isPet || entry.itemName == "Extra Pet Slot" ? "Permanent" : "One time use";
  offer.goldPrice = entry.goldPrice;
  offer.amount = entry.amount;
  offer.rarity = RarityOf(entry.goldPrice);
  offer.itemTooltip = tooltip;

  Object& showcase = AddShowcase(tile, PictureOf(entry.itemName), offer.rarity,
                                 isRow ? Extent{1.6f, 1.6f} : Size::Full);
  offer.innerText =
      Text(showcase, {}, {.pin = Anchor::BottomRight, .bold = true, .outlined = true});

  Object& words = isRow ? Column(tile, {.size = Size::Wide, .gap = Space::Hair}) : tile;
  offer.title = Heading(words, {}, {.em = 0.35f});
  if (isRow) {
    Note(words, [type = offer.itemType](const Texts& texts) { return texts.shopTypes[type]; });
    Spacer(words, Space::Hair);
  }
  offer.buttonGold = AddPriceButton(words);
}

void AddSkin(Object& parent, const Cst::SkinEntry& entry, ItemTooltip& tooltip) {
  Object& tile = AddTile(parent, entry.skinName, Flow::Column, kSkinTile);
  auto& skin = tile.Add<SkinItem>();
  skin.entry = entry;
  skin.rarity = RarityOf(entry.goldPrice);
  skin.itemTooltip = tooltip;

  const SkinLoader& pictures = SkinLoader::Instance();
  AddShowcase(
      tile,
      entry.type == "Aura" ? pictures.Front(entry.skinName) : pictures.SheetPicture(entry.skinName),
      skin.rarity, Size::Full);
  skin.title = Heading(tile, {}, {.em = 0.35f});
  skin.bonus = Note(tile);
  Object& buttons = Row(tile, {.gap = Space::Tight});
  skin.buttonSelect = Button<OnClick>(
      buttons, {.action = "SelectSkin", .size = kPriceButton, .style = Style::Primary});
  skin.buttonGold = AddPriceButton(buttons);
  skin.buttonToken = Button<OnClick>(buttons, {.text = "1",
                                               .icon = "icon/token",
                                               .action = "BuySkin",
                                               .variation2 = "token",
                                               .size = Extent{1.1f, kPriceButton.height}});
}

}  // namespace

void BuildShopPage(Pages& pages) {
  auto& page = AddPage<Page_Shop>(pages, "Shop");
  const auto [header, body] = AddPageFrame(page, "icon/shop", &Texts::shop, kFit);
  AddPurse(header, "kit/coin", &UserData::gold);
  ItemTooltip& tooltip = BuildItemTooltip(page.Self());

  Object& offers = Grid(body, {.name = "Offers", .gap = kTileGap, .columns = 3});
  for (const Cst::ShopEntry& entry : Cst::SHOP_ENTRIES) AddOffer(offers, entry, tooltip, Flow::Row);
  Object& auras = Column(body, {.name = "Auras", .gap = kTileGap});
  for (const Cst::SkinEntry& entry : Cst::SKIN_ENTRIES) {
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
  AddOffer(tiles, *Prices::FindShopEntry("Skin Token"), tooltip, Flow::Column);
}

}  // namespace tharn
