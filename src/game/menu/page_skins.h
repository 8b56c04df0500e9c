// The page where skins and auras are bought and chosen.
#pragma once

#include "game/menu/pages.h"

namespace tharn {

class Page_Skins : public Page {
 public:
  void Output();
};

}  // namespace tharn
