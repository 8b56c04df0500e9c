// The typefaces. Either one falls back on others for the scripts that it lacks.
#pragma once

namespace tharn {

enum class Font { Body, Title };

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How much of the text lies to the left of the point that it is aligned on, or above it.
constexpr float ShareBefore(Align align) { return static_cast<int>(align) / 2.f; }
constexpr float ShareBefore(VerticalAlign align) { return static_cast<int>(align) / 2.f; }

}  // namespace tharn
