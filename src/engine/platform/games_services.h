// Sign-in with the platform's games service. A desktop has none; a port to a platform that has one
// fills in `signIn` of its world's service.
#pragma once

#include <functional>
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

struct GamesServices {
  // Gives nothing when the sign-in failed. Empty where there is no such service.
  std::function<Task<std::optional<PlatformUser>>()> signIn;
};

}  // namespace tharn
