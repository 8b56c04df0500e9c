// What a whole branch of the object tree shares when it is drawn, and the order of drawing.
//
// From back to front, things are sorted by
//   1. layer, which comes from the nearest DrawGroup above them that names one (0 without),
//   2. their own `order`,
//   3. among those in a group that sorts by y, the group's height: lower is in front, and all of
//      them are in front of things of the same order that do not sort by y,
//   4. their place in the tree: parents before children, earlier siblings first.
#pragma once

#include <optional>

#include "base/vec.h"
#include "engine/scene/component.h"

namespace tharn {

// Applies to its own object and everything below it, for as long as it is enabled.
class DrawGroup : public Component {
 public:
  std::optional<int> layer;  // nothing to do with the object's collision layer
  bool sortByY = false;      // for a unit, whose origin is at its feet
  float opacity = 1;         // multiplies down the tree
  std::optional<Rect> clip;  // in local units; clips within clips intersect
  bool escapesClip = false;  // ignores the clips above: an open list, a dragged icon
};

// The layer that the object is drawn in.
int DrawLayerOf(const Object& object);

// Whether a point in the world is cut off from the object by a clip at or above it.
bool IsClipped(const Object& object, Vec2 point);

}  // namespace tharn
