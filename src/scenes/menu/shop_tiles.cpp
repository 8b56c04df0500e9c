/*
 * Builds the tiles for shop offers and skins. AddOffer and AddSkin follow the same steps: a card
 * that lights up on hover, a showcase with the picture and a glow in the rarity's colour, then
 * words and buttons. They put an ItemInShop or a SkinItem on the tile, give it the entry's data
 * and link it to the labels, the buttons and the tooltip. AddOffer takes its proportions from a
 * table by TileShape.
 */
#include "scenes/menu/shop_tiles.h"

#include "base/lists.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/menu/on_click.h"
#include "game/menu/skin_item.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/item_tooltip.h"
#include "scenes/kit/kit.h"

namespace tharn {
namespace {

using namespace kit;

constexpr Extent kSkinTile{3.66f, 3.53f};
constexpr Extent kPriceButton{kFill, 0.66f};

// AddOffer casts the TileShape to an index into kOfferLooks, so the rows there must keep the order
// of the enum.
struct OfferLook {
  Flow flow;
  Extent tile, showcase, price;
  float titleEm;
  bool showsKind;
};

// By TileShape.
constexpr OfferLook kOfferLooks[] = {
    {Flow::Row, {4.85f, 2.3f}, {1.6f, 1.6f}, kPriceButton, 0.35f, true},
    {Flow::Column, kSkinTile, Size::Full, kPriceButton, 0.35f, false},
    {Flow::Row, {kFill, 1.3f}, {1, 1}, {kFill, 0.52f}, 0.3f, false},
};

// The dearer, the rarer: a step of Cst::MASTERY_COLOR.
int RarityOf(int goldPrice) {
  // The result is 1 plus the number of thresholds reached, so it runs from 1 to 5: a price of 0
  // gives 1, 10'000 reaches two and gives 3, and 100'000 gives 5.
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

// What is kept for good, rather than used up.
bool IsPermanent(std::string_view itemName) {
  // Decides the itemType in AddOffer. A name in neither list counts as "One time use", so a new
  // lasting item has to be added here.
  return Contains(Cst::BOSSES, itemName) ||
         Contains(Cst::Names("Extra Pet Slot", "Alternate Build", "Mastery"), itemName);
}

Object& AddTile(Object& parent, std::string_view name, Flow flow, Extent size) {
  Object& tile = parent.AddChild(std::string(name));
  MakeBox(tile, flow,
          {.size = size,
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
  // The rarity indexes the colours directly, so they must reach as far as RarityOf's highest
  // result, 5.
  Picture(showcase, "kit/glow",
          {.pin = {Anchor::Cover, {0.15f, 0.15f}},
           .color = Cst::MASTERY_COLOR_RGBA[rarity].WithAlpha(0.45f)});
  Picture(showcase, {}, {.size = Size::Full}).sprite = picture;
  return showcase;
}

// Carries neither item nor price: the caller stores the button in the tile's component, next to
// that data.
OnClick& AddPriceButton(Object& parent, Extent size) {
  return Button<OnClick>(parent,
                         {.action = "BuyItemWithGold", .name = "Buy", .size = size, .gold = true});
}

}  // namespace

ItemInShop& AddOffer(Object& parent, const Cst::ShopEntry& entry, ItemTooltip& tooltip,
                     TileShape shape) {
  const OfferLook& look = kOfferLooks[static_cast<int>(shape)];
  Object& tile = AddTile(parent, entry.itemName, look.flow, look.tile);
  auto& offer = tile.Add<ItemInShop>();
  offer.itemName = entry.itemName;
  offer.itemType = IsPermanent(entry.itemName) ? "Permanent" : "One time use";
  offer.goldPrice = entry.goldPrice;
  offer.amount = entry.amount;
  offer.rarity = RarityOf(entry.goldPrice);
  offer.itemTooltip = tooltip;

  // Needs offer.rarity, so that field must be set before the showcase is built.
  Object& showcase = AddShowcase(tile, PictureOf(entry.itemName), offer.rarity, look.showcase);
  offer.innerText =
      Text(showcase, {}, {.pin = Anchor::BottomRight, .bold = true, .outlined = true});
  if (entry.itemName == "Alternate Build") {
    offer.alternateBuildNumber = Title(showcase, {}, {.pin = Anchor::Center, .outlined = true});
  }

  const bool isRow = look.flow == Flow::Row;
  // In a row the words get a column beside the picture; otherwise they go straight into the tile
  // and follow the picture downwards.
  Object& words = isRow ? Column(tile, {.size = Size::Wide, .gap = Space::Hair}) : tile;
  offer.title = Heading(words, {}, {.em = look.titleEm});
  if (look.showsKind) {
    // The caption keeps its own copy of the type, since it can be called with the Texts after this
    // function has returned.
    Note(words, [type = offer.itemType](const Texts& texts) { return texts.shopTypes[type]; });
    Spacer(words, Space::Hair);
  }
  offer.buttonGold = AddPriceButton(words, look.price);
  return offer;
}

SkinItem& AddSkin(Object& parent, const Cst::SkinEntry& entry, ItemTooltip& tooltip) {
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
  skin.buttonGold = AddPriceButton(buttons, kPriceButton);
  skin.buttonToken = Button<OnClick>(buttons, {.text = "1",
                                               .icon = "icon/token",
                                               .action = "BuySkin",
                                               .variation2 = "token",
                                               .size = Extent{1.1f, kPriceButton.height}});
  return skin;
}

}  // namespace tharn
