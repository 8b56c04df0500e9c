// The page of the survivor run: its difficulty, and the player's best runs at that difficulty.
#pragma once

#include "game/menu/mode_page.h"

namespace tharn {

class Page_Play_Survivor : public ModePage {
 public:
  Ref<Label> act;  // the title, with the difficulty chosen
  Ref<OnClick> plusHeat, minusHeat;

  // Follows `GameModes::survivor_tier`.
  void UpdateHeatButtons();

  void OnFirstFrame() override { PaintTitle(*act); }
  void OnShow() override { UpdateHeatButtons(); }

 private:
  Routine Output();

  RoutineHandle output_;
};

}  // namespace tharn
