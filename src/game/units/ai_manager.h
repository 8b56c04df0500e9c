// Carries the stage's enemy spawners as routines, so that they can all be stopped at once.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class AiManager : public Component {
 public:
  void Stop() { StopAllRoutines(); }
};

}  // namespace tharn
