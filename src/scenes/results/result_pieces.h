// The rows, cells and ornaments of the results.
#pragma once

#include "engine/scene/template.h"

namespace tharn {

class StageOutput;

// Fades the object in whenever it is shown, after a wait in real seconds.
void AppearAfter(Object& object, float delay);
// Lets an object that takes no room in a layout land from above, as a stamp does.
void StampAfter(Object& object, float delay);

// `place` counts from 0: the cells of a track are ticked off one after another.
StageOutput& BuildStageCell(Object& track, int place);

Template StarTemplate();
Template AchievementTemplate();
Template SkillTallyTemplate();
Template PetPlaceTemplate();

}  // namespace tharn
