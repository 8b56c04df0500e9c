// What a running game has on this machine, window and sound aside: the player's profile, and the
// way to a server, which may be one of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/profile.h"
#include "game/settings.h"

namespace tharn {

class World;

namespace server {
class GameServer;
}

struct LaunchOptions {
  std::filesystem::path profile;  // empty: the XDG folders
  std::string server;             // empty: one inside the game
  std::filesystem::path caFile;   // empty: the system's certificates
  GameSettings game;
};

class Installation {
 public:
  // Throws, with a sentence for the player, when the profile or the server cannot be had.
  explicit Installation(LaunchOptions options);
  ~Installation();

  // Makes a new world the client of this installation, which must outlive it.
  void Furnish(World& world) const;

 private:
  LaunchOptions options_;
  Profile profile_;
  std::filesystem::path credentialsFile_;
  std::unique_ptr<server::GameServer> ownServer_;
};

}  // namespace tharn
