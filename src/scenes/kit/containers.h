// Boxes that hold and arrange other things; see engine/ui/box.h for sizes and pins.
#pragma once

#include <optional>
#include <string>

#include "scenes/kit/theme.h"

namespace tharn::kit {

enum class Surface {
  None,
  Panel,    // stone in a gilded frame; stops the pointer
  Card,     // raised
  Inset,    // sunken, for lists and grids
  Slot,     // a socket for an icon
  Stripe,   // barely there, for the rows of a list
  Tooltip,  // nearly black
  Banner,   // a dark band that fades out at both ends
  TopBar,   // from edge to edge; stops the pointer
};

struct BoxOptions {
  std::string name;
  // Without one it fits its content, but in a column's flow it is as wide as the column.
  std::optional<Extent> size;
  Pin pin;
  Surface surface = Surface::None;
  std::optional<Edges> padding;  // without: what suits the surface
  float gap = Space::Normal;
  std::optional<Anchor> align;  // without: the top for columns and grids, else the centre
  int columns = 0;
  std::optional<Layer> layer;  // without: the parent's
  bool solid = false;  // has a box collider: to stop the pointer, be hovered or be dropped on
  bool hidden = false;
};

// As large as the screen, in the menu and in battle, wherever the parent is and however it is
// scaled. A stack: children are centred, or pinned to its edges.
Object& Canvas(Object& parent, std::string name, Layer layer);
// A canvas for a page of the menu: a column that keeps clear of the top bar and the screen's edges.
Object& PageCanvas(Object& parent, std::string name);
// A canvas that dims what is behind it and takes the pointer from it. Starts hidden.
Object& Modal(Object& parent, std::string name, Layer layer = Layer::Popup);

Object& Stack(Object& parent, BoxOptions options = {});
Object& Row(Object& parent, BoxOptions options = {});
Object& Column(Object& parent, BoxOptions options = {});
Object& Grid(Object& parent, BoxOptions options = {});
// Columns with the surface of that name.
Object& Panel(Object& parent, BoxOptions options = {});
Object& Card(Object& parent, BoxOptions options = {});
// A hidden column in the tooltip layer that stays where its owner puts it, but on the screen.
Object& Tooltip(Object& parent, BoxOptions options = {});

// Room in a row or a column; by default all that is left.
void Spacer(Object& parent, Length length = kFill);

// Returns the content, which takes the name, gap, alignment and columns. The view around it takes
// the other options; it fills its parent unless given a size.
Object& Scroll(Object& parent, BoxOptions options = {}, Flow flow = Flow::Column);

// Makes a container of an object that exists already, such as a template's root.
Box& MakeBox(Object& object, Flow flow, const BoxOptions& options = {});

// Moves a whole branch to a layer, out of any clip above it.
void SetLayer(Object& object, Layer layer);
// Gives everything drawn in a branch one sorting order; the tree decides among equals.
void SetOrder(Object& object, int order);

}  // namespace tharn::kit
