// Where the bake reads and writes.
#pragma once

#include <filesystem>

namespace tharn::bake {

struct Folders {
  std::filesystem::path content;   // holds art/
  std::filesystem::path packages;  // where set-up unpacked the asset packages; also holds the bake's cache
  std::filesystem::path tool;      // the bake's own source, since a changed bake paints different pictures
  std::filesystem::path output;    // share/tharn

  // Those of the source tree and the build folder that this program was built in.
  static Folders OfThisBuild();

  std::filesystem::path Art() const { return content / "art"; }
  std::filesystem::path PackageRoot() const { return packages / "flare-game-1.14-1/usr/share/games/flare/mods"; }
  std::filesystem::path IconSet() const { return packages / "game-icons-1.2.4/icons.json"; }
};

}  // namespace tharn::bake
