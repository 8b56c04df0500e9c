// Facings and ranges on the arena's floor.
#include "base/lists.h"
#include "base/log.h"
#include "game/data/cst.h"
#include "game/data/tools_geometry.h"

namespace tharn::Tools {
namespace {

// Long ranges come back in longer steps.
float StepBack(float distance) {
  // Keeps the search within its 301 steps. Straight up at range 80 the point has to come back from
  // 80 to about 44: some 75 steps this way, but about 360 at 0.1 each.
  if (distance > 45) return 0.5f;
  if (distance > 40) return 0.25f;
  if (distance > 35) return 1.f / 6;
  if (distance > 30) return 0.125f;
  return 0.1f;
}

}  // namespace

// Half a turn through the list, wrapping at its end, which needs CARDINALS to run round the
// compass in order. An unknown facing gives "NE".
std::string ReverseCardinal(std::string_view cardinal) {
  constexpr int kFacings = Count(Cst::CARDINALS);
  const int index = IndexOf(Cst::CARDINALS, cardinal);
  return std::string(index < 0 ? "NE" : Cst::CARDINALS[(index + kFacings / 2) % kFacings]);
}

bool IsTargetInRange(float range, Vec2 target, Vec2 current) {
  constexpr float kLeeway = 1.003f;  // So that a point put at full range counts as in range.
  constexpr float kSlant = 0.55f;
  const float halfWidth = kLeeway * range;
  const Vec2 offset = current - target;
  return Vec2{offset.x / halfWidth, offset.y / (kSlant * halfWidth)}.SquaredLength() <= 1;
}

Vec2 CalculateTargetInRange(float range, Vec2 target, Vec2 current, bool keepGoing) {
  constexpr int kMostSteps = 301;
  // No point passes the test at range 0, so the loop below would run all its steps for nothing.
  if (range <= 0) return current;

  const Vec2 direction = (target - current).Normalized();
  const Vec2 atFullRange = current + direction * range;
  // The first guess uses a plain circle, which is too generous except sideways; the loop then
  // walks back into the ellipse. At range 10 straight up it starts at 10 and stops near 5.5.
  Vec2 point = Distance(current, target) > range ? atFullRange : target;
  if (keepGoing && IsTargetInRange(range, point, current)) point = atFullRange;

  for (int step = 0; step < kMostSteps; ++step) {
    if (IsTargetInRange(range, point, current)) return point;
    point -= direction * StepBack(Distance(point, current));
  }
  // The last point tried is still returned, so a caller gets a point in any case.
  Log::Debug("Failed to find a precise target in range");
  return point;
}

}  // namespace tharn::Tools
