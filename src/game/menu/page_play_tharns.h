// The page of the Tharn levels. Once they are all cleared it leads to competitive games.
#pragma once

#include "engine/scene/template.h"
#include "game/menu/mode_page.h"

namespace tharn {

class Image;

class Page_Play_Tharns : public ModePage {
 public:
  Ref<Label> act;
  Ref<Image> picture;
  Ref<Object> tharnContent;  // the next level's enemies
  Template enemyIcon;

  Routine OutputTharns();

  void OnFirstFrame() override { PaintTitle(*act); }
  void OnShow() override { StartRoutine(OutputTharns()); }

 private:
  void SetStart(std::string text, std::string action, std::string mode);
};

}  // namespace tharn
