// The first scene: the game's name, for the moment before the menu.
#pragma once

namespace tharn {

class Object;

void BuildLoaderScene(Object& root);

}  // namespace tharn
