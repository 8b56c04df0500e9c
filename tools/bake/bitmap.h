// A picture as files hold it: eight bits a channel, straight alpha.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "bake/image.h"

namespace tharn::bake {

struct Bitmap {
  using Rgba = std::array<uint8_t, 4>;

  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Bitmap() = default;
  Bitmap(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}
  explicit Bitmap(const Image& image);

  // Reads a PNG or a JPEG; throws with the file's name when it cannot.
  static Bitmap Load(const std::filesystem::path& file);
  void SavePng(const std::filesystem::path& file) const;

  Rgba& At(int x, int y) { return pixels[y * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[y * width + x]; }

  // Throws when the rectangle reaches outside.
  Image Cut(int left, int top, int cutWidth, int cutHeight) const;

  bool operator==(const Bitmap&) const = default;
};

}  // namespace tharn::bake
