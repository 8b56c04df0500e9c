// Two tiny atlases of flat colours, for tests and benchmarks that should not depend on the game's
// art.
#pragma once

#include "base/files.h"
#include "engine/render/atlas.h"
#include "engine/render/bitmap.h"
#include "support/scratch_folder.h"

namespace tharn {

// Every sprite is one unit square. On one page: "white"; "halves", red on the left and blue on the
// right; "frame", a nine-slice of green in a red border a quarter wide. On the other: "other",
// white, with its pivot at the bottom left.
class TestAtlas {
 public:
  static constexpr Rgba kWhitePixel{255, 255, 255, 255};
  static constexpr Rgba kRedPixel{255, 0, 0, 255};
  static constexpr Rgba kGreenPixel{0, 255, 0, 255};
  static constexpr Rgba kBluePixel{0, 0, 255, 255};

  const Sprite* operator[](std::string_view name) const { return library.FindSprite(name); }

  ScratchFolder folder;
  AtlasLibrary library{Write(folder.path)};

 private:
  static std::filesystem::path Write(const std::filesystem::path& folder) {
    Bitmap page(64, 32, kWhitePixel);
    SavePng(page, folder / "second.png");
    const auto paint = [&](int left, int top, int width, int height, Rgba color) {
      for (int y = top; y < top + height; ++y) std::fill_n(&page.At(left, y), width, color);
    };
    paint(20, 0, 10, 20, kRedPixel);
    paint(30, 0, 10, 20, kBluePixel);
    paint(40, 0, 20, 20, kRedPixel);
    paint(46, 6, 8, 8, kGreenPixel);
    SavePng(page, folder / "first.png");

    WriteFileAtomically(folder / "first.json", R"({"pages": ["first.png"],
      "sprites": {
        "white": {"page": 0, "rect": [2, 2, 16, 16], "ppu": 16},
        "halves": {"page": 0, "rect": [22, 2, 16, 16], "ppu": 16},
        "frame": {"page": 0, "rect": [42, 2, 16, 16], "ppu": 16, "border": [4, 4, 4, 4]}},
      "sequences": {"blink": {"frames": ["white", "other"], "seconds": 1, "loop": true}}})");
    WriteFileAtomically(folder / "second.json", R"({"pages": ["second.png"],
      "sprites": {"other": {"page": 0, "rect": [2, 2, 16, 16], "ppu": 16, "pivot": [0, 16]}}})");
    return folder;
  }
};

}  // namespace tharn
