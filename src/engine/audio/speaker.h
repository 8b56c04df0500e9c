// Makes a world audible: `world.Provide<Speaker>(world)`. Having no sound device is no error.
#pragma once

#include <cstdint>

#include "engine/audio/mixer.h"

namespace tharn {

class Speaker {
 public:
  explicit Speaker(World& world);
  ~Speaker();

 private:
  Mixer mixer_;
  uint32_t device_ = 0;
};

}  // namespace tharn
