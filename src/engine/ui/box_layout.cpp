// Widths are settled before heights, because a wrapped text's height depends on its width. Each
// axis is measured from the leaves up and then arranged from the root down.
#include "engine/ui/box_layout.h"

#include <ranges>

#include "engine/physics/collider.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"

namespace tharn {
namespace {

using Axis = float Vec2::*;
constexpr Axis kX = &Vec2::x;
constexpr Axis kY = &Vec2::y;

// Keeps rounding from making a text wrap or shrink in a box made to measure; a share of the em.
constexpr float kTextSlack = 0.06f;

Length LengthOf(const Box& box, Axis axis) { return axis == kX ? box.size.width : box.size.height; }
bool IsShare(const Box& box, Axis axis) { return LengthOf(box, axis).kind == Length::Kind::Share; }
bool RunsAlong(const Box& box, Axis axis) {
  return box.flow == (axis == kX ? Flow::Row : Flow::Column);
}

// Along an axis things are counted in reading order: from the left, and from the top.
float PaddingBefore(const Box& box, Axis axis) {
  return axis == kX ? box.padding.left : box.padding.top;
}
float PaddingAfter(const Box& box, Axis axis) {
  return axis == kX ? box.padding.right : box.padding.bottom;
}
float Padding(const Box& box, Axis axis) {
  return PaddingBefore(box, axis) + PaddingAfter(box, axis);
}

// How much of the spare room comes before something with this anchor.
float Lead(Anchor anchor, Axis axis) {
  // Auto, Cover and Free name no side, so they centre.
  if (anchor > Anchor::BottomRight) return 0.5f;
  const int index = static_cast<int>(anchor);
  // Relies on the order of Anchor's first nine values, three to a row. TopRight is 2, which gives
  // 2 % 3 / 2 = 1 across (all spare room before it) and 2 / 3 / 2 = 0 down.
  return (axis == kX ? index % 3 : index / 3) / 2.f;
}

// The test also keeps `count - 1` from wrapping round when there are no children.
float Gaps(const Box& box, size_t count) { return count > 1 ? box.gap * (count - 1) : 0; }
// Rounds up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows. `columns` must not be 0.
size_t RowCount(size_t cells, int columns) { return (cells + columns - 1) / columns; }

}  // namespace

BoxLayout::BoxLayout(World& world) {
  world.EachFrame(Phase::Layout, [this, &world] { LayOutEverything(world); });
}

void BoxLayout::LayOutEverything(World& world) {
  const std::vector<Ref<Canvas>> canvases = world.FindAll<Canvas>();
  for (const Ref<Canvas>& canvas : canvases) canvas->FitToView();
  for (Component* box : world.IndexOf<Box>()) {
    if (!box->IsShown()) continue;
    const Ref<Object> parent = box->Self().Parent();
    // Boxes inside another box are reached from their root, so starting a pass at them too would
    // size them without their parent.
    if (!parent || !parent->Get<Box>()) LayOut(static_cast<Box&>(*box));
  }
  // A canvas inside a box that has just moved went along with it.
  for (const Ref<Canvas>& canvas : canvases) canvas->FitToView();
}

// The x axis goes through both directions before y starts, because wrapped texts and grids need
// their final width to know their height. Parents stand before their children in `nodes_`, so the
// reversed walk measures children first and the forward walk sizes parents first. The root has no
// parent to give it room and gets what it asks for.
void BoxLayout::LayOut(Box& root) {
  Gather(root);
  for (Axis axis : {kX, kY}) {
    for (Node& node : std::views::reverse(nodes_)) Measure(node, axis);
    nodes_[0].size.*axis = nodes_[0].natural.*axis;
    for (Node& node : nodes_) Arrange(node, axis);
  }
  for (const Node& node : nodes_) Apply(node, &node == &nodes_[0]);
}

void BoxLayout::Gather(Box& root) {
  nodes_.assign(1, {.box = &root});
  // The list grows while it is walked, which yields the tree level by level and keeps siblings
  // together. Nodes are reached by index because push_back can move them all.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Object& object = nodes_[i].box->Self();
    const Vec2 scale = object.LocalScale();
    // Sizes are divided by the scale later, so it is kept above zero; a mirrored object counts
    // with its positive size.
    nodes_[i].scale = {std::max(std::abs(scale.x), kTiny), std::max(std::abs(scale.y), kTiny)};
    nodes_[i].label = object.Get<Label>().Get();
    nodes_[i].firstChild = nodes_.size();
    for (const Object* child : object.Children()) {
      if (!child->IsActive() || child->IsDying()) continue;
      // A child without a box is passed over together with everything below it.
      if (const Ref<Box> box = child->Get<Box>()) nodes_.push_back({.box = box.Get()});
    }
    nodes_[i].childCount = nodes_.size() - nodes_[i].firstChild;
  }
}

std::span<BoxLayout::Node> BoxLayout::ChildrenOf(const Node& node) {
  return std::span(nodes_).subspan(node.firstChild, node.childCount);
}

// Valid until the next call.
std::span<BoxLayout::Node*> BoxLayout::FlowingChildrenOf(const Node& node) {
  flowing_.clear();
  for (Node& child : ChildrenOf(node)) {
    // The pointers stay good for the rest of the pass, as `nodes_` no longer grows after Gather.
    if (child.box->pin.anchor == Anchor::Auto) flowing_.push_back(&child);
  }
  return flowing_;
}

// The limits apply in the box's own units; the scale then turns the result into the parent's. A
// label's text takes the place of children and padding. Shares are measured by their content as
// well, since a parent that fits its content has to know what they need.
void BoxLayout::Measure(Node& node, Axis axis) {
  const Box& box = *node.box;
  const Length length = LengthOf(box, axis);
  const float wanted = length.kind == Length::Kind::Fixed ? length.value
                       : node.label                       ? TextLength(node, axis)
                                    : ContentLength(node, axis) + Padding(box, axis);
  node.natural.*axis = Clamp(wanted, box.minSize.*axis, box.maxSize.*axis) * node.scale.*axis;
}

float BoxLayout::ContentLength(Node& node, Axis axis) {
  const Box& box = *node.box;
  const std::span<Node*> children = FlowingChildrenOf(node);
  float longest = 0;
  float unshared = 0;
  float weights = 0;
  float perWeight = 0;
  for (const Node* child : children) {
    const float natural = child->natural.*axis;
    const float weight = LengthOf(*child->box, axis).value;
    longest = std::max(longest, natural);
    if (!IsShare(*child->box, axis)) {
      unshared += natural;
    } else if (weight > 0) {
      weights += weight;
      // Shares keep their proportions, so the neediest one sets the length of a unit of weight.
      // Weights 1 and 2 with content of 3 and 4 need max(3 / 1, 4 / 2) = 3 per weight, so 9 in
      // all, and get 3 and 6.
      perWeight = std::max(perWeight, natural / weight);
    }
  }
  if (RunsAlong(box, axis)) return unshared + weights * perWeight + Gaps(box, children.size());
  if (box.flow != Flow::Grid) return longest;
  // The column count was settled by ArrangeGrid during the x axis. For the width, a grid without a
  // set count asks for room to put all its children in one row.
  const size_t cells = axis == kY        ? RowCount(children.size(), node.columns)
                       : box.columns > 0 ? box.columns
                                         : children.size();
  return cells * longest + Gaps(box, cells);
}

float BoxLayout::TextLength(const Node& node, Axis axis) {
  Label& label = *node.label;
  // A paragraph takes the width that it is given and asks for none.
  if (axis == kX && label.wrap && IsShare(*node.box, kX)) return 0;

  // The node's width is in its parent's units, whereas the label wraps in its own.
  const float width = axis == kY && label.wrap ? node.size.x / node.scale.x : 0;
  // One slot holds the measurement without a width and the other the one for a wrapped height.
  // Both are needed in the same pass, so with a single slot they would push each other out every
  // frame.
  Box::MeasuredText& known = node.box->measured_[width > 0];
  if (known.em != label.size || known.width != width || known.text != label.text) {
    // The label's box is only borrowed for measuring and is put back below, because Apply leaves
    // it alone when the box's size has not changed.
    const Vec2 room = std::exchange(label.box, {width, 0});
    known = {label.text, label.size, width, label.Measure()};
    label.box = room;
  }
  // An empty text takes no width, not even the slack, but keeps its measured height.
  return label.text.empty() && axis == kX ? 0 : known.size.*axis + label.size * kTextSlack;
}

// First each child gets its distance from the start of the padded room, then its position.
void BoxLayout::Arrange(Node& node, Axis axis) {
  const Box& box = *node.box;
  // Children are measured in this box's own units, so its scale is taken out first.
  const float length = node.size.*axis / node.scale.*axis;
  const float room = std::max(0.f, length - Padding(box, axis));

  if (RunsAlong(box, axis)) {
    ArrangeLine(node, axis, room);
  } else if (box.flow == Flow::Grid) {
    ArrangeGrid(node, axis, room);
  } else {
    for (Node* child : FlowingChildrenOf(node)) ArrangeAlone(*child, axis, room, box.align);
  }

  for (Node& child : ChildrenOf(node)) {
    const Pin& pin = child.box->pin;
    if (pin.anchor == Anchor::Cover) {
      // Covers the padding too: an offset of 1 on a length of 10 gives 12.
      child.size.*axis = length + 2 * pin.offset.*axis;
    } else if (pin.anchor == Anchor::Free) {
      child.size.*axis = IsShare(*child.box, axis) ? room : child.natural.*axis;
    } else {
      if (pin.anchor != Anchor::Auto) ArrangeAlone(child, axis, room, pin.anchor);
      const float centre = PaddingBefore(box, axis) + child.position.*axis + child.size.*axis / 2;
      // Turns a distance from the left or top edge into an offset from the parent's centre, with y
      // pointing up. In a length of 10 with a padding of 1, a child of 2 at position 0 has its
      // centre at 2, which becomes -3 across or +3 down the y axis.
      child.position.*axis = (centre - length / 2) * (axis == kX ? 1 : -1) + pin.offset.*axis;
    }
  }
}

void BoxLayout::ArrangeAlone(Node& child, Axis axis, float room, Anchor anchor) {
  float& size = child.size.*axis;
  size = child.natural.*axis;
  if (IsShare(*child.box, axis)) {
    // With no siblings to divide the room with, a share fills it whatever its weight, up to its
    // maximum.
    size = std::min(room, child.box->maxSize.*axis * child.scale.*axis);
  } else if (axis == kX && child.box->size.width.kind == Length::Kind::Fit) {
    size = std::min(size, room);
  }
  // A child larger than the room gets a negative lead: a centred one sticks out equally on both
  // sides, one at the top only at the bottom.
  child.position.*axis = (room - size) * Lead(anchor, axis);
}

void BoxLayout::ArrangeLine(const Node& node, Axis axis, float room) {
  const std::span<Node*> children = FlowingChildrenOf(node);
  const auto canShrink = [axis](const Node* child) {
    return axis == kX && child->box->size.width.kind == Length::Kind::Fit;
  };

  float spare = room - Gaps(*node.box, children.size());
  float weights = 0;
  float shrinkable = 0;
  float leastForShares = 0;
  const auto least = [axis](const Node* child) {
    return child->box->minSize.*axis * child->scale.*axis;
  };
  for (const Node* child : children) {
    if (IsShare(*child->box, axis)) {
      weights += LengthOf(*child->box, axis).value;
      leastForShares += least(child);
    } else {
      spare -= child->natural.*axis;
      if (canShrink(child)) shrinkable += child->natural.*axis;
    }
  }

  // Where the line is short of room, a share keeps its least size and what fits its content
  // shrinks to make way, so that a wrapping text goes onto more lines before anything is squeezed.
  const float squeeze = std::min(spare, spare - leastForShares);
  // With a room of 10, a fitting text of 8 and a share of at least 4, 2 is spare and the squeeze
  // is 2 - 4 = -2. The text keeps 1 - 2 / 8 = 0.75 of its length, which is 6, and the share gets
  // its 4.
  const float kept = squeeze < 0 && shrinkable > 0 ? Clamp01(1 + squeeze / shrinkable) : 1;
  const float perWeight = spare > 0 && weights > 0 ? spare / weights : 0;
  float used = Gaps(*node.box, children.size());
  for (Node* child : children) {
    const Box& box = *child->box;
    child->size.*axis =
        IsShare(box, axis)
            ? std::max(least(child), std::min(perWeight * LengthOf(box, axis).value,
                                              box.maxSize.*axis * child->scale.*axis))
            : child->natural.*axis * (canShrink(child) ? kept : 1);
    used += child->size.*axis;
  }

  // Room is left over when there are no shares or when their maximum stops them; `align` decides
  // where it goes.
  float next = (room - used) * Lead(node.box->align, axis);
  for (Node* child : children) {
    child->position.*axis = next;
    next += child->size.*axis + node.box->gap;
  }
}

void BoxLayout::ArrangeGrid(Node& node, Axis axis, float room) {
  const Box& box = *node.box;
  const std::span<Node*> children = FlowingChildrenOf(node);
  if (children.empty()) return;
  // Above zero, so that the division below holds for empty children without a gap.
  float cell = kTiny;
  bool stretches = false;
  for (const Node* child : children) {
    cell = std::max(cell, child->natural.*axis);
    stretches |= IsShare(*child->box, axis);
  }

  if (axis == kX) {
    // The last cell has no gap after it, so one gap is added to the room: with a room of 10, cells
    // of 3 and gaps of 0.5, 10.5 / 3.5 = 3 columns fit. The small addition keeps rounding from
    // losing a column that fits exactly.
    const int fitting = FloorToInt((room + box.gap) / (cell + box.gap) + 0.001f);
    node.columns = box.columns > 0 ? box.columns : Clamp<int>(fitting, 1, children.size());
  }
  const size_t cells = axis == kX ? node.columns : RowCount(children.size(), node.columns);
  // A single share among the children stretches all the cells, as they have to stay equal.
  if (stretches) cell = (room - Gaps(box, cells)) / cells;

  const float first = (room - cells * cell - Gaps(box, cells)) * Lead(box.align, axis);
  for (size_t i = 0; i < children.size(); ++i) {
    const size_t index = axis == kX ? i % node.columns : i / node.columns;
    // The cell serves as the child's whole room; its place within the grid is added afterwards.
    ArrangeAlone(*children[i], axis, cell, Anchor::Center);
    children[i]->position.*axis += first + index * (cell + box.gap);
  }
}

void BoxLayout::Apply(const Node& node, bool isRoot) {
  Box& box = *node.box;
  Object& object = box.Self();
  // Compares with the place given last time, not with where the object is now, so a box that was
  // dragged away is not pulled back. The root's place belongs to its owner.
  if (!isRoot && box.pin.anchor != Anchor::Free && box.placedAt_ != node.position) {
    box.placedAt_ = node.position;
    object.SetLocalPosition({node.position, object.LocalPosition().z});
  }

  const Vec2 size{node.size.x / node.scale.x, node.size.y / node.scale.y};
  // The component count is compared too, so that an image or collider added to a box of unchanged
  // size still receives that size.
  if (size == box.actual_ && object.Components().size() == box.sizedComponents_) return;
  box.sizedComponents_ = object.Components().size();
  box.actual_ = size;
  if (node.label) node.label->box = size;
  if (const Ref<Image> image = object.Get<Image>()) image->size = size;
  if (const Ref<ColorRect> rect = object.Get<ColorRect>()) rect->size = size;
  if (const Ref<BoxCollider> collider = object.Get<BoxCollider>()) collider->SetShape(size);
  // A group that does not clip is left that way.
  if (const Ref<DrawGroup> group = object.Get<DrawGroup>(); group && group->clip) {
    group->clip = box.Area();
  }
}

}  // namespace tharn
