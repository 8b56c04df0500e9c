// Colours with float channels from 0 to 1 and straight alpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tharn {

// Opaque white unless told otherwise.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Takes channels from 0 to 255 and does not clamp them.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  // Takes the channels from 0xRRGGBB, so 0xFF9A2E gives 255, 154, 46. Higher bits are masked away,
  // and alpha is already a fraction.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return Bytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255).WithAlpha(alpha);
  }
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name such as "orange".
  static std::optional<Color> Parse(std::string_view text);

  // "#RRGGBB"
  std::string ToHex() const;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Compares the floats exactly, so colours reached by different arithmetic may differ.
  constexpr bool operator==(const Color&) const = default;
  // The operators include alpha and do not clamp: white plus white has 2 in every channel.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Fades alpha along with the rest; WithAlpha changes it alone.
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f};
// Pure red, unlike the lighter one that Parse gives for "red".
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace tharn
