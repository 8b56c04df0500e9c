// The pages that sell for gold. Their tiles keep no state: each output sets them from the account.
#pragma once

#include "game/menu/pages.h"

namespace tharn {

// Holds ItemInShop and SkinItem tiles, at any depth.
class StorePage : public Page {
 public:
  void Output();

  void OnShow() override { Output(); }
};

// Pets, consumables, more room and auras.
class Page_Shop : public StorePage {};

// Where skins and auras are bought and chosen.
class Page_Skins : public StorePage {};

}  // namespace tharn
