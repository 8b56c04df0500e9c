// The shop, where gold buys pets, consumables and more room.
#pragma once

#include "game/menu/pages.h"

namespace tharn {

class Page_Shop : public Page {
 public:
  void Output();
};

}  // namespace tharn
