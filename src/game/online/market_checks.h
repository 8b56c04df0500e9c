// Asks the server now and then whether any of the player's offers on the market has been bought.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class MarketChecks : public Component {
 public:
  bool itemsToClaim = false;  // until a claim on the sheet clears it

  void OnShow() override { StartRoutine(CheckMarket()); }

 private:
  Routine CheckMarket();
  Routine CheckMarketCor();
};

}  // namespace tharn
