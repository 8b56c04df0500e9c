// The sprites and sequences of one manifest, and how they are packed and written for the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/bitmap.h"

namespace tharn::bake {

struct Atlas {
  struct Sprite {
    std::string name;
    std::string group;  // a group shares its pages with no other, so it is loaded only when it is seen
    Bitmap bitmap;
    Vec2 pivot;
    float ppu;
    std::vector<int> border;  // left, top, right and bottom of a nine-slice sprite
  };

  struct Sequence {
    std::string name;
    std::vector<std::string> frames;
    float seconds;
    bool loop;
  };

  std::vector<Sprite> sprites;
  std::vector<Sequence> sequences;
  // Smaller copies of the pages, for pictures that are often drawn much smaller than they are.
  bool mipmaps = true;

  // Writes <name>.json and its pages into the folder.
  void Write(const std::filesystem::path& folder, const std::string& name) const;
  static Atlas Read(const std::filesystem::path& file);
};

}  // namespace tharn::bake
