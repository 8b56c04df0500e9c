// The gradients of titles.
#include "game/data/tools_gradients.h"

namespace tharn::Tools {
namespace {

// Purer than the colours of the same names in rich text, since the gradient lightens them.
constexpr std::pair<std::string_view, uint32_t> kBaseColors[] = {
    {"red", 0xFF0000},    {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
    {"orange", 0xFF8D00}, {"purple", 0xB309C6}, {"white", 0xFFFFFF}, {"grey", 0x808080},
    {"brown", 0xA52A2A},  {"pink", 0xFFC0CB},   {"black", 0x000000},
};

Color BaseColor(std::string_view text) {
  for (const auto& [name, rgb] : kBaseColors) {
    if (name == text) return Color::Hex(rgb);
  }
  const bool isCode = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
  return isCode ? Color::Parse(text).value_or(kWhite) : kWhite;
}

}  // namespace

Gradient CreateVertexGradient(Color color, bool darker) {
  const Color light = color * (darker ? 0.75f : 1.3f);
  const Color shadow = color * (darker ? 0.55f : 0.65f);
  return {light.WithAlpha(1), color, color, shadow.WithAlpha(1)};
}

Gradient CreateVertexGradient(std::string_view color, bool darker) {
  return CreateVertexGradient(BaseColor(color), darker);
}

}  // namespace tharn::Tools
