// The choice of a skill or a mod outside a run.
#pragma once

namespace tharn {

class ChooseSkill;
class Object;

// Brings its own canvas, and starts hidden.
ChooseSkill& BuildChoiceScreen(Object& parent);

}  // namespace tharn
