// Turns a flat one-colour glyph into a lit object: every piece of it is bevelled and made of a material.
#pragma once

#include <optional>
#include <vector>

#include "bake/image.h"

namespace tharn::bake {

struct Material {
  std::vector<Pixel> ramp;  // from the deepest shadow to the highlight
  float shine = 0;          // how much it mirrors its surroundings
  float grain = 0;          // how mottled it is
  float heat = 0;           // 1 shines by itself, brightest where it is thickest
};

// A part of the glyph in another material.
struct Inlay {
  Material material;
  Vec2 from, to;      // corners of a box, in shares of the picture's size
  bool round = false;  // the ellipse in that box
  bool cut = false;    // ends at the region's edge; otherwise it takes the pieces centred in it
};

struct ReliefStyle {
  Material body;
  std::optional<Material> trim;  // for the small pieces: studs, straps, links
  float trimBelow = 0.3f;        // what counts as small, as a share of the largest piece
  std::vector<Inlay> inlays;     // later ones win
};

// Uses only the coverage of `glyph`, which needs a margin for the dark outline that solid materials get.
Image Relief(const Image& glyph, const ReliefStyle& style);

}  // namespace tharn::bake
