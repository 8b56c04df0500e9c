/*
 * Builds the emblem, the name and a divider as one column, which the caller may place further.
 */
#include "scenes/menu/logo.h"

#include "scenes/kit/kit.h"

namespace tharn {

Object& BuildLogo(Object& parent) {
  using namespace kit;
  constexpr float kWidth = 9;
  Object& logo = Column(parent, {.name = "Logo", .size = Extent{kWidth, kFit}, .gap = 0});

  // Created first to lie behind the rest, and pinned so that it takes no room in the column,
  // though it is 16 wide against the column's 9.
  Image& glow = Picture(logo, "particle/glow",
                        {.name = "Glow",
                         .size = {16, 7},
                         .pin = Anchor::Center,
                         .fit = Fit::Stretch,
                         .color = Color::Hex(0xE8641C).WithAlpha(0.3f)});
  glow.blend = Blend::Additive;

  Picture(logo, "app/emblem", {.name = "Emblem", .size = {2.3f, 2.3f}});
  Label& name = Display(logo, "THARN", {.size = Extent{kFill, 2.4f}, .em = 1.84f, .bold = true});
  name.outline = {0.025f, Color::Hex(0x2A1405)};
  name.shadow = {{0, -0.045f}, Palette::Night.WithAlpha(0.8f)};
  Divider(logo);
  return logo;
}

}  // namespace tharn
