// What a cast turns into: for most skills one use, for some a move, and for the bosses' and the
// pets' special ones a whole pattern of uses.
#pragma once

#include "base/vec.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace tharn {

class Collider;
class Skill;

// The origin lies outside every arena, and stands for a point that is not given.
inline bool IsNoTarget(Vec3 point) { return point.SquaredLength() < 1e-10f; }

// Ends once the pattern's last use has begun. `collider` is the body that was aimed at, if any.
Routine PerformPattern(Ref<Skill> skill, Vec3 target, Ref<Collider> collider);

}  // namespace tharn
