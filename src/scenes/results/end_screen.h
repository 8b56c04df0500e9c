// The results of a stage, which cover the whole battle scene.
#pragma once

namespace tharn {

class EndStageScreen;
class Object;

// Starts hidden.
EndStageScreen& BuildEndScreen(Object& root);

}  // namespace tharn
