// The plate over a unit: its health bar and its name.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class HealthBar;
class Label;
class Lifewell;

class PlayerStatus : public Component {
 public:
  Ref<Lifewell> bar;
  Ref<HealthBar> barIcon;
  Ref<Label> statusName;
};

}  // namespace tharn
