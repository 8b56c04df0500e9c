/*
 * Bends the way between two track keys by the later key's ease.
 */
#include "engine/animation/track.h"

#include "base/maths.h"

namespace tharn {

float Eased(Ease ease, float t) {
  t = Clamp01(t);
  const float left = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1 - left * left;
    case Ease::InOut:
      return SmoothStep(t);
    case Ease::Overshoot:
      // Starts at 1 + (1.7 - 2.7) = 0, peaks near 1.1 at t = 0.58 and settles at 1.
      return 1 + left * left * (1.7f - 2.7f * left);  // by a tenth
    case Ease::Step:
      return t < 1 ? 0 : 1;
  }
  return t;
}

}  // namespace tharn
