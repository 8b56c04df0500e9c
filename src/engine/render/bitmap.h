// Pixels in memory, and PNG files of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tharn {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  Rgba Premultiplied() const {
    const auto scale = [this](int channel) {
      return static_cast<std::uint8_t>((channel * a + 127) / 255);
    };
    return {scale(r), scale(g), scale(b), a};
  }
  bool operator==(const Rgba&) const = default;
};

// Rows run from the top down.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height, Rgba fill = {})
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

  Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
};

// Both throw std::runtime_error on failure.
Bitmap LoadPng(const std::string& file);
void SavePng(const Bitmap& bitmap, const std::string& file);

// Multiplies the colours by their alpha, which is what keeps filtered edges free of dark fringes.
void Premultiply(Bitmap& bitmap);

}  // namespace tharn
