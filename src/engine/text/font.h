// The typefaces. Either one falls back on others for the scripts that it lacks.
#pragma once

namespace tharn {

enum class Font { Body, Title };

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace tharn
