// Stands in the inventory for the mod rolls that wait for a choice, and opens the first of them.
#pragma once

#include "engine/scene/component.h"
#include "game/data/skill_records.h"

namespace tharn {

class Label;

class ModIcon : public Component {
 public:
  ModData modData;
  Ref<Label> numItems;

  void OnPointerPress() override;
};

}  // namespace tharn
