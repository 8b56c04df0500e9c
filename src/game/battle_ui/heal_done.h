// The text that rises from a heal or a gain. Created over the room as "Heal", which removes itself,
// or on one client from `Ui::textAnimPrefab`.
#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/units/map_element.h"

namespace tharn {

class Label;

class HealDone : public MapElement {
 public:
  Ref<Label> text;  // `SetNominalSize(15)` is its usual size

  // Makes a text that only this client sees, for that many game seconds.
  static HealDone& ShowLocally(const Template& look, Vec3 position, std::string value,
                               float seconds);

  void UpdateValue(std::string value);
  void CleanupAsNonRoomnet() { Self().Destroy(); }

  void DeclareCalls(rooms::CallTable& calls) const override;
};

}  // namespace tharn
