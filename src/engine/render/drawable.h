// The base of everything that can be seen: images, labels and particles.
#pragma once

#include "base/color.h"
#include "base/vec.h"
#include "engine/scene/component.h"

namespace tharn {

class Painter;

enum class Blend { Normal, Additive };

// Drawn while it is enabled and its object is shown; see draw_group.h for the order.
class Drawable : public Component {
 public:
  int order = 0;
  Color color{1, 1, 1, 1};  // the tint
  float opacity = 1;        // multiplies the tint's alpha, so that fades and tints stay apart
  Blend blend = Blend::Normal;

  // What it covers, in its object's units and in the world. Neither needs a window.
  virtual Rect LocalBounds() const = 0;
  Rect Bounds() const;

  virtual void Draw(Painter& painter) const = 0;
};

// Adds to the order of every drawable at or below the object, shown or not.
void ShiftOrders(Object& object, int steps);

}  // namespace tharn
