// Pictures, bars and ornaments.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "scenes/kit/theme.h"

namespace tharn::kit {

struct PictureOptions {
  std::string name = "Picture";
  Extent size = Size::Icon;
  Pin pin;
  Fit fit = Fit::Contain;
  Color color = kWhite;
  bool hidden = false;
};

// The sprite's name may be empty, for a picture that code chooses later. The kit's own marks are
// kit/coin, lock, tick, cross, left, right, down, knob, jewel, glow, focus and white.
Image& Picture(Object& parent, std::string_view sprite = {}, PictureOptions options = {});

struct BarOptions {
  std::string name = "Bar";
  Extent size = Size::Bar;
  Pin pin;
  Color color = Palette::Experience;
};

// Returns the child "Fill"; set its `fill`. A label added to that one's parent is centred on the
// bar.
Image& Bar(Object& parent, BarOptions options = {});

// A thin line across a column, and the same with a jewel, for under a title.
Object& Rule(Object& parent);
Object& Divider(Object& parent);

// Fills the screen behind the pages, darkened towards the edges. Plain stone without a sprite.
Image& Backdrop(Object& parent, std::string_view sprite = {});

}  // namespace tharn::kit
