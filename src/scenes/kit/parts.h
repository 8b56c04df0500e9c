// Pieces that several of the kit's widgets are made of.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"

namespace tharn {
class Slider;
}

namespace tharn::kit {

inline constexpr float kArtPixelsPerUnit = 128;

// Adds a component that is created only after `wire` has run, even outside a scene's build.
template <class T>
T& AddWired(Object& object, const auto& wire) {
  T* component = nullptr;
  object.GetWorld().Build([&] { wire(*(component = &object.Add<T>())); });
  return *component;
}

// A sprite over the whole of a box, reaching beyond it by `outset`.
Image& AddOverlay(Object& parent, std::string name, std::string_view sprite, float outset = 0);

// Makes a slider of a row or column. The knob has no picture yet.
tharn::Slider& AddSliderParts(Object& track, Extent knobSize);

}  // namespace tharn::kit
