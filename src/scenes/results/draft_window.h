// The window of a draft's offers.
#pragma once

namespace tharn {

class Object;
class ShowDraftChoices;

// Brings its own canvas, and starts closed.
ShowDraftChoices& BuildDraftWindow(Object& parent);

}  // namespace tharn
