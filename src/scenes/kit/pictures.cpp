/*
 * Builds pictures and the ornaments layered from them. Picture and AddOverlay each put an Image on
 * an object of its own; the other functions combine these, as Divider does with a rule and a
 * jewel.
 */
#include "scenes/kit/pictures.h"

#include "scenes/kit/containers.h"
#include "scenes/kit/parts.h"

namespace tharn::kit {

Image& Picture(Object& parent, std::string_view sprite, PictureOptions options) {
  Object& object = Stack(
      parent,
      {.name = options.name, .size = options.size, .pin = options.pin, .hidden = options.hidden});
  auto& image = object.Add<Image>(sprite.empty() ? nullptr : SpriteNamed(sprite));
  image.fit = options.fit;
  image.color = options.color;
  return image;
}

Image& Bar(Object& parent, BarOptions options) {
  // 6 / 128 is about 0.047 units. Passed as a negative outset, it keeps the fill inside the frame
  // on each side, so the rim stays visible.
  constexpr float kRim = 6 / kArtPixelsPerUnit;
  Object& frame = Stack(parent, {.name = options.name, .size = options.size, .pin = options.pin});
  frame.Add<Image>(SpriteNamed("kit/bar"));
  Image& fill = AddOverlay(frame, "Fill", "kit/bar_fill", -kRim);
  fill.color = options.color;
  return fill;
}

Object& Rule(Object& parent) {
  return Picture(parent, "kit/rule", {.name = "Rule", .size = {kFill, 0.07f}, .fit = Fit::Stretch})
      .Self();
}

Object& Divider(Object& parent) {
  Object& divider = Stack(parent, {.name = "Divider", .size = Extent{kFill, 0.14f}});
  Rule(divider);
  Picture(divider, "kit/jewel", {.size = {0.75f, 0.25f}});
  return divider;
}

Image& Backdrop(Object& parent, std::string_view sprite) {
  Object& canvas = Canvas(parent, "Backdrop", Layer::Backdrop);
  Image& picture = AddOverlay(canvas, "Picture", sprite.empty() ? "kit/stone" : sprite);
  // The stone repeats as a pattern, while a given picture is scaled to cover the screen.
  picture.fit = sprite.empty() ? Fit::Tile : Fit::Cover;
  picture.detailScale = 2;
  AddOverlay(canvas, "Shade", "kit/shade", Space::Tight);
  return picture;
}

}  // namespace tharn::kit
