// The five arenas: each a painted picture with its areas and spawn points.
#pragma once

namespace tharn {

class GameVariables;
class Object;

// They start hidden, and are listed in the registry's `maps`.
void BuildArenas(Object& parent, GameVariables& game);

}  // namespace tharn
