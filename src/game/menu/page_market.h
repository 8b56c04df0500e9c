// The market, where players buy what others have sold.
#pragma once

#include "game/menu/pages.h"

namespace tharn {

class Page_Market : public Page {
 public:
  Routine UpdateItemList();
};

}  // namespace tharn
