// Puts tooltips next to what they describe, on the side where the screen has room. All in the
// world.
#pragma once

#include "base/vec.h"

namespace tharn {

class Object;

enum class Side { Left, Right, Above };

// Where an object's box, or else its collider, is.
Rect AreaOf(const Object& object);

// `tooltip` has a box, and is shown and filled. Returns the area that it now covers.
Rect PlaceBeside(Object& tooltip, const Rect& anchor, Side preferred = Side::Left);

}  // namespace tharn
