// Turns a picture's description into pixels. content/art/README.md explains the descriptions.
// A picture has one source and a list of operations; each of either is a function and a row in a
// table.
#pragma once

#include <span>
#include <string_view>

#include "bake/image.h"
#include "bake/node.h"
#include "bake/studio.h"

namespace tharn::bake {

// The picture's source with its operations applied, not yet placed.
Image Paint(const Node& picture, Studio& studio);
// The picture's "at", "scale", "turn", "opacity" and "blend".
Placement PlacementOf(const Node& picture);
// The picture placed on an empty canvas.
Image PaintPlaced(const Node& picture, Studio& studio);
void ApplyOperations(Image& image, const Node& operations, Studio& studio);

// A whole SVG document, stretched to the size.
Image RenderSvg(const std::string& document, Vec2 size);
// SVG elements in pixels around the centre, white unless they say otherwise.
Image RenderShape(const std::string& elements, Vec2 size);

// An icon of the icon set as a lit object; see glyph_source.cpp.
Image PaintGlyph(const Node& picture, Studio& studio);

// Chosen by the key that a picture has; the function gets the whole picture.
struct Source {
  std::string_view key;
  Image (*paint)(const Node& picture, Studio& studio);
};
std::span<const Source> FileSources();
std::span<const Source> PatternSources();
std::span<const Source> CrowdSources();

// Chosen by the key that an entry of "ops" has; the function gets that key's value and the whole
// entry.
struct Operation {
  std::string_view key;
  void (*apply)(Image& image, const Node& value, const Node& entry, Studio& studio);
};
std::span<const Operation> ColourOperations();
std::span<const Operation> ShapeOperations();

}  // namespace tharn::bake
