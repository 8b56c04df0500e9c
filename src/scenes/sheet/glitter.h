// The small animations of the sheet and its cards. All run on real time, and are made for a square
// of one unit.
#pragma once

#include <string>

#include "base/color.h"
#include "engine/animation/animation_set.h"
#include "engine/scene/template.h"

namespace tharn {

// Plays the clip whenever the object is shown.
void Animate(Object& object, AnimationClip clip);
// Lets the object's picture breathe.
void Pulse(Object& object);

// Turning rays behind a glow, for as long as they are shown.
Object& AddHalo(Object& parent, std::string name, Color color, float size);
// A flash with sparks, from grade 1 to 4, that dies down by itself.
Template Reveal(std::string name, int grade);

}  // namespace tharn
