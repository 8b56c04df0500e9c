// Where the bake reads and writes.
#pragma once

#include <filesystem>

namespace tharn::bake {

struct Folders {
  std::filesystem::path project;   // holds content/ and tools/
  std::filesystem::path packages;  // holds the unpacked asset packages, and the bake's cache
  std::filesystem::path output;    // share/tharn

  std::filesystem::path Content() const { return project / "content"; }
  std::filesystem::path Art() const { return Content() / "art"; }
  std::filesystem::path Tool() const { return project / "tools/bake"; }
  std::filesystem::path PackageRoot() const {
    return packages / "flare-game-1.14-1/usr/share/games/flare/mods";
  }
  std::filesystem::path IconSet() const { return packages / "game-icons-1.2.4/icons.json"; }
};

}  // namespace tharn::bake
