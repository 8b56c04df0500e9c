/*
 * Lays a sprite over a box, and turns a track into a slider with three child boxes.
 */
#include "scenes/kit/parts.h"

#include "engine/ui/controls.h"
#include "scenes/kit/containers.h"

namespace tharn::kit {

Image& AddOverlay(Object& parent, std::string name, std::string_view sprite, float outset) {
  Object& overlay =
      Stack(parent, {.name = std::move(name), .pin = {Anchor::Cover, {outset, outset}}});
  return overlay.Add<Image>(SpriteNamed(sprite));
}

Slider& AddSliderParts(Object& track, Extent knobSize) {
  // The order of the stacks is their order along the track. AddWired has them assigned before the
  // slider is created.
  return AddWired<Slider>(track, [&](Slider& slider) {
    slider.before = Stack(track, {.name = "Before"}).Get<Box>();
    slider.knob = Stack(track, {.name = "Knob", .size = knobSize}).Get<Box>();
    slider.after = Stack(track, {.name = "After"}).Get<Box>();
  });
}

}  // namespace tharn::kit
