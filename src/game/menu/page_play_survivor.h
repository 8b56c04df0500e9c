// The page of the survivor run: its difficulty, and the best runs at that difficulty.
#pragma once

#include "engine/scene/template.h"
#include "game/menu/mode_page.h"

namespace tharn {

class Page_Play_Survivor : public ModePage {
 public:
  Ref<Label> difficulty;
  Ref<OnClick> plusHeat, minusHeat;
  Ref<Object> runList;
  Template runRow;  // a label

  // Follows `GameModes::survivor_tier`.
  void UpdateHeatButtons();

  void OnShow() override { UpdateHeatButtons(); }

 private:
  Routine Output();

  RoutineHandle output_;
};

}  // namespace tharn
