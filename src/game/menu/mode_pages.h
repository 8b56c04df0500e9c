// The pages of the modes that need no settings: the two that are found through the queue, and the
// two that are played once a day.
#pragma once

#include "game/menu/mode_page.h"

namespace tharn {

class Page_Arena : public ModePage {
 public:
  void OnShow() override;
};

class Page_Competitive : public ModePage {
 public:
  Ref<Label> availablePlayers;

  void OnShow() override;
};

class Page_Survival : public ModePage {
 public:
  Ref<Label> description2;

  void OnShow() override;
};

class Page_Worldboss : public ModePage {
 public:
  void OnShow() override;
};

}  // namespace tharn
