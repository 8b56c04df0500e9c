// The tiles of what is sold for gold: in the shop, on the skins page and beside the results.
#pragma once

#include "game/data/prices.h"

namespace tharn {

class ItemInShop;
class ItemTooltip;
class Object;
class SkinItem;

enum class TileShape {
  Row,      // the picture beside the words, and the kind of offer among them
  Column,   // the picture above the words
  Compact,  // a row as wide as its column, with the name and the price alone
};

ItemInShop& AddOffer(Object& parent, const Cst::ShopEntry& entry, ItemTooltip& tooltip,
                     TileShape shape);
SkinItem& AddSkin(Object& parent, const Cst::SkinEntry& entry, ItemTooltip& tooltip);

}  // namespace tharn
