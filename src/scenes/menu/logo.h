// The game's emblem and name.
#pragma once

namespace tharn {

class Object;

Object& BuildLogo(Object& parent);

}  // namespace tharn
