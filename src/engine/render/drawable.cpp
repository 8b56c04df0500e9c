/*
 * Finds world bounds from local ones, and shifts a branch's orders while keeping their
 * differences.
 */
#include "engine/render/drawable.h"

namespace tharn {

Rect Drawable::Bounds() const { return Self().Transform().Bounds(LocalBounds()); }

void ShiftOrders(Object& object, int steps) {
  for (const Ref<Drawable>& drawable : object.FindAllInChildren<Drawable>(Search::All)) {
    drawable->order += steps;
  }
}

}  // namespace tharn
