// The geometry of the arena. Angles are degrees, anticlockwise from east.
#pragma once

#include <string>
#include <string_view>

#include "base/vec.h"

namespace tharn::Tools {

inline float GetAngleBetweenObjects(Vec2 from, Vec2 to) { return (to - from).Angle(); }
inline Vec2 RotatePointAroundPivot(Vec2 point, Vec2 pivot, float degrees) {
  return pivot + (point - pivot).Rotated(degrees);
}
std::string ReverseCardinal(std::string_view cardinal);

// The arena is seen at a slant, so a range is an ellipse that is wider than it is high.
bool IsTargetInRange(float range, Vec2 target, Vec2 current);
// The point on the way to `target` that is nearest to it and in range of `current`. With
// `keepGoing` it is as far in that direction as the range allows, even beyond the target.
Vec2 CalculateTargetInRange(float range, Vec2 target, Vec2 current, bool keepGoing = false);

}  // namespace tharn::Tools
