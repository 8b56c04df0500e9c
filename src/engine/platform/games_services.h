// Sign-in with the platform's games service. A desktop has none, so this one always reports that
// it is not available; a port to a platform that has one provides a subclass.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace tharn {

struct PlatformUser {
  std::string id;
  std::string userName;
  std::vector<std::string> friendNames;
};

class GamesServices {
 public:
  virtual ~GamesServices() = default;

  // Nothing when the sign-in failed or is not available.
  virtual Task<std::optional<PlatformUser>> SignIn() { co_return std::nullopt; }
};

}  // namespace tharn
