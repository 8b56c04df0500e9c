// Paints everything that a manifest lists.
#pragma once

#include <string>
#include <vector>

#include "bake/atlas.h"
#include "bake/studio.h"

namespace tharn::bake {

// The sprites that are still to be painted, and the sequences that will show them.
struct Commission {
  struct Piece {
    std::string name;
    Node picture;  // may also say "border"
    std::string group;
    float ppu;
    float detail = 1;  // the share of the painted pixels, across and down, that is kept
    bool trim;
  };

  std::vector<Piece> pieces;
  std::vector<Atlas::Sequence> sequences;
};

// Throws with the name of the sprite that could not be painted.
Atlas PaintManifest(Studio& studio);

}  // namespace tharn::bake
